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
                                                       const engine::Canvas& canvas,
                                                       const engine::Camera2D*) {
    // World space under a canvas is the screen in pixels (y up), so an element's screen point is its world
    // position whatever camera looks at the world.
    const engine::Vec2 s = rt.transform().Position().XY();
    const engine::Vec2 p = newParent.transform().Position().XY();
    // Units of the new parent per screen pixel on each axis: the canvas's (its width ÷ the screen's), and
    // the parent's own scale where something between them is scaled (a panel fitted to the screen).
    const engine::Vec2 screen = engine::ScreenSize::Current();
    const engine::Vec2 scale = newParent.transform().LossyScale().XY();
    const float canvasScale = canvas.ScaleFactor() > 0.0f ? canvas.ScaleFactor() : 1.0f;
    const engine::Vec2 units{canvas.Size().x / screen.x * canvasScale / scale.x,
                             canvas.Size().y / screen.y * canvasScale / scale.y};
    const engine::Rect parent = newParent.rect();
    const engine::Vec2 a = rt.anchorMax();
    const engine::Vec2 v = newParent.pivot();
    return {units.x * s.x - (units.x * p.x + parent.width * a.x - parent.width * v.x),
            units.y * s.y - (units.y * p.y + parent.height * a.y - parent.height * v.y)};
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
