#include "state/PrefArrayCodec.h"

#include <bit>
#include <cmath>
#include <optional>

#include "engine/core/Log.h"
#include "engine/prefs/Preferences.h"
#include "state/Base64.h"

namespace game {
namespace {

static_assert(sizeof(int) == 4 && sizeof(float) == 4, "stored elements are 32 bits wide");
static_assert(PrefArrayCodec::kMaxBoolArrayLength < 0x80000000u,
              "a negative stored count must exceed the bound");

constexpr std::size_t kElementSize = 4;
constexpr std::size_t kBoolHeaderSize = 5;  // marker, then the element count

void AppendUint32(std::vector<std::uint8_t>& bytes, std::uint32_t value) {
    // Least significant byte first, whatever the host's own order.
    for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<std::uint8_t>(value >> shift));
}

std::uint32_t ReadUint32(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return std::uint32_t{bytes[at]} | (std::uint32_t{bytes[at + 1]} << 8) |
           (std::uint32_t{bytes[at + 2]} << 16) | (std::uint32_t{bytes[at + 3]} << 24);
}

void LogCorrupt(std::string_view key) { engine::Log::Warning("Corrupt preference file for {}", key); }

// Int and float arrays share one layout: the marker, then 4 bytes per element.
template <typename T>
std::string EncodeWordArray(std::uint8_t marker, std::span<const T> values) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(1 + kElementSize * values.size());
    bytes.push_back(marker);
    for (T value : values) AppendUint32(bytes, std::bit_cast<std::uint32_t>(value));
    return Base64::Encode(bytes);
}

template <typename T>
std::vector<T> DecodeWordArray(std::uint8_t marker, std::string_view kindName, std::string_view key,
                               std::string_view text) {
    std::optional<std::vector<std::uint8_t>> bytes = Base64::Decode(text);
    // Empty text decodes to no bytes at all, which has no marker either: corrupt, like bad Base64.
    if (!bytes || bytes->empty() || (bytes->size() - 1) % kElementSize != 0) {
        LogCorrupt(key);
        return {};
    }
    if ((*bytes)[0] != marker) {
        engine::Log::Warning("{} is not a {} array", key, kindName);
        return {};
    }
    std::vector<T> values;
    values.reserve((bytes->size() - 1) / kElementSize);
    for (std::size_t at = 1; at < bytes->size(); at += kElementSize) {
        values.push_back(std::bit_cast<T>(ReadUint32(*bytes, at)));
    }
    return values;
}

bool Store(std::string_view key, const std::string& text) {
    return engine::Preferences::Current().SetString(key, text);
}

// The stored text, or nothing for an absent key. A key holding a number reads as empty text
// and so as corrupt, which is what it is for an array.
std::optional<std::string> Load(std::string_view key) {
    const engine::Preferences& store = engine::Preferences::Current();
    if (!store.HasKey(key)) return std::nullopt;
    return store.GetString(key);
}

}  // namespace

bool PrefArrayCodec::SetBool(std::string_view key, bool value) {
    return engine::Preferences::Current().SetInt(key, value ? 1 : 0);
}

bool PrefArrayCodec::GetBool(std::string_view key) {
    return engine::Preferences::Current().GetInt(key, 0) == 1;
}

bool PrefArrayCodec::SetIntArray(std::string_view key, std::span<const int> values) {
    return Store(key, EncodeIntArray(values));
}

bool PrefArrayCodec::SetFloatArray(std::string_view key, std::span<const float> values) {
    return Store(key, EncodeFloatArray(values));
}

bool PrefArrayCodec::SetBoolArray(std::string_view key, const std::vector<bool>& values) {
    // Refused like a failed write: it would not read back.
    if (values.size() > kMaxBoolArrayLength) return false;
    return Store(key, EncodeBoolArray(values));
}

std::vector<int> PrefArrayCodec::GetIntArray(std::string_view key) {
    std::optional<std::string> text = Load(key);
    return text ? DecodeIntArray(key, *text) : std::vector<int>{};
}

bool PrefArrayCodec::IsDamagedFloat(float value) { return !std::isfinite(value); }

float PrefArrayCodec::GetFloat(std::string_view key, float defaultValue) {
    const float stored = engine::Preferences::Current().GetFloat(key, defaultValue);
    if (!IsDamagedFloat(stored)) return stored;
    engine::Log::Warning("Stored {} {} is not a finite number, using {}", key, stored, defaultValue);
    return defaultValue;
}

std::vector<float> PrefArrayCodec::GetFloatArray(std::string_view key) {
    std::optional<std::string> text = Load(key);
    return text ? DecodeFloatArray(key, *text) : std::vector<float>{};
}

std::vector<bool> PrefArrayCodec::GetBoolArray(std::string_view key) {
    std::optional<std::string> text = Load(key);
    return text ? DecodeBoolArray(key, *text) : std::vector<bool>{};
}

std::string PrefArrayCodec::EncodeIntArray(std::span<const int> values) {
    return EncodeWordArray(kIntMarker, values);
}

std::string PrefArrayCodec::EncodeFloatArray(std::span<const float> values) {
    return EncodeWordArray(kFloatMarker, values);
}

std::string PrefArrayCodec::EncodeBoolArray(const std::vector<bool>& values) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(kBoolHeaderSize + (values.size() + 7) / 8);
    bytes.push_back(kBoolMarker);
    AppendUint32(bytes, static_cast<std::uint32_t>(values.size()));
    // Element i is bit (i mod 8) of bit byte i / 8; the unused high bits of the last byte stay 0.
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i % 8 == 0) bytes.push_back(0);
        if (values[i]) bytes.back() |= static_cast<std::uint8_t>(1u << (i % 8));
    }
    return Base64::Encode(bytes);
}

std::vector<int> PrefArrayCodec::DecodeIntArray(std::string_view key, std::string_view text) {
    return DecodeWordArray<int>(kIntMarker, "Int32", key, text);
}

std::vector<float> PrefArrayCodec::DecodeFloatArray(std::string_view key, std::string_view text) {
    return DecodeWordArray<float>(kFloatMarker, "Float", key, text);
}

std::vector<bool> PrefArrayCodec::DecodeBoolArray(std::string_view key, std::string_view text) {
    std::optional<std::vector<std::uint8_t>> bytes = Base64::Decode(text);
    if (!bytes || bytes->size() < kBoolHeaderSize) {
        LogCorrupt(key);
        return {};
    }
    if ((*bytes)[0] != kBoolMarker) {
        engine::Log::Warning("{} is not a boolean array", key);
        return {};
    }
    // The count is a signed 32-bit number; read unsigned, a negative one lies far beyond the bound.
    std::uint32_t count = ReadUint32(*bytes, 1);
    if (count > kMaxBoolArrayLength) {
        LogCorrupt(key);
        return {};
    }
    // Bits the text does not hold read as false; bytes beyond the count are ignored.
    std::vector<bool> values(count, false);
    std::size_t bitBytes = bytes->size() - kBoolHeaderSize;
    for (std::size_t i = 0; i < values.size() && i / 8 < bitBytes; ++i) {
        values[i] = (((*bytes)[kBoolHeaderSize + i / 8] >> (i % 8)) & 1u) != 0;
    }
    return values;
}

}  // namespace game
