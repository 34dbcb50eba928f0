#pragma once
// Flags and int, float and bool arrays in the preference store. Arrays are stored as one string:
// the Base64 text of a one-byte type marker followed by the elements, little-endian whatever the
// host, so save files move between machines unchanged.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// PrefArrayCodec: reads and writes flags, floats and typed arrays in engine::Preferences::Current().
class PrefArrayCodec {
public:
    // Type markers, the first byte of every stored array. They are in save files: never renumber.
    // 3 to 7 are taken by kinds the game never stores (text, vectors, colours).
    static constexpr std::uint8_t kFloatMarker = 0;
    static constexpr std::uint8_t kIntMarker = 1;
    static constexpr std::uint8_t kBoolMarker = 2;

    // A stored bool array claims its own element count; a damaged count must not make a read
    // allocate without bound, so a negative count or one beyond this reads as corrupt, and
    // SetBoolArray refuses longer arrays. The game's longest bool array has one entry per car.
    static constexpr std::size_t kMaxBoolArrayLength = std::size_t{1} << 16;

    // A flag is the integer 1 (true) or 0 (false). False when the store refused the write.
    static bool SetBool(std::string_view key, bool value);
    // True only for a stored integer 1; an absent key, another number or another type read false.
    static bool GetBool(std::string_view key);

    // Encode and store as a string; false when the store refused the write.
    static bool SetIntArray(std::string_view key, std::span<const int> values);
    static bool SetFloatArray(std::string_view key, std::span<const float> values);
    static bool SetBoolArray(std::string_view key, const std::vector<bool>& values);

    // No float the game stores (results, distances, speeds) is NaN or infinite: a stored one is a
    // damaged value, and every later comparison with it would fail. Callers read it as their default.
    static bool IsDamagedFloat(float value);
    // The stored float; a damaged one (above) reads as the default, logged.
    static float GetFloat(std::string_view key, float defaultValue);

    // An absent key gives an empty array without a log line; damaged or wrongly typed text gives an
    // empty array and one log line naming the key. Elements come back as stored, bit for bit.
    static std::vector<int> GetIntArray(std::string_view key);
    static std::vector<float> GetFloatArray(std::string_view key);
    static std::vector<bool> GetBoolArray(std::string_view key);

    // The same encoding without a store. The key only names the value in log lines.
    static std::string EncodeIntArray(std::span<const int> values);
    static std::string EncodeFloatArray(std::span<const float> values);
    // Text of more than kMaxBoolArrayLength values is written but reads back as corrupt.
    static std::string EncodeBoolArray(const std::vector<bool>& values);
    static std::vector<int> DecodeIntArray(std::string_view key, std::string_view text);
    static std::vector<float> DecodeFloatArray(std::string_view key, std::string_view text);
    static std::vector<bool> DecodeBoolArray(std::string_view key, std::string_view text);
};

}  // namespace game
