#pragma once
// XMLLocalizedStringNode: one "string" element of the text resource, a text key with its text in each
// language. A language element missing from the resource reads as empty text.
#include <string>
#include <string_view>

namespace game {

// XMLLocalizedStringNode: the texts of one key, one field per language code.
struct XMLLocalizedStringNode {
    std::string id;
    std::string en;
    std::string sk;
    std::string es;
    std::string pt;
    std::string it;
    std::string de;
    std::string fr;
    std::string ru;
    std::string chn;
    std::string chns;

    // The field named by a language code, or null for a code the resource does not know.
    const std::string* Text(std::string_view languageCode) const;
    std::string* Text(std::string_view languageCode);
};

}  // namespace game
