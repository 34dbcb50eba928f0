/*
 * Pins down how int, float and bool arrays become Base64 text in the preference store and what
 * reading damaged text gives. The tests work upwards: first Base64 alone, then the encoders and
 * decoders on plain text, then the getters and setters, which go through whichever store is
 * current. Expected bytes are written out by hand, so a change made to encoder and decoder alike
 * still fails. Since a failed read and a valid empty array both come back empty, the captured log
 * is what tells them apart. Store tests must make their store current before calling the codec and
 * put the previous one back before it is destroyed.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <memory>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/prefs/Preferences.h"
#include "state/Base64.h"
#include "state/PrefArrayCodec.h"

namespace game {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Bad Base64 marks the test failed and gives no bytes, so the comparison in the caller fails too
// instead of reading an empty optional.
Bytes BytesOf(const std::string& text) {
    std::optional<Bytes> bytes = Base64::Decode(text);
    EXPECT_TRUE(bytes.has_value()) << "not Base64: " << text;
    return bytes.value_or(Bytes{});
}

// Wraps hand-written bytes in valid Base64, so that a damaged case gets past the Base64 check and
// reaches the array checks.
std::string TextOf(const Bytes& bytes) { return Base64::Encode(bytes); }

// Floats are compared by their bits because a NaN is unequal even to itself and -0 equals +0, so
// comparing values would fail on good data and miss a lost sign.
std::vector<std::uint32_t> BitsOf(const std::vector<float>& values) {
    std::vector<std::uint32_t> bits;
    for (float v : values) bits.push_back(std::bit_cast<std::uint32_t>(v));
    return bits;
}

// Makes a store the current one and gives the previous one back, however the test ends.
class CurrentStore {
public:
    // The previous store is noted before the new one takes its place. The new one is only referred
    // to, so it must outlive this object.
    explicit CurrentStore(engine::Preferences& store)
        : previous(engine::Preferences::HasCurrent() ? &engine::Preferences::Current() : nullptr) {
        engine::Preferences::SetCurrent(&store);
    }
    // Passes null when there was no current store before, which leaves none set again.
    ~CurrentStore() { engine::Preferences::SetCurrent(previous); }
    CurrentStore(const CurrentStore&) = delete;
    CurrentStore& operator=(const CurrentStore&) = delete;

private:
    engine::Preferences* previous;  // not owning
};

// Every test that touches the store gets its own empty one.
class PrefArrayCodecStoreTest : public ::testing::Test {
protected:
    // Declared before the guard below, so it is built first and destroyed last: the previous store
    // is current again by the time this one goes away.
    std::unique_ptr<engine::Preferences> store = engine::Preferences::InMemory();
    CurrentStore current{*store};
};

// ---- Base64 ----

TEST(PrefArrayBase64Test, EncodesAndDecodesTheStandardVectors) {
    // Lengths 0 to 6 cover each remainder of 3 twice or more: one byte over ends in "==", two over
    // in "=", none over in no padding. "f" is 0x66, bits 011001 10, filled up to 25 and 32, which
    // are Z and g.
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, text] : cases) {
        Bytes bytes(plain.begin(), plain.end());
        EXPECT_EQ(Base64::Encode(bytes), text);
        EXPECT_EQ(Base64::Decode(text), bytes) << text;
    }
}

TEST(PrefArrayBase64Test, EveryByteValueAndBothHighAlphabetCharactersRoundTrip) {
    // 256 bytes are 85 full groups and one byte over, so this text also ends in padding.
    Bytes bytes;
    for (int i = 0; i < 256; ++i) bytes.push_back(static_cast<std::uint8_t>(i));
    std::string text = Base64::Encode(bytes);
    EXPECT_NE(text.find('+'), std::string::npos);
    EXPECT_NE(text.find('/'), std::string::npos);
    EXPECT_EQ(Base64::Decode(text), bytes);
    // The bits 11111011 11111111 split into 62, 63 and 1111 filled up to 60, which are "+", "/"
    // and "8", with one "=" for the missing byte.
    EXPECT_EQ(Base64::Encode(Bytes{0xFB, 0xFF}), "+/8=");
}

// Decoding is strict so that each byte sequence has exactly one text. In "Zh==", h is 33, or
// 100001, and its last four bits belong to no byte; a lenient decoder would drop them and read
// "f".
TEST(PrefArrayBase64Test, RejectsTextItWouldNotWrite) {
    // The odd characters sit in texts of four characters, so the length check alone cannot reject
    // them. The text with a zero byte needs its length given, or it would end at "Zm" and test
    // only the length.
    const std::string cases[] = {
        "Zg",          // length not a multiple of 4
        "Zm9vY",       // length not a multiple of 4
        "Zg=",         // short padding
        "Z===",        // three padding characters
        "====",        // nothing but padding
        "Zg==Zm8=",    // padding before the end
        "Zm=v",        // padding inside a group
        "Zh==",        // unused low bits set ("f" is "Zg==")
        "Zm9=",        // unused low bits set ("fo" is "Zm8=")
        "Zm\nv",       // line break
        "Zm v",        // space
        "Zm9vZm8=\n",  // line break at the end
        "Zm-v",        // URL-safe alphabet
        "Zm_v",        // URL-safe alphabet
        std::string("Zm\0v", 4),
        "Zm\xC3\xA9",  // non-ASCII
    };
    for (const std::string& text : cases) EXPECT_FALSE(Base64::Decode(text).has_value()) << text;
}

// ---- The documented byte layouts ----

TEST(PrefArrayCodecTest, DefaultUnlockedCarListHasTheDocumentedBytes) {
    // Marker 2, the count 8 in four bytes, then one byte whose lowest bit is car 0. Six bytes make
    // eight characters without padding.
    std::vector<bool> unlocked = {true, false, false, false, false, false, false, false};
    std::string text = PrefArrayCodec::EncodeBoolArray(unlocked);
    EXPECT_EQ(BytesOf(text), (Bytes{0x02, 0x08, 0x00, 0x00, 0x00, 0x01}));
    EXPECT_EQ(text, "AggAAAAB");
    engine::LogCapture log;
    EXPECT_EQ(PrefArrayCodec::DecodeBoolArray("unlockedCars", text), unlocked);
    EXPECT_TRUE(log.Lines().empty());
}

TEST(PrefArrayCodecTest, EightZeroUpgradeLevelsHaveTheDocumentedBytes) {
    std::vector<int> levels(8, 0);
    std::string text = PrefArrayCodec::EncodeIntArray(levels);
    // One marker byte and 8 × 4 value bytes. There is no count: the length of an int array follows
    // from the number of bytes.
    Bytes expected(33, 0x00);
    expected[0] = 0x01;
    EXPECT_EQ(BytesOf(text), expected);
    EXPECT_EQ(text, "AQAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA");
    engine::LogCapture log;
    EXPECT_EQ(PrefArrayCodec::DecodeIntArray("car0", text), levels);
    EXPECT_TRUE(log.Lines().empty());
}

TEST(PrefArrayCodecTest, FloatArrayHasTheDocumentedBytes) {
    std::vector<float> values = {1.5f, 2.0f};
    std::string text = PrefArrayCodec::EncodeFloatArray(values);
    // After the marker 0, 1.5 is 0x3FC00000 and 2.0 is 0x40000000, each stored with its lowest
    // byte first.
    EXPECT_EQ(BytesOf(text), (Bytes{0x00, 0x00, 0x00, 0xC0, 0x3F, 0x00, 0x00, 0x00, 0x40}));
    EXPECT_EQ(text, "AAAAwD8AAABA");
    engine::LogCapture log;
    EXPECT_EQ(PrefArrayCodec::DecodeFloatArray("bestResults", text), values);
    EXPECT_TRUE(log.Lines().empty());
}

TEST(PrefArrayCodecTest, IntsAreTwosComplementLeastSignificantByteFirst) {
    // The first value has four different bytes, so a wrong order shows. -2 is 0xFFFFFFFE and the
    // minimum is 0x80000000, which puts the sign bit in the last byte.
    std::vector<int> values = {0x01020304, -2, std::numeric_limits<int>::min()};
    EXPECT_EQ(BytesOf(PrefArrayCodec::EncodeIntArray(values)),
              (Bytes{0x01, 0x04, 0x03, 0x02, 0x01, 0xFE, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x80}));
}

// Only the bool header carries a count, because its bits are filled up to whole bytes and the byte
// count alone could not tell 3 elements from 8.
TEST(PrefArrayCodecTest, EmptyArraysAreJustTheirHeader) {
    engine::LogCapture log;
    EXPECT_EQ(BytesOf(PrefArrayCodec::EncodeIntArray({})), Bytes{0x01});
    EXPECT_EQ(BytesOf(PrefArrayCodec::EncodeFloatArray({})), Bytes{0x00});
    EXPECT_EQ(BytesOf(PrefArrayCodec::EncodeBoolArray({})), (Bytes{0x02, 0, 0, 0, 0}));
    EXPECT_TRUE(PrefArrayCodec::DecodeIntArray("k", PrefArrayCodec::EncodeIntArray({})).empty());
    EXPECT_TRUE(PrefArrayCodec::DecodeFloatArray("k", PrefArrayCodec::EncodeFloatArray({})).empty());
    EXPECT_TRUE(PrefArrayCodec::DecodeBoolArray("k", PrefArrayCodec::EncodeBoolArray({})).empty());
    EXPECT_TRUE(log.Lines().empty()) << "a valid empty array is not corrupt";
}

// ---- Bool arrays ----

TEST(PrefArrayCodecTest, BoolArrayPacksBitsFromTheLeastSignificantBitOn) {
    // Elements 0, 2 and 3 give 1 + 4 + 8 = 0x0D. Elements 8 and 9 start a second byte as bits 0
    // and 1, which is 0x03. The count 10 is 0x0A.
    std::vector<bool> values = {true, false, true, true, false, false, false, false, true, true};
    EXPECT_EQ(BytesOf(PrefArrayCodec::EncodeBoolArray(values)), (Bytes{0x02, 0x0A, 0, 0, 0, 0x0D, 0x03}));
}

TEST(PrefArrayCodecTest, BoolArrayCountIsLittleEndianAndUnusedHighBitsAreZero) {
    std::vector<bool> values(300, true);
    // The count, 300 = 0x012C, then 37 full bytes and elements 296..299, whose four high bits hold nothing.
    Bytes expected(5 + 37 + 1, 0xFF);
    // The buffer was filled with 0xFF to serve as the full bit bytes; marker and count are now
    // copied over its first five.
    const Bytes count = {0x02, 0x2C, 0x01, 0x00, 0x00};
    std::copy(count.begin(), count.end(), expected.begin());
    // 300 leaves 4 elements after 37 full bytes, so only the low four bits are set.
    expected.back() = 0x0F;
    std::string text = PrefArrayCodec::EncodeBoolArray(values);
    EXPECT_EQ(BytesOf(text), expected);
    EXPECT_EQ(PrefArrayCodec::DecodeBoolArray("k", text), values);
}

// The count decides the length, not the bytes present: missing bits read false and surplus ones
// are dropped, both without a log line.
TEST(PrefArrayCodecTest, BoolArrayReadsExactlyCountElements) {
    struct Case {
        const char* name;
        Bytes bytes;
        std::vector<bool> expected;
    };
    // Ten elements need two bit bytes, so with one present the last two read false. In 0xFA, or
    // 11111010, the lowest three bits are 0, 1, 0, giving false, true, false.
    const Case cases[] = {
        {"missing bits read false",
         {0x02, 0x0A, 0, 0, 0, 0xFF},
         {true, true, true, true, true, true, true, true, false, false}},
        {"no bit bytes at all", {0x02, 0x03, 0, 0, 0}, {false, false, false}},
        {"bits beyond the count are ignored", {0x02, 0x03, 0, 0, 0, 0xFA, 0xFF}, {false, true, false}},
        {"zero count", {0x02, 0, 0, 0, 0, 0xFF}, {}},
    };
    for (const Case& c : cases) {
        // A new capture for each case, so that a line logged by one is not blamed on the next.
        engine::LogCapture log;
        EXPECT_EQ(PrefArrayCodec::DecodeBoolArray("k", TextOf(c.bytes)), c.expected) << c.name;
        EXPECT_TRUE(log.Lines().empty()) << c.name;
    }
}

TEST(PrefArrayCodecTest, BoolArrayCountIsBoundedAgainstDamagedData) {
    // Gives a header with no bit bytes. Since missing bits read false, five bytes could otherwise
    // ask for billions of elements, which is why the count needs a bound.
    auto withCount = [](std::uint32_t count) {
        return TextOf({0x02, static_cast<std::uint8_t>(count), static_cast<std::uint8_t>(count >> 8),
                       static_cast<std::uint8_t>(count >> 16), static_cast<std::uint8_t>(count >> 24)});
    };
    auto largest = static_cast<std::uint32_t>(PrefArrayCodec::kMaxBoolArrayLength);
    {
        engine::LogCapture log;
        // The bound itself is still allowed, and every element comes from missing bits.
        std::vector<bool> values = PrefArrayCodec::DecodeBoolArray("k", withCount(largest));
        EXPECT_EQ(values.size(), PrefArrayCodec::kMaxBoolArrayLength);
        EXPECT_TRUE(log.Lines().empty());
    }
    // One past the bound, then the largest signed value and two counts that would be negative if
    // read as signed and so slip under a signed comparison.
    for (std::uint32_t count : {largest + 1, 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu}) {
        engine::LogCapture log;
        EXPECT_TRUE(PrefArrayCodec::DecodeBoolArray("k", withCount(count)).empty()) << count;
        EXPECT_EQ(log.Lines(), std::vector<std::string>{"Corrupt preference file for k"}) << count;
    }
}

// ---- Damaged and wrongly typed data in the store ----

enum class Kind { Int, Float, Bool };

// A corrupt text cannot be read as an array of the kind asked for; the others mean a marker of
// another kind. They name the kind asked for, not the one found.
enum class Line { Corrupt, NotInt, NotFloat, NotBool };

// Spells out the log lines word for word, as they are compared whole, "a Int32" included.
std::string ExpectedLine(Line line, const std::string& key) {
    switch (line) {
        case Line::Corrupt:
            return "Corrupt preference file for " + key;
        case Line::NotInt:
            return key + " is not a Int32 array";
        case Line::NotFloat:
            return key + " is not a Float array";
        case Line::NotBool:
            return key + " is not a boolean array";
    }
    // Reached only for a value outside the enum; the function must still return something.
    return {};
}

// Owns its text, because the cases are built by running the encoders.
struct BadDataCase {
    const char* name;
    Kind kind;
    std::string text;
    Line line;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of the
// raw bytes of the struct.
void PrintTo(const BadDataCase& c, std::ostream* os) { *os << c.name; }

// Inherits the store fixture, so each case starts with its own empty store.
class PrefArrayCodecBadDataTest : public PrefArrayCodecStoreTest,
                                  public ::testing::WithParamInterface<BadDataCase> {};

TEST_P(PrefArrayCodecBadDataTest, ReadsEmptyAndLogsOneLine) {
    const BadDataCase& c = GetParam();
    const std::string key = "car3";
    // Written directly as a string, since the codec's setters would only store well-formed text.
    ASSERT_TRUE(store->SetString(key, c.text));
    // Starts after the write, so only the read is judged.
    engine::LogCapture log;
    switch (c.kind) {
        case Kind::Int:
            EXPECT_TRUE(PrefArrayCodec::GetIntArray(key).empty());
            break;
        case Kind::Float:
            EXPECT_TRUE(PrefArrayCodec::GetFloatArray(key).empty());
            break;
        case Kind::Bool:
            EXPECT_TRUE(PrefArrayCodec::GetBoolArray(key).empty());
            break;
    }
    // Comparing the whole list also fails on a second line, not just on a wrong one.
    EXPECT_EQ(log.Lines(), std::vector<std::string>{ExpectedLine(c.line, key)});
}

// The wrong-kind cases have lengths that are legal for the kind asked for, so only the marker can
// reject them. The length cases have the right marker: five value bytes are one too many for one
// int and three short of two floats.
std::vector<BadDataCase> BadDataCases() {
    // Nine bytes, just like two ints, so reading it as ints would give plausible numbers if the
    // marker were not checked.
    auto floats = PrefArrayCodec::EncodeFloatArray(std::vector<float>{1.5f, 2.0f});
    auto ints = PrefArrayCodec::EncodeIntArray(std::vector<int>{1, 2});
    // Valid as it stands; the line break added below is the only thing wrong with that case.
    auto bools = PrefArrayCodec::EncodeBoolArray({true});
    return {
        {"FloatArrayReadAsInt", Kind::Int, floats, Line::NotInt},
        {"BoolHeaderReadAsInt", Kind::Int, TextOf({0x02, 0, 0, 0, 0}), Line::NotInt},
        {"ReservedMarkerReadAsInt", Kind::Int, TextOf({0x03, 0, 0, 0, 0}), Line::NotInt},
        {"IntArrayReadAsFloat", Kind::Float, ints, Line::NotFloat},
        {"MarkerOnlyReadAsFloat", Kind::Float, TextOf({0x01}), Line::NotFloat},
        {"IntArrayReadAsBool", Kind::Bool, ints, Line::NotBool},
        {"FloatMarkerReadAsBool", Kind::Bool, TextOf({0x00, 1, 0, 0, 0}), Line::NotBool},
        {"IntOneByteTooLong", Kind::Int, TextOf({0x01, 0, 0, 0, 0, 0}), Line::Corrupt},
        {"FloatThreeBytesShort", Kind::Float, TextOf({0x00, 0, 0, 0, 0, 0}), Line::Corrupt},
        {"IntEmptyText", Kind::Int, "", Line::Corrupt},
        {"FloatEmptyText", Kind::Float, "", Line::Corrupt},
        {"BoolFourBytes", Kind::Bool, TextOf({0x02, 0x08, 0, 0}), Line::Corrupt},
        {"BoolEmptyText", Kind::Bool, "", Line::Corrupt},
        {"BoolNegativeCount", Kind::Bool, TextOf({0x02, 0xFF, 0xFF, 0xFF, 0xFF}), Line::Corrupt},
        {"IntNotBase64", Kind::Int, "not Base64!", Line::Corrupt},
        {"FloatNotBase64", Kind::Float, "AAAAwD8AAAB", Line::Corrupt},
        {"BoolNotBase64", Kind::Bool, bools + "\n", Line::Corrupt},
    };
}

// The case names become part of the test names, so they must be unique and hold only letters and
// digits.
INSTANTIATE_TEST_SUITE_P(PrefArrayCodec, PrefArrayCodecBadDataTest, ::testing::ValuesIn(BadDataCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// A key that was never written is a normal state, not damage, so it must not log.
TEST_F(PrefArrayCodecStoreTest, AbsentKeyReadsEmptyWithoutALogLine) {
    engine::LogCapture log;
    EXPECT_TRUE(PrefArrayCodec::GetIntArray("car5").empty());
    EXPECT_TRUE(PrefArrayCodec::GetFloatArray("bestResults").empty());
    EXPECT_TRUE(PrefArrayCodec::GetBoolArray("unlockedCars").empty());
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(PrefArrayCodecStoreTest, NumberUnderAnArrayKeyReadsAsCorrupt) {
    // The value has no text and so no marker to look at, which is why the line says corrupt and
    // not "is not a boolean array".
    ASSERT_TRUE(store->SetInt("unlockedCars", 1));
    engine::LogCapture log;
    EXPECT_TRUE(PrefArrayCodec::GetBoolArray("unlockedCars").empty());
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"Corrupt preference file for unlockedCars"});
}

// ---- Flags ----

TEST_F(PrefArrayCodecStoreTest, FlagIsStoredAsIntegerOneOrZero) {
    EXPECT_TRUE(PrefArrayCodec::SetBool("showIntro", true));
    EXPECT_EQ(store->TypeOf("showIntro"), engine::Preferences::Type::Int);
    // The default of -1 is neither flag value, so a missing key could not pass for a stored one or
    // zero.
    EXPECT_EQ(store->GetInt("showIntro", -1), 1);
    EXPECT_TRUE(PrefArrayCodec::GetBool("showIntro"));

    EXPECT_TRUE(PrefArrayCodec::SetBool("showIntro", false));
    EXPECT_EQ(store->GetInt("showIntro", -1), 0);
    EXPECT_FALSE(PrefArrayCodec::GetBool("showIntro"));
}

// Neither a non-zero integer nor a one of another type counts as true. Absent and wrongly typed
// values read false like a stored zero.
TEST_F(PrefArrayCodecStoreTest, FlagIsTrueOnlyForAStoredOne) {
    EXPECT_FALSE(PrefArrayCodec::GetBool("isGameFinished"));  // absent
    ASSERT_TRUE(store->SetInt("a", 2));
    ASSERT_TRUE(store->SetInt("b", -1));
    ASSERT_TRUE(store->SetFloat("c", 1.0f));
    ASSERT_TRUE(store->SetString("d", "1"));
    for (const char* key : {"a", "b", "c", "d"}) EXPECT_FALSE(PrefArrayCodec::GetBool(key)) << key;
}

// ---- Writing through the store ----

TEST_F(PrefArrayCodecStoreTest, ArraysAreStoredAsTheirText) {
    std::vector<bool> unlocked = {true, false, false, false, false, false, false, false};
    EXPECT_TRUE(PrefArrayCodec::SetBoolArray("unlockedCars", unlocked));
    EXPECT_TRUE(PrefArrayCodec::SetIntArray("car0", std::vector<int>(8, 0)));
    EXPECT_TRUE(PrefArrayCodec::SetFloatArray("bestResults", std::vector<float>{1.5f, 2.0f}));

    // Looks at the store directly, so that setter and getter cannot agree on a different form
    // unnoticed.
    EXPECT_EQ(store->TypeOf("unlockedCars"), engine::Preferences::Type::String);
    EXPECT_EQ(store->GetString("unlockedCars"), "AggAAAAB");
    EXPECT_EQ(store->GetString("car0"), "AQAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA");
    EXPECT_EQ(store->GetString("bestResults"), "AAAAwD8AAABA");

    EXPECT_EQ(PrefArrayCodec::GetBoolArray("unlockedCars"), unlocked);
    EXPECT_EQ(PrefArrayCodec::GetIntArray("car0"), std::vector<int>(8, 0));
    EXPECT_EQ(PrefArrayCodec::GetFloatArray("bestResults"), (std::vector<float>{1.5f, 2.0f}));
}

// Written anyway, such an array would be taken for corrupt on the next read and the list would
// come back empty. The setter refuses it up front.
TEST_F(PrefArrayCodecStoreTest, BoolArrayTooLongToReadBackIsNotWritten) {
    ASSERT_TRUE(PrefArrayCodec::SetBoolArray("unlockedCars", {true}));
    std::vector<bool> huge(PrefArrayCodec::kMaxBoolArrayLength + 1, true);
    EXPECT_FALSE(PrefArrayCodec::SetBoolArray("unlockedCars", huge));
    // The refusal must come before the store is touched, so the earlier value is still there.
    EXPECT_EQ(PrefArrayCodec::GetBoolArray("unlockedCars"), std::vector<bool>{true});
}

// A folder under the system's temporary directory, removed again at the end of the test.
class TemporaryFolder {
public:
    // Only works out a path and creates nothing. The random number keeps test runs at the same
    // time out of each other's folder.
    TemporaryFolder()
        : path(std::filesystem::temp_directory_path() /
               ("dfr-codec-" + std::to_string(std::random_device{}()))) {}
    ~TemporaryFolder() {
        // The overload with an error code does not throw, as an exception leaving a destructor
        // would end the program. A folder that cannot be removed is left behind.
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path path;
};

// A store on disk whose table has been made to refuse every write, as a full or damaged disk would.
TEST(PrefArrayCodecRefusedWriteTest, SettersReportARefusedWriteAndTheOldValueStays) {
    // Declared first so that it goes last: the previous store is made current again, then this
    // store is destroyed, and only then are its files removed.
    TemporaryFolder folder;
    std::unique_ptr<engine::Preferences> store = engine::Preferences::Open(folder.path.string());
    // The second connection below opens the database by this path, so it must name a real file.
    ASSERT_FALSE(store->Path().empty());
    CurrentStore current(*store);
    // Must be written before the triggers exist, to have an old value that can survive.
    ASSERT_TRUE(PrefArrayCodec::SetIntArray("car1", std::vector<int>{1, 2, 3}));

    // Triggers are part of the database file, so those made through this second connection also
    // fire for writes by the store.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(store->Path().c_str(), &other), SQLITE_OK);
    // Both kinds of write are blocked, so it does not matter whether a setter inserts or updates.
    // ABORT undoes the statement and returns an error to its caller.
    const char* refuse =
        "CREATE TRIGGER refuseInsert BEFORE INSERT ON prefs BEGIN SELECT RAISE(ABORT, 'refused'); END;"
        "CREATE TRIGGER refuseUpdate BEFORE UPDATE ON prefs BEGIN SELECT RAISE(ABORT, 'refused'); END;";
    int rc = sqlite3_exec(other, refuse, nullptr, nullptr, nullptr);
    // Copied before closing, because the message belongs to the connection. Closing comes before
    // the check, so a failure does not leave the connection open.
    std::string error = sqlite3_errmsg(other);
    sqlite3_close(other);
    ASSERT_EQ(rc, SQLITE_OK) << error;

    // This key already has a value while the three below are new, so both overwriting and adding
    // are refused.
    EXPECT_FALSE(PrefArrayCodec::SetIntArray("car1", std::vector<int>{4}));
    EXPECT_FALSE(PrefArrayCodec::SetFloatArray("bestResults", std::vector<float>{1.0f}));
    EXPECT_FALSE(PrefArrayCodec::SetBoolArray("unlockedCars", {true}));
    EXPECT_FALSE(PrefArrayCodec::SetBool("showIntro", true));
    EXPECT_EQ(PrefArrayCodec::GetIntArray("car1"), (std::vector<int>{1, 2, 3}));
    // A refused first write must leave no key at all, not an empty value.
    EXPECT_FALSE(store->HasKey("bestResults"));
}

// ---- Round trip ----

// decode(encode(x)) == x for every kind and every length from 0 to 200; floats bit for bit.
TEST(PrefArrayCodecTest, RandomArraysRoundTrip) {
    // A fixed seed gives the same arrays on each run with the same library, so a failure can be
    // repeated.
    std::mt19937 rng(20240611);
    std::uniform_int_distribution<int> anyInt(std::numeric_limits<int>::min(),
                                              std::numeric_limits<int>::max());
    std::uniform_int_distribution<std::uint32_t> anyBits;
    std::bernoulli_distribution coin;
    // Values whose bits an encoder working through arithmetic instead of bit copies would lose.
    const std::uint32_t specialFloats[] = {
        0x80000000u,  // -0
        0x7FC00000u,  // quiet NaN
        0xFFC00001u,  // negative quiet NaN with a payload
        0x7F800001u,  // signalling NaN
        0x7FA5A5A5u,  // signalling NaN with a payload
        0x7F800000u,  // +infinity
        0xFF800000u,  // -infinity
        0x00000001u,  // smallest subnormal
        0x807FFFFFu,  // largest negative subnormal
    };
    // One capture spans all lengths, so a line logged for any array fails the check at the end.
    engine::LogCapture log;
    for (std::size_t length = 0; length <= 200; ++length) {
        std::vector<int> ints(length);
        std::vector<float> floats(length);
        std::vector<bool> bools(length);
        for (std::size_t i = 0; i < length; ++i) {
            ints[i] = anyInt(rng);
            // The first nine places take the special values, so arrays of up to nine floats hold
            // nothing else and longer ones go on with random bits.
            std::uint32_t bits = i < std::size(specialFloats) ? specialFloats[i] : anyBits(rng);
            floats[i] = std::bit_cast<float>(bits);
            bools[i] = coin(rng);
        }
        std::string intText = PrefArrayCodec::EncodeIntArray(ints);
        std::string floatText = PrefArrayCodec::EncodeFloatArray(floats);
        std::string boolText = PrefArrayCodec::EncodeBoolArray(bools);
        // 1 + 4n and 5 + ceil(n / 8) bytes, in Base64 groups of 3 bytes to 4 characters.
        EXPECT_EQ(intText.size(), (1 + 4 * length + 2) / 3 * 4);
        // Adding 2 before dividing rounds up to whole groups: ten elements take 41 bytes, 43 / 3 =
        // 14 groups and 56 characters.
        EXPECT_EQ(floatText.size(), (1 + 4 * length + 2) / 3 * 4);
        // Ten bools take 5 + 2 = 7 bytes, which is 3 groups and 12 characters.
        EXPECT_EQ(boolText.size(), (5 + (length + 7) / 8 + 2) / 3 * 4);

        EXPECT_EQ(PrefArrayCodec::DecodeIntArray("k", intText), ints) << "length " << length;
        // The decoded floats may be NaNs, so both sides are turned into bits before comparing.
        EXPECT_EQ(BitsOf(PrefArrayCodec::DecodeFloatArray("k", floatText)), BitsOf(floats))
            << "length " << length;
        EXPECT_EQ(PrefArrayCodec::DecodeBoolArray("k", boolText), bools) << "length " << length;
    }
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(PrefArrayCodecStoreTest, RandomArraysRoundTripThroughTheStore) {
    std::mt19937 rng(7);
    std::uniform_int_distribution<std::uint32_t> anyBits;
    // 7, 8 and 9 lie around the edge of a bit byte; 0 shows that an empty array can be stored and
    // read back.
    for (std::size_t length : {0u, 1u, 7u, 8u, 9u, 72u, 200u}) {
        std::vector<int> ints(length);
        std::vector<float> floats(length);
        std::vector<bool> bools(length);
        for (std::size_t i = 0; i < length; ++i) {
            // One random pattern feeds all three arrays. The exclusive or gives the floats other
            // bits than the ints, so data stored under the wrong key would show.
            std::uint32_t bits = anyBits(rng);
            ints[i] = static_cast<int>(bits);
            floats[i] = std::bit_cast<float>(bits ^ 0x5A5A5A5Au);
            bools[i] = (bits & 1u) != 0;
        }
        // Each round writes to the same three keys, so a longer array must fully replace the
        // shorter one before it.
        ASSERT_TRUE(PrefArrayCodec::SetIntArray("ints", ints));
        ASSERT_TRUE(PrefArrayCodec::SetFloatArray("floats", floats));
        ASSERT_TRUE(PrefArrayCodec::SetBoolArray("bools", bools));
        EXPECT_EQ(PrefArrayCodec::GetIntArray("ints"), ints) << length;
        EXPECT_EQ(BitsOf(PrefArrayCodec::GetFloatArray("floats")), BitsOf(floats)) << length;
        EXPECT_EQ(PrefArrayCodec::GetBoolArray("bools"), bools) << length;
    }
}

}  // namespace
}  // namespace game
