// Replays random text and random, mostly well-formed byte sequences through the array decoders for
// a bounded time, so the suite shakes the decoders under the sanitizers even where no libFuzzer
// build exists. The same properties are checked by fuzz/fuzz_pref_array_codec.cpp.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "state/Base64.h"
#include "state/PrefArrayCodec.h"

namespace game {
namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr auto kBudget = std::chrono::seconds(2);
constexpr std::uint32_t kSeed = 0xD0F7A11;
const std::string kKey = "fuzz";

// Corrupt lines go to stderr by default; thousands of them would drown the test output.
class QuietStderr {
public:
    QuietStderr() { engine::Log::SetStderrLevel(engine::LogLevel::Error); }
    ~QuietStderr() { engine::Log::SetStderrLevel(engine::LogLevel::Warning); }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;
};

// What one decoder call may do: give values silently, or give nothing with exactly one line.
::testing::AssertionResult CheckLog(const engine::LogCapture& log, bool empty, const char* decoder) {
    if (log.Lines().size() > 1)
        return ::testing::AssertionFailure() << decoder << " logged more than one line";
    if (log.Lines().size() == 1 && !empty) {
        return ::testing::AssertionFailure()
               << decoder << " logged '" << log.Lines()[0] << "' but gave values";
    }
    return ::testing::AssertionSuccess();
}

// The canonical text of a bool array read from these bytes: the header, then exactly the bytes the
// count needs, short ones filled with 0 and the unused high bits of the last one cleared.
std::string CanonicalBoolText(const Bytes& bytes) {
    std::uint32_t count = bytes[1] | (bytes[2] << 8) | (bytes[3] << 16) | (std::uint32_t{bytes[4]} << 24);
    Bytes canonical(bytes.begin(), bytes.begin() + 5);
    std::size_t needed = (count + 7) / 8;
    for (std::size_t i = 0; i < needed; ++i) canonical.push_back(5 + i < bytes.size() ? bytes[5 + i] : 0);
    if (count % 8 != 0) canonical.back() &= static_cast<std::uint8_t>((1u << (count % 8)) - 1);
    return Base64::Encode(canonical);
}

// How often each decoder read values, to show the inputs reach past the checks.
struct Reached {
    long ints = 0;
    long floats = 0;
    long bools = 0;
};

::testing::AssertionResult CheckDecoders(const std::string& text, Reached& reached) {
    std::optional<Bytes> bytes = Base64::Decode(text);
    if (bytes && Base64::Encode(*bytes) != text) {
        return ::testing::AssertionFailure() << "accepted non-canonical Base64";
    }
    const std::string corrupt = "Corrupt preference file for " + kKey;

    {
        engine::LogCapture log;
        std::vector<int> ints = PrefArrayCodec::DecodeIntArray(kKey, text);
        if (auto r = CheckLog(log, ints.empty(), "int"); !r) return r;
        if (!bytes && log.Lines() != std::vector<std::string>{corrupt}) {
            return ::testing::AssertionFailure() << "bad Base64 read as int without the corrupt line";
        }
        // Anything read silently must be exactly what the encoder writes for it.
        if (log.Lines().empty() && PrefArrayCodec::EncodeIntArray(ints) != text) {
            return ::testing::AssertionFailure() << "int values do not encode back to the text";
        }
        if (!ints.empty()) ++reached.ints;
    }
    {
        engine::LogCapture log;
        std::vector<float> floats = PrefArrayCodec::DecodeFloatArray(kKey, text);
        if (auto r = CheckLog(log, floats.empty(), "float"); !r) return r;
        if (!bytes && log.Lines() != std::vector<std::string>{corrupt}) {
            return ::testing::AssertionFailure() << "bad Base64 read as float without the corrupt line";
        }
        if (log.Lines().empty() && PrefArrayCodec::EncodeFloatArray(floats) != text) {
            return ::testing::AssertionFailure() << "float values do not encode back to the text";
        }
        if (!floats.empty()) ++reached.floats;
    }
    {
        engine::LogCapture log;
        std::vector<bool> bools = PrefArrayCodec::DecodeBoolArray(kKey, text);
        if (auto r = CheckLog(log, bools.empty(), "bool"); !r) return r;
        if (!bytes && log.Lines() != std::vector<std::string>{corrupt}) {
            return ::testing::AssertionFailure() << "bad Base64 read as bool without the corrupt line";
        }
        if (log.Lines().empty()) {
            if (bools.size() > PrefArrayCodec::kMaxBoolArrayLength) {
                return ::testing::AssertionFailure() << "bool count beyond the bound was read";
            }
            if (PrefArrayCodec::EncodeBoolArray(bools) != CanonicalBoolText(*bytes)) {
                return ::testing::AssertionFailure() << "bool values differ from the stored bits";
            }
        }
        if (!bools.empty()) ++reached.bools;
    }
    return ::testing::AssertionSuccess();
}

// Mostly Base64 characters, so that some texts decode; now and then anything at all.
std::string RandomText(std::mt19937& rng) {
    static const std::string kChars = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/=";
    std::size_t length = std::uniform_int_distribution<std::size_t>(0, 48)(rng);
    std::string text;
    for (std::size_t i = 0; i < length; ++i) {
        if (std::uniform_int_distribution<int>(0, 30)(rng) == 0) {
            text.push_back(static_cast<char>(std::uniform_int_distribution<int>(0, 255)(rng)));
        } else {
            text.push_back(kChars[std::uniform_int_distribution<std::size_t>(0, kChars.size() - 1)(rng)]);
        }
    }
    return text;
}

// Byte sequences near the valid layouts: mostly a real marker, word arrays of whole and broken
// element sizes, bool counts both smaller and larger than the bits present.
Bytes RandomBytes(std::mt19937& rng) {
    std::uniform_int_distribution<int> byte(0, 255);
    auto randomTail = [&](Bytes& bytes, std::size_t count) {
        for (std::size_t i = 0; i < count; ++i) bytes.push_back(static_cast<std::uint8_t>(byte(rng)));
    };
    auto marker = [&](int likely) {
        return static_cast<std::uint8_t>(byte(rng) < 220 ? likely : byte(rng) % 8);
    };
    Bytes bytes;
    switch (std::uniform_int_distribution<int>(0, 3)(rng)) {
        case 0:
            randomTail(bytes, std::uniform_int_distribution<std::size_t>(0, 40)(rng));
            break;
        case 1:
        case 2: {
            bytes.push_back(marker(byte(rng) % 2));  // float or int
            std::size_t length = 4 * std::uniform_int_distribution<std::size_t>(0, 10)(rng);
            if (byte(rng) < 30) length += std::uniform_int_distribution<std::size_t>(1, 3)(rng);
            randomTail(bytes, length);
            break;
        }
        default: {
            bytes.push_back(marker(PrefArrayCodec::kBoolMarker));
            std::uint32_t count = byte(rng) < 230 ? std::uniform_int_distribution<std::uint32_t>(0, 300)(rng)
                                                  : std::uniform_int_distribution<std::uint32_t>()(rng);
            for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(count >> (8 * i)));
            randomTail(bytes, std::uniform_int_distribution<std::size_t>(0, 40)(rng));
            if (byte(rng) < 20) bytes.resize(std::uniform_int_distribution<std::size_t>(0, 4)(rng));
        }
    }
    return bytes;
}

