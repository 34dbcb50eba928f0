#pragma once
// TextCase: upper-casing of UTF-8 interface texts. Covers the letters of the game's languages (Latin with
// its accented letters, Greek, Cyrillic); every other character, and bytes that are not valid UTF-8, pass
// through unchanged. Letters without a single capital (such as "ß") stay as they are.
#include <string>
#include <string_view>

namespace game {

// TextCase: UTF-8 upper case for the text store.
class TextCase {
public:
    static std::string ToUpper(std::string_view utf8);
    // The capital of one code point, or the code point itself when it has none.
    static char32_t UpperOf(char32_t c);
};

}  // namespace game
