#pragma once
// TextLayout: places the characters of a parsed rich text in a rectangle: advances and kerning from
// the font, word wrap (at spaces, and between CJK characters, never before closing punctuation),
// explicit line breaks, horizontal and vertical alignment. Every character, sprites and spaces
// included, gets a box so callers can find where any of them is drawn.
#include <vector>

#include "engine/render/Rect.h"
#include "engine/ui/FontFace.h"
#include "engine/ui/RichTextMarkup.h"
#include "engine/ui/TextInfo.h"

namespace engine {

class TextLayout {
public:
    struct Settings {
        FontFace face = FontFace::SimplifiedChinese;
        bool bold = false;
        float fontSize = 36.0f;  // canvas units per em
        Rect rect;               // local canvas units
        bool wordWrap = true;
        TextAlignX alignX = TextAlignX::Left;
        TextAlignY alignY = TextAlignY::Top;
        float lineSpacing = 1.0f;  // times the font's line height
    };

    // A sprite's square is this many points below the baseline, so its centre sits at digit height.
    static constexpr float kSpriteDrop = 0.12f;
    // Space a sprite takes beyond its square, split on both sides (em).
    static constexpr float kSpriteGap = 0.1f;

    static TextInfo Layout(const std::vector<RichTextMarkup::Char>& characters, const Settings& settings);
    static bool IsCjk(char32_t c);
};

}  // namespace engine
