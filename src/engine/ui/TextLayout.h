#pragma once
// TextLayout: places the characters of a parsed rich text in a rectangle: advances and kerning from
// the font, word wrap (at spaces, and between CJK characters, never before closing punctuation),
// explicit line breaks, horizontal and vertical alignment. Every character, sprites and spaces
// included, gets a box so callers can find where any of them is drawn.
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Rect.h"
#include "engine/ui/FontFace.h"
#include "engine/ui/RichTextMarkup.h"

namespace engine {

enum class TextAlignX { Left, Center, Right };
enum class TextAlignY { Top, Middle, Bottom };

struct TextLayoutSettings {
    FontFace face = FontFace::SimplifiedChinese;
    bool bold = false;
    float fontSize = 36.0f;  // canvas units per em
    Rect rect;               // local canvas units
    bool wordWrap = true;
    TextAlignX alignX = TextAlignX::Left;
    TextAlignY alignY = TextAlignY::Top;
    float lineSpacing = 1.0f;  // times the font's line height
};

struct CharacterInfo {
    char32_t codepoint = 0;
    int sprite = -1;         // inline picture index, -1 for a text character
    bool isVisible = false;  // draws something (not a space or a line break)
    int line = 0;
    Vec2 origin;      // pen position on the baseline, local canvas units
    float advance = 0.0f;
    // The character's box: text characters span the font's descent to ascent over their advance;
    // a sprite is a square of the point size sitting just below the baseline.
    Vec2 bottomLeft;
    Vec2 topRight;
    float pointSize = 0.0f;
    bool colored = false;
    Color color;
};

struct LineInfo {
    int firstCharacter = 0;
    int characterCount = 0;
    float width = 0.0f;  // without trailing spaces
    float baseline = 0.0f;
};

struct TextInfo {
    std::vector<CharacterInfo> characters;
    std::vector<LineInfo> lines;
    float width = 0.0f;   // widest line
    float height = 0.0f;  // first line's ascent to last line's descent
    float fontSize = 0.0f;
    int characterCount() const { return static_cast<int>(characters.size()); }
};

class TextLayout {
public:
    // A sprite's square is this many points below the baseline, so its centre sits at digit height.
    static constexpr float kSpriteDrop = 0.12f;
    // Space a sprite takes beyond its square, split on both sides (em).
    static constexpr float kSpriteGap = 0.1f;

    static TextInfo Layout(const std::vector<MarkupChar>& characters, const TextLayoutSettings& settings);
    static bool IsCjk(char32_t c);
};

}  // namespace engine
