#pragma once
// Utilities: small static helpers shared by the interface code: the anchored position that shows an
// element at the same screen point under another parent (the map places its checkpoints with it),
// normalising a value into a range, the position of a text's last character, and the debug-log print of
// the analytics records, which are built at the end of a run and only written to the log.
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class Camera2D;
class Canvas;
class RectTransform;
class RichText;
}  // namespace engine

namespace game {

// Utilities: stateless helpers.
class Utilities {
public:
    // The line written above and below every record: 29 hyphens.
    static constexpr const char* kEventRule = "-----------------------------";

    using EventValue = std::variant<int, float, bool, std::string>;
    // A record's pairs in the order they were added (the order is part of the record).
    using EventData = std::vector<std::pair<std::string, EventValue>>;

    // The anchored position an element with rt's anchors needs inside newParent to show at the same
    // screen point as rt. uiCam may be null: canvases draw in screen pixels whatever camera looks at them.
    static engine::Vec2 GetAnchoredPositionInNewParent(const engine::RectTransform& rt,
                                                       const engine::RectTransform& newParent,
                                                       const engine::Canvas& canvas,
                                                       const engine::Camera2D* uiCam);
    // (val − min) ÷ (max − min); note the order of the parameters.
    static float NormalizeValue(float val, float max, float min);
    // World position of the last laid-out character's bottom-left corner plus half its point size in x
    // and y: about the centre of the last glyph.
    static engine::Vec3 GetTextLastCharPosition(engine::RichText& text);

    // The text of a value: ints in decimal, floats in their shortest exact form ("25", "12.5"), bools as
    // "true" / "false", strings as they are.
    static std::string EventValueText(const EventValue& value);
    // Logs, at Info: the rule, "NAME:", one "KEY - VALUE" line per pair, the rule again.
    static void PrintEventData(const std::string& eventName, const EventData& eventData);
};

}  // namespace game
