#pragma once
// RichTextMarkup: turns rich-text source (UTF-8 with tags) into the characters a text shows. Tags are
// not characters: <color=#RRGGBB> (or #RRGGBBAA, #RGB, a few colour names) … </color> colour the
// characters between them (nested spans restore the outer colour), <sprite=N> is ONE character that
// draws inline picture N (0 = the coin), <br> is a line break. A tag it does not know is shown as
// typed, and broken UTF-8 shows as U+FFFD.
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class RichTextMarkup {
public:
    struct Char {
        char32_t codepoint = 0;  // U+FFFC for a sprite
        int sprite = -1;         // inline picture index, or -1 for a text character
        bool colored = false;    // inside a colour span
        Color color;             // the span's colour when colored
    };

    static std::vector<Char> Parse(std::string_view text);
    // Reads "#RRGGBB", "#RRGGBBAA", "#RGB" or a colour name; false when it is none of them.
    static bool ParseColor(std::string_view value, Color& out);
};

}  // namespace engine
