#pragma once
// LevelUiStyle: the look the level's interface shares across its screens (HUD, result screen, pause
// menu, more-fuel window, tutorial windows): cream lettering, pale yellow titles, and the widget kit's
// caption in that colour.
#include "engine/core/Math.h"
#include "engine/ui/kit/LabelStyle.h"

namespace game {

struct LevelUiStyle {
    static constexpr engine::Color kTextColour = engine::Color::FromHex(0xfff1d6);
    static constexpr engine::Color kTitleColour = engine::Color::FromHex(0xfff4c2);

    // A bold centred caption of `pointSize` in the text colour, one line that shrinks to half its size.
    static constexpr engine::LabelStyle Caption(float pointSize) {
        return engine::LabelStyle{.pointSize = pointSize, .color = kTextColour};
    }
};

}  // namespace game
