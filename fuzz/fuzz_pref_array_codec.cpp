// libFuzzer target for the preference array decoders. The first input byte picks how the rest is
// used: as stored text directly (finds what the Base64 check lets through) or as the bytes behind
// a valid text (reaches the marker, length and bool-count paths). Beyond not crashing, every
// decoder must either read values silently that encode back to what was read, or read nothing and
// log exactly one line.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "state/Base64.h"
#include "state/PrefArrayCodec.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

void Require(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "property violated: %s\n", what);
    std::abort();
}

void RequireLog(const engine::LogCapture& log, bool empty, bool validBase64) {
    Require(log.Lines().size() <= 1, "more than one log line for one read");
    Require(log.Lines().empty() || empty, "logged a failure but gave values");
    if (!validBase64) {
        Require(log.Lines().size() == 1 && log.Lines()[0] == "Corrupt preference file for fuzz",
                "bad Base64 without the corrupt line");
    }
}

std::uint32_t StoredCount(const Bytes& bytes) {
    return std::uint32_t{bytes[1]} | (std::uint32_t{bytes[2]} << 8) | (std::uint32_t{bytes[3]} << 16) |
           (std::uint32_t{bytes[4]} << 24);
}

// The text the encoder writes for the array these bytes hold: the header, then exactly the bytes
// the count needs, missing ones 0 and the unused high bits of the last one cleared.
std::string CanonicalBoolText(const Bytes& bytes) {
    std::uint32_t count = StoredCount(bytes);
    Bytes canonical(bytes.begin(), bytes.begin() + 5);
    std::size_t needed = (count + 7) / 8;
    for (std::size_t i = 0; i < needed; ++i) canonical.push_back(5 + i < bytes.size() ? bytes[5 + i] : 0);
    if (count % 8 != 0) canonical.back() &= static_cast<std::uint8_t>((1u << (count % 8)) - 1);
    return game::Base64::Encode(canonical);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Nearly every input is corrupt; printing each line would slow the run to a crawl.
    static const bool kQuiet = [] {
        engine::Log::SetStderrLevel(engine::LogLevel::Error);
        return true;
    }();
    (void)kQuiet;
    if (size == 0) return 0;

    std::span<const std::uint8_t> rest(data + 1, size - 1);
    std::string text;
    if (data[0] & 1) {
        text = game::Base64::Encode(rest);
        std::optional<Bytes> back = game::Base64::Decode(text);
        Require(back && std::equal(back->begin(), back->end(), rest.begin(), rest.end()),
                "Base64 does not round-trip");
    } else {
        text.assign(reinterpret_cast<const char*>(rest.data()), rest.size());
    }

    std::optional<Bytes> bytes = game::Base64::Decode(text);
    Require(!bytes || game::Base64::Encode(*bytes) == text, "accepted non-canonical Base64");

    {
        engine::LogCapture log;
        std::vector<int> ints = game::PrefArrayCodec::DecodeIntArray("fuzz", text);
        RequireLog(log, ints.empty(), bytes.has_value());
        if (log.Lines().empty()) {
            Require(game::PrefArrayCodec::EncodeIntArray(ints) == text, "int values do not encode back");
        }
    }
    {
        engine::LogCapture log;
        std::vector<float> floats = game::PrefArrayCodec::DecodeFloatArray("fuzz", text);
        RequireLog(log, floats.empty(), bytes.has_value());
        if (log.Lines().empty()) {
            Require(game::PrefArrayCodec::EncodeFloatArray(floats) == text,
                    "float values do not encode back");
        }
    }
    {
        engine::LogCapture log;
        std::vector<bool> bools = game::PrefArrayCodec::DecodeBoolArray("fuzz", text);
        RequireLog(log, bools.empty(), bytes.has_value());
        if (log.Lines().empty()) {
            Require(bools.size() <= game::PrefArrayCodec::kMaxBoolArrayLength, "bool count beyond the bound");
            Require(bools.size() == StoredCount(*bytes), "bool array length differs from the stored count");
            // Re-encoding walks every element; for counts far beyond the bits present that would
            // cost more than the decoding under test, and those elements are only padding.
            std::size_t backedBits = 8 * (bytes->size() - 5);
            if (bools.size() <= backedBits + 64) {
                Require(game::PrefArrayCodec::EncodeBoolArray(bools) == CanonicalBoolText(*bytes),
                        "bool values differ from the stored bits");
            }
        }
    }
    return 0;
}