TEST(PrefArrayCodecFuzzTest, RandomInputNeverBreaksTheDecoders) {
    QuietStderr quiet;
    std::mt19937 rng(kSeed);
    auto deadline = std::chrono::steady_clock::now() + kBudget;
    long iterations = 0;
    Reached reached;
    for (; std::chrono::steady_clock::now() < deadline; ++iterations) {
        std::string text;
        switch (iterations % 3) {
            case 0:
                text = RandomText(rng);
                break;
            case 1:
                text = Base64::Encode(RandomBytes(rng));
                break;
            default: {
                // A valid text with one character changed, as a damaged save would look.
                text = Base64::Encode(RandomBytes(rng));
                if (!text.empty()) {
                    std::size_t at = std::uniform_int_distribution<std::size_t>(0, text.size() - 1)(rng);
                    text[at] = static_cast<char>(std::uniform_int_distribution<int>(0, 255)(rng));
                }
            }
        }
        ASSERT_TRUE(CheckDecoders(text, reached))
            << "iteration " << iterations << " (seed " << kSeed << "), text '" << text << "'";
    }
    std::printf("[ fuzz     ] %ld inputs; values read: %ld int, %ld float, %ld bool\n", iterations,
                reached.ints, reached.floats, reached.bools);
    EXPECT_GT(reached.ints, iterations / 40) << "the inputs hardly ever reach the int values";
    EXPECT_GT(reached.floats, iterations / 40) << "the inputs hardly ever reach the float values";
    EXPECT_GT(reached.bools, iterations / 40) << "the inputs hardly ever reach the bool values";
}

}  // namespace
}  // namespace game
