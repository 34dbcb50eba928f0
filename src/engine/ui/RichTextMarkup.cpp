/*
 * Converts tagged UTF-8 into a flat list of characters, each carrying its own colour and sprite
 * index, so later stages need no knowledge of tags. Parse walks the bytes once: at a '<' it tries
 * to read a tag, and whatever is not a recognised tag goes through the UTF-8 decoder as text. Open
 * colour spans live on a stack whose top colours new characters. Malformed input does not make
 * parsing fail; it comes out as literal text or replacement characters.
 */
#include "engine/ui/RichTextMarkup.h"

#include <array>
#include <cctype>
#include <charconv>
#include <string>

namespace engine {
namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr char32_t kObject = 0xFFFC;
constexpr size_t kMaxTagLength = 48;  // a '<' with no '>' this close is plain text

// Decodes one UTF-8 sequence at text[i]; advances i.
char32_t DecodeUtf8(std::string_view text, size_t& i) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char b0 = byte(i);
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    // The lead byte's high bits give the sequence length; a stray continuation byte or an invalid
    // lead gives 0 and consumes just that byte.
    int length = (b0 & 0xE0) == 0xC0 ? 2 : (b0 & 0xF0) == 0xE0 ? 3 : (b0 & 0xF8) == 0xF0 ? 4 : 0;
    if (length == 0) {
        ++i;
        return kReplacement;
    }
    // The mask keeps the lead byte's payload bits, and each continuation byte adds six more. For
    // C3 A9 the lead leaves 3, and 3 shifted by six plus 0x29 is 0xE9.
    char32_t cp = b0 & (0x7F >> length);
    for (int k = 1; k < length; ++k) {
        size_t at = i + static_cast<size_t>(k);
        if (at >= text.size() || (byte(at) & 0xC0) != 0x80) {
            // A cut-short sequence is one replacement; the byte that cut it starts the next one.
            i = at;
            return kReplacement;
        }
        cp = (cp << 6) | (byte(at) & 0x3F);
    }
    i += static_cast<size_t>(length);
    // Overlong forms, surrogates and values past U+10FFFF are not characters.
    static constexpr std::array<char32_t, 5> kMin{0, 0, 0x80, 0x800, 0x10000};
    if (cp < kMin[static_cast<size_t>(length)] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return kReplacement;
    return cp;
}

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Quotes are stripped as well as spaces, without checking that they pair up, so a quoted tag value
// reads like a bare one.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '"' || s.front() == '\'')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '"' || s.back() == '\'')) s.remove_suffix(1);
    return s;
}

// The whole trimmed string must be a number, so "3x" and out-of-range values fail. Negatives are
// refused because -1 marks a text character. out may be changed even on failure.
bool ParseInt(std::string_view s, int& out) {
    s = Trim(s);
    if (s.empty()) return false;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size() && out >= 0;
}

}  // namespace

// out is written only on success.
bool RichTextMarkup::ParseColor(std::string_view value, Color& out) {
    value = Trim(value);
    if (value.empty()) return false;
    if (value.front() == '#') {
        std::string_view hex = value.substr(1);
        for (char c : hex) {
            if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
        }
        auto nibble = [](char c) {
            return static_cast<uint32_t>(
                std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : std::tolower(c) - 'a' + 10);
        };
        // More than eight digits would push bits out of v, which does no harm because only lengths
        // 3, 6 and 8 are accepted below.
        uint32_t v = 0;
        for (char c : hex) v = (v << 4) | nibble(c);
        if (hex.size() == 6) {
            out = Color::FromHex(v);
            return true;
        }
        if (hex.size() == 8) {
            // The last two digits are alpha: #FF000080 gives red with alpha 128/255, about 0.5.
            out = Color::FromHex(v >> 8, (v & 0xFF) / 255.0f);
            return true;
        }
        if (hex.size() == 3) {
            // Multiplying by 17 repeats a hex digit, so #F80 becomes FF8800.
            uint32_t r = (v >> 8) & 0xF, g = (v >> 4) & 0xF, b = v & 0xF;
            out = Color::FromHex((r * 17) << 16 | (g * 17) << 8 | (b * 17));
            return true;
        }
        return false;
    }
    static const std::array<std::pair<const char*, uint32_t>, 9> kNames{{{"white", 0xFFFFFF},
                                                                         {"black", 0x000000},
                                                                         {"red", 0xFF0000},
                                                                         {"green", 0x00FF00},
                                                                         {"blue", 0x0000FF},
                                                                         {"yellow", 0xFFFF00},
                                                                         {"orange", 0xFF8000},
                                                                         {"purple", 0xA020F0},
                                                                         {"grey", 0x808080}}};
    std::string name = Lower(value);
    for (const auto& [n, rgb] : kNames) {
        if (name == n) {
            out = Color::FromHex(rgb);
            return true;
        }
    }
    return false;
}

std::vector<RichTextMarkup::Char> RichTextMarkup::Parse(std::string_view text) {
    std::vector<RichTextMarkup::Char> out;
    // An upper bound: each pass of the loop consumes at least one byte and adds at most one
    // character.
    out.reserve(text.size());
    // For "<color=red>a<color=blue>b</color>c</color>d", a is red, b is blue, c is red again and d
    // has no span colour.
    std::vector<Color> colors;
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            size_t close = text.find('>', i + 1);
            if (close != std::string_view::npos && close - i <= kMaxTagLength) {
                std::string_view body = text.substr(i + 1, close - i - 1);
                size_t eq = body.find('=');
                std::string name = Lower(Trim(body.substr(0, eq)));
                std::string_view value =
                    eq == std::string_view::npos ? std::string_view{} : body.substr(eq + 1);
                bool known = true;
                Color c;
                int index = 0;
                if (name == "color" && ParseColor(value, c)) {
                    colors.push_back(c);
                } else if (name == "/color" && eq == std::string_view::npos) {
                    // A closing tag with no open span is still swallowed rather than shown.
                    if (!colors.empty()) colors.pop_back();
                } else if (name == "sprite" && ParseInt(value, index)) {
                    out.push_back(
                        {kObject, index, !colors.empty(), colors.empty() ? Color{} : colors.back()});
                } else if (name == "sprite index" && ParseInt(value, index)) {
                    out.push_back(
                        {kObject, index, !colors.empty(), colors.empty() ? Color{} : colors.back()});
                } else if ((name == "br" || name == "br/") && eq == std::string_view::npos) {
                    out.push_back({U'\n', -1, !colors.empty(), colors.empty() ? Color{} : colors.back()});
                } else {
                    // Only the '<' is then emitted as text and scanning resumes right after it, so
                    // in "<b<br>" the inner line break is still found.
                    known = false;
                }
                if (known) {
                    i = close + 1;
                    continue;
                }
            }
        }
        char32_t cp = DecodeUtf8(text, i);
        // A carriage return is dropped wherever it occurs, even without a line feed after it.
        if (cp == U'\r') continue;  // "\r\n" is one line break
        out.push_back({cp, -1, !colors.empty(), colors.empty() ? Color{} : colors.back()});
    }
    return out;
}

}  // namespace engine
