#include "menu/Utilities.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenSize.h"
#include "menu/CoinAnimator.h"

namespace game {

// Stand-ins until step 2 of the menu.
engine::Vec2 Utilities::GetAnchoredPositionInNewParent(const engine::RectTransform&,
                                                       const engine::RectTransform&, const engine::Canvas&,
                                                       const engine::Camera2D*) {
    return {};
}

float Utilities::NormalizeValue(float val, float max, float min) { return (val - min) / (max - min); }

engine::Vec3 Utilities::GetTextLastCharPosition(engine::RichText&) { return {}; }

std::string Utilities::EventValueText(const EventValue& value) {
    struct Text {
        std::string operator()(int v) const { return fmt::format("{}", v); }
        std::string operator()(float v) const { return fmt::format("{}", v); }
        std::string operator()(bool v) const { return v ? "true" : "false"; }
        std::string operator()(const std::string& v) const { return v; }
    };
    return std::visit(Text{}, value);
}

void Utilities::PrintEventData(const std::string& eventName, const EventData& eventData) {
    engine::Log::Info("{}", kEventRule);
    engine::Log::Info("{}:", eventName);
    for (const auto& [key, value] : eventData) engine::Log::Info("{} - {}", key, EventValueText(value));
    engine::Log::Info("{}", kEventRule);
}

}  // namespace game
