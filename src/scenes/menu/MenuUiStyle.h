#pragma once
// MenuUiStyle: the look the menu scene's screens share: cream lettering with the ink outline on the
// orange, green, red and teal faces of buttons and window headers, the dark teal of the window faders,
// and the widget kit's caption in those colours. Sizes are canvas units of the 1920 × 1080 reference; the
// smallest size a label may shrink to stays readable at 1024 × 768 (about 16 screen pixels).
#include "engine/core/Math.h"
#include "engine/ui/kit/LabelStyle.h"
#include "level/ui/LevelUiStyle.h"

namespace game {

struct MenuUiStyle {
    static constexpr engine::Color kTextColour = LevelUiStyle::kTextColour;
    static constexpr engine::Color kInk = engine::Color::FromHex(0x1c1a24);
    // The window faders (faded in to 0.65 behind a window, to 1 over the map switch) and the top fader.
    static constexpr engine::Color kFaderColour = engine::Color::FromHex(0x081418);
    static constexpr engine::Color kTopFaderColour{0.0f, 0.0f, 0.0f, 1.0f};
    // Canvas units a label may shrink to at least.
    static constexpr float kMinPointSize = 30.0f;

    // A bold centred caption of `pointSize` in cream with the ink outline, one line that shrinks down to
    // kMinPointSize (or pointSize, when that is smaller).
    static constexpr engine::LabelStyle Caption(float pointSize) {
        return engine::LabelStyle{.pointSize = pointSize,
                                  .color = kTextColour,
                                  .minPointSize = pointSize < kMinPointSize ? pointSize : kMinPointSize,
                                  .effect = engine::RichText::Effect::Outline,
                                  .effectColor = kInk};
    }
    // Running text of a window: lines broken to the box, shrinking only when the box is full.
    static constexpr engine::LabelStyle Paragraph(float pointSize) {
        engine::LabelStyle style = Caption(pointSize);
        style.fit = engine::LabelStyle::Fit::Wrap;
        style.effect = engine::RichText::Effect::Shadow;
        style.effectColor = {0.0f, 0.0f, 0.0f, 0.6f};
        return style;
    }
};

}  // namespace game
