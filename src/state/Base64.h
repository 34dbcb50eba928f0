#pragma once
// Base64: standard Base64 text ("+", "/", "=" padding, no line breaks) of a byte sequence.
// Decoding is strict: any text this encoder would not have written is rejected, so one byte
// sequence has exactly one accepted text and damaged save data is noticed instead of half-read.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// Base64: encodes bytes as standard padded Base64 text and decodes such text, rejecting anything else.
class Base64 {
public:
    static std::string Encode(std::span<const std::uint8_t> bytes);

    // Empty when the text is not canonical Base64: a length that is not a multiple of 4, a character
    // outside the alphabet (whitespace included), "=" anywhere but the last one or two places, or
    // non-zero bits in the unused low bits of the last character before the padding.
    static std::optional<std::vector<std::uint8_t>> Decode(std::string_view text);
};

}  // namespace game
