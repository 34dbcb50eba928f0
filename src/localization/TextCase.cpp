#include "localization/TextCase.h"

#include <optional>

namespace game {
namespace {

struct Decoded {
    char32_t codePoint;
    std::size_t length;
};

// One code point at the start of text, or nothing when the bytes there are not valid UTF-8
// (overlong forms, surrogates and values past U+10FFFF included).
std::optional<Decoded> DecodeOne(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) return Decoded{lead, 1};
    std::size_t length = 0;
    char32_t c = 0;
    char32_t minimum = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2, c = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, c = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, c = lead & 0x07, minimum = 0x10000;
    } else {
        return std::nullopt;
    }
    if (text.size() < length) return std::nullopt;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return std::nullopt;
        c = (c << 6) | (byte(i) & 0x3F);
    }
    if (c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
    return Decoded{c, length};
}

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

// In blocks where capital and small letter alternate, the small one is the odd (or even) code point.
bool InPairs(char32_t c, char32_t first, char32_t last, bool smallIsOdd) {
    return c >= first && c <= last && ((c & 1) == 1) == smallIsOdd;
}

}  // namespace

char32_t TextCase::UpperOf(char32_t c) {
    if (c >= U'a' && c <= U'z') return c - 0x20;
    if (c < 0xB5) return c;
    // Latin-1: à–þ except ÷; ÿ and µ have capitals elsewhere.
    if (c == 0xB5) return 0x39C;
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;
    if (c == 0xFF) return 0x178;
    // Latin Extended-A.
    if (c == 0x131) return U'I';  // dotless i
    if (c == 0x17F) return U'S';  // long s
    if (InPairs(c, 0x100, 0x137, true) || InPairs(c, 0x14A, 0x177, true)) return c - 1;
    if (InPairs(c, 0x139, 0x148, false) || InPairs(c, 0x179, 0x17E, false)) return c - 1;
    // Greek.
    if (c == 0x3C2) return 0x3A3;  // final sigma
    if (c >= 0x3B1 && c <= 0x3CB) return c - 0x20;
    if (c == 0x3AC) return 0x386;
    if (c >= 0x3AD && c <= 0x3AF) return c - 0x25;
    if (c == 0x3CC) return 0x38C;
    if (c == 0x3CD || c == 0x3CE) return c - 0x3F;
    // Cyrillic.
    if (c >= 0x430 && c <= 0x44F) return c - 0x20;
    if (c >= 0x450 && c <= 0x45F) return c - 0x50;
    if (InPairs(c, 0x460, 0x481, true) || InPairs(c, 0x48A, 0x4BF, true)) return c - 1;
    if (InPairs(c, 0x4C1, 0x4CE, false)) return c - 1;
    if (c == 0x4CF) return 0x4C0;
    if (InPairs(c, 0x4D0, 0x52F, true)) return c - 1;
    return c;
}

std::string TextCase::ToUpper(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    std::size_t at = 0;
    while (at < utf8.size()) {
        std::optional<Decoded> d = DecodeOne(utf8.substr(at));
        if (!d) {
            out.push_back(utf8[at]);  // not UTF-8: keep the byte as it is
            ++at;
            continue;
        }
        AppendUtf8(out, UpperOf(d->codePoint));
        at += d->length;
    }
    return out;
}

}  // namespace game
