/*
 * Maps a language code to the field holding its text, by exact, case-sensitive comparison, so "EN"
 * finds nothing.
 */
#include "localization/XMLLocalizedStringNode.h"

namespace game {

// The pointer leads into this node, so it is valid only while the node lives and stays in place.
std::string* XMLLocalizedStringNode::Text(std::string_view code) {
    if (code == "en") return &en;
    if (code == "sk") return &sk;
    if (code == "es") return &es;
    if (code == "pt") return &pt;
    if (code == "it") return &it;
    if (code == "de") return &de;
    if (code == "fr") return &fr;
    if (code == "ru") return &ru;
    if (code == "chn") return &chn;
    if (code == "chns") return &chns;
    return nullptr;
}

const std::string* XMLLocalizedStringNode::Text(std::string_view code) const {
    // Casting const away is harmless here: the other overload only takes an address, and the
    // result is const again.
    return const_cast<XMLLocalizedStringNode*>(this)->Text(code);
}

}  // namespace game
