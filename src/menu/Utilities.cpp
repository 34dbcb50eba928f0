#include "menu/Utilities.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenSize.h"
#include "menu/CoinAnimator.h"

namespace game {

engine::Vec2 Utilities::GetAnchoredPositionInNewParent(const engine::RectTransform& rt,
                                                       const engine::RectTransform& newParent,
                                                       const engine::Canvas& canvas, const engine::Camera2D*) {
    // World space under a canvas is already screen pixels (y up), whatever camera draws the world, so the
    // screen points are the world positions of the two pivots.
    const engine::Vec2 s = rt.LocalToWorld({0.0f, 0.0f});
    const engine::Vec2 p = newParent.LocalToWorld({0.0f, 0.0f});
    const engine::Vec2 screen = engine::ScreenSize::Current();
    const engine::Vec2 units = canvas.Size();
    // Canvas units per screen pixel.
    const float kx = units.x / screen.x;
    const float ky = units.y / screen.y;
    const float nw = newParent.Width();
    const float nh = newParent.Height();
    const engine::Vec2 anchor = rt.anchorMax();
    const engine::Vec2 pivot = newParent.pivot();
    return {kx * s.x - (kx * p.x + nw * anchor.x - nw * pivot.x),
            ky * s.y - (ky * p.y + nh * anchor.y - nh * pivot.y)};
}

float Utilities::NormalizeValue(float val, float max, float min) { return (val - min) / (max - min); }

engine::Vec3 Utilities::GetTextLastCharPosition(engine::RichText& text) {
    return CoinAnimator::GetLastCharPosition(text);
}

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
