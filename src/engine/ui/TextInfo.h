#pragma once
// TextInfo: a laid-out text: every character's box (sprites and spaces included) and every line, in
// the label's local canvas units, so a caller can find where any character is drawn. Also the
// alignment choices a layout takes.
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class TextAlignX { Left, Center, Right };
enum class TextAlignY { Top, Middle, Bottom };

struct TextInfo {
    struct Character {
        char32_t codepoint = 0;
        int sprite = -1;         // inline picture index, -1 for a text character
        bool isVisible = false;  // draws something (not a space or a line break)
        int line = 0;
        Vec2 origin;  // pen position on the baseline, local canvas units
        float advance = 0.0f;
        // The character's box: text characters span the font's descent to ascent over their advance;
        // a sprite is a square of the point size sitting just below the baseline.
        Vec2 bottomLeft;
        Vec2 topRight;
        float pointSize = 0.0f;
        bool colored = false;
        Color color;
    };

    struct Line {
        int firstCharacter = 0;
        int characterCount = 0;
        float width = 0.0f;  // without trailing spaces
        float baseline = 0.0f;
    };

    std::vector<Character> characters;
    std::vector<Line> lines;
    float width = 0.0f;   // widest line
    float height = 0.0f;  // first line's ascent to last line's descent
    float fontSize = 0.0f;
    int characterCount() const { return static_cast<int>(characters.size()); }
};

}  // namespace engine
