/*
 * Converts bytes to padded Base64 text and back, three bytes to four characters at a time. Both
 * directions pack a group into the low 24 bits of an integer and share one alphabet, from which
 * the decode table is built at compile time. Decoding is strict: a wrong length, a foreign
 * character, misplaced padding or stray bits yield no result instead of partial bytes.
 */
#include "state/Base64.h"

#include <array>

namespace game {
namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::uint8_t kInvalid = 0xFF;

constexpr std::array<std::uint8_t, 256> MakeDecodeTable() {
    std::array<std::uint8_t, 256> table{};
    for (auto& entry : table) entry = kInvalid;
    for (std::size_t i = 0; i < kAlphabet.size(); ++i) {
        table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::uint8_t>(i);
    }
    return table;
}

constexpr std::array<std::uint8_t, 256> kDecodeTable = MakeDecodeTable();

// The 6-bit value of one character, or kInvalid.
std::uint8_t SextetOf(char c) { return kDecodeTable[static_cast<unsigned char>(c)]; }

}  // namespace

std::string Base64::Encode(std::span<const std::uint8_t> bytes) {
    std::string text;
    // Rounds up to whole groups: 4 bytes give 6 / 3 * 4 = 8 characters.
    text.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        std::uint32_t group =
            (std::uint32_t{bytes[i]} << 16) | (std::uint32_t{bytes[i + 1]} << 8) | bytes[i + 2];
        text.push_back(kAlphabet[(group >> 18) & 0x3F]);
        text.push_back(kAlphabet[(group >> 12) & 0x3F]);
        text.push_back(kAlphabet[(group >> 6) & 0x3F]);
        text.push_back(kAlphabet[group & 0x3F]);
    }
    std::size_t rest = bytes.size() - i;
    // One leftover byte fills two characters, the second ending in four zero bits: 0x4D becomes
    // TQ==.
    if (rest == 1) {
        std::uint32_t group = std::uint32_t{bytes[i]} << 16;
        text.push_back(kAlphabet[(group >> 18) & 0x3F]);
        text.push_back(kAlphabet[(group >> 12) & 0x3F]);
        text.append("==");
    } else if (rest == 2) {
        std::uint32_t group = (std::uint32_t{bytes[i]} << 16) | (std::uint32_t{bytes[i + 1]} << 8);
        text.push_back(kAlphabet[(group >> 18) & 0x3F]);
        text.push_back(kAlphabet[(group >> 12) & 0x3F]);
        text.push_back(kAlphabet[(group >> 6) & 0x3F]);
        text.push_back('=');
    }
    return text;
}

std::optional<std::vector<std::uint8_t>> Base64::Decode(std::string_view text) {
    // Empty text passes and decodes to an empty vector, not to nullopt. Any other text that passes
    // has at least four characters, which keeps the index size - 2 below in range.
    if (text.size() % 4 != 0) return std::nullopt;
    std::size_t padding = 0;
    if (!text.empty() && text.back() == '=') {
        padding = text[text.size() - 2] == '=' ? 2 : 1;
    }

    std::vector<std::uint8_t> bytes;
    bytes.reserve(text.size() / 4 * 3 - padding);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        bool last = i + 4 == text.size();
        std::size_t dataChars = last ? 4 - padding : 4;
        std::uint32_t group = 0;
        for (std::size_t j = 0; j < 4; ++j) {
            std::uint8_t sextet = 0;
            if (j < dataChars) {
                sextet = SextetOf(text[i + j]);
                if (sextet == kInvalid) return std::nullopt;  // also catches "=" before the end
            }
            // Padding positions shift in zeros, so the bytes sit at the same place in the group
            // whatever its length.
            group = (group << 6) | sextet;
        }
        bytes.push_back(static_cast<std::uint8_t>(group >> 16));
        if (dataChars >= 3) bytes.push_back(static_cast<std::uint8_t>(group >> 8));
        if (dataChars == 4) bytes.push_back(static_cast<std::uint8_t>(group));
        // Bits of the last character that fall into no byte must be zero, or two texts would
        // decode to the same bytes.
        if (dataChars == 2 && (group & 0xFFFF) != 0) return std::nullopt;
        // TWE= passes, while TWF= leaves 0x40 in the low byte and is rejected.
        if (dataChars == 3 && (group & 0xFF) != 0) return std::nullopt;
    }
    return bytes;
}

}  // namespace game
