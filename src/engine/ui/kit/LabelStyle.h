#pragma once
// LabelStyle: how a label of the canvas screens reads: its point size and colour, weight, alignment in
// its box, how it fits the box when the text (a translation, a large number) is longer than the box, and
// its shadow or outline. The defaults are the game's usual caption: bold, centred, one line that shrinks
// down to half its size, with a soft shadow.
#include "engine/core/Math.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextLayout.h"

namespace engine {

struct LabelStyle {
    // What a text too long for its box does.
    enum class Fit {
        Fixed,   // keeps its size, one line (only texts known to fit)
        Shrink,  // one line, smaller by whole points down to the readable minimum
        Wrap,    // breaks into lines where the box is high enough, smaller when it still does not fit
    };

    float pointSize = 36.0f;  // canvas units per em
    Color color{};
    bool bold = true;
    TextAlignX alignX = TextAlignX::Center;
    TextAlignY alignY = TextAlignY::Middle;
    Fit fit = Fit::Shrink;
    // The smallest size fitting may take; 0 means half of pointSize, still readable on a phone.
    float minPointSize = 0.0f;
    float lineSpacing = 1.0f;  // of the line height
    RichText::Effect effect = RichText::Effect::Shadow;
    Color effectColor{0.0f, 0.0f, 0.0f, 0.6f};
    float effectDistance = 3.0f;  // canvas units

    // The smallest size fitting may take, resolved.
    float MinPointSize() const { return minPointSize > 0.0f ? minPointSize : pointSize * 0.5f; }
};

}  // namespace engine
