// RecordReader: every problem of a content file, and every error of the JSON library, comes out as
// "FILE: FIELD: problem"; whole numbers never wrap; colours read as the art files write them.
#include <gtest/gtest.h>

#include <string>

#include "engine/content/RecordReader.h"

namespace {

using engine::ContentError;
using engine::RecordReader;

// The error of reading `text` as an object whose field "n" is a whole number from -10 to 10.
std::string ErrorOf(const std::string& text) {
    // Returns an empty text when the read succeeds. The check below holds every case that goes
    // through here to one rule: there is a value exactly when there is no error.
    std::string error;
    auto value = RecordReader::ParseText(text, "t.json", error,
                                         [](const RecordReader& r) { return r.Int("n", -10, 10); });
    EXPECT_EQ(value.has_value(), error.empty()) << error;
    return error;
}

TEST(RecordReaderTest, ANumberTooLargeForADoubleNamesItsField) {
    struct Case {
        const char* text;
        const char* error;
    };
    // The path is built from the outside in, with a dot before a field's name and entries counted
    // from 0, so a.b[1][1] is the second entry of the second list. The number is quoted as the
    // file spells it. Most of these texts have no "n" at all: the bad number is reported although
    // the reader never asks for its field.
    const Case cases[] = {
        {R"({"n": 1e999})", "t.json: n: 1e999 is out of range (too large for a number)"},
        {R"({"a": [1, {"b": -1e400}]})", "t.json: a[1].b: -1e400 is out of range (too large for a number)"},
        {R"({"a": {"b": [[1], [2, 1e999]]}})",
         "t.json: a.b[1][1]: 1e999 is out of range (too large for a number)"},
        {R"({"x": {"y": 1}, "z": 1E+999})", "t.json: z: 1E+999 is out of range (too large for a number)"},
        {R"([1e999])", "t.json: [0]: 1e999 is out of range (too large for a number)"},
        {R"(1e999)", "t.json: (file): 1e999 is out of range (too large for a number)"},
    };
    for (const Case& c : cases) EXPECT_EQ(ErrorOf(c.text), c.error) << c.text;
}

TEST(RecordReaderTest, TextThatIsNoJsonIsAnErrorOfTheWholeFileInTheParsersWords) {
    // In turn: a text that breaks off, a byte that is not valid UTF-8, something left over after
    // the object, and no text.
    for (const char* text : {R"({"n": )", "{\"n\": \"\xff\"}", R"({"n": 1} x)", ""}) {
        // Searching backwards from position 0 can match only at the very start, so this tests for
        // a prefix.
        const std::string error = ErrorOf(text);
        EXPECT_EQ(error.rfind("t.json: (file): not valid JSON: ", 0), 0u) << error;
        EXPECT_EQ(error.find("[json.exception"), std::string::npos) << error;
    }
    // Valid JSON, but the outermost value has to be an object.
    EXPECT_EQ(ErrorOf("[1]"), "t.json: (file): expected a JSON object");
}

TEST(RecordReaderTest, WholeNumbersOutsideTheirRangeAreRefusedNotWrapped) {
    struct Case {
        const char* n;
        const char* error;  // "" when read
    };
    // Both ends belong to the range, so -10 and 10 are read. The lowest 64-bit number would turn
    // into 0 when cut to 32 bits, and so slip into the range. 1e20 and 2.0 are refused for the way
    // they are written, whatever their value, because the JSON library reads them as floating
    // point.
    const Case cases[] = {
        {"-10", ""},
        {"10", ""},
        {"11", "t.json: n: 11 is out of range (-10 to 10)"},
        {"4294967297", "t.json: n: 4294967297 is out of range (-10 to 10)"},  // 1 when cut to 32 bits
        {"18446744073709551615",
         "t.json: n: 18446744073709551615 is out of range (-10 to 10)"},  // -1 as int64
        {"-9223372036854775808", "t.json: n: -9223372036854775808 is out of range (-10 to 10)"},
        {"1e20", "t.json: n: expected a whole number"},
        {"2.0", "t.json: n: expected a whole number"},
        {"\"3\"", "t.json: n: expected a whole number"},
    };
    // The case's text goes into the object as it stands, so the quoted 3 arrives as a JSON string.
    for (const Case& c : cases) EXPECT_EQ(ErrorOf(std::string(R"({"n": )") + c.n + "}"), c.error) << c.n;
}

TEST(RecordReaderTest, RangesWithoutAnUpperOrLowerEndSayOnlyTheOther) {
    std::string error;
    RecordReader::ParseText(R"({"a": -1, "b": 20})", "t.json", error, [](const RecordReader& r) {
        // The type's own limit stands for an open end, and the message then leaves that end out
        // instead of printing a huge number.
        return r.Float("a", 0.0f, std::numeric_limits<float>::max());
    });
    EXPECT_EQ(error, "t.json: a: -1 is out of range (at least 0)");
    RecordReader::ParseText(R"({"a": -1, "b": 20})", "t.json", error, [](const RecordReader& r) {
        return r.Int("b", std::numeric_limits<int>::lowest(), 9);
    });
    EXPECT_EQ(error, "t.json: b: 20 is out of range (at most 9)");
}

TEST(RecordReaderTest, ALibraryErrorInsideAReaderBecomesAnErrorOfTheFile) {
    // A reader that asks the library for a value the record does not hold still fails soft.
    try {
        // ReadText reports by throwing, where ParseText fills in a text. The library's own
        // exception for turning "x" into an int must not get out; it does not say which field was
        // read, so the whole file is named.
        RecordReader::ReadText(R"({"n": "x"})", "t.json",
                               [](const RecordReader& r) { return r.Node().at("n").get<int>(); });
        FAIL() << "read";
    } catch (const ContentError& e) {
        EXPECT_EQ(e.file(), "t.json");
        EXPECT_EQ(e.field(), "(file)");
        EXPECT_EQ(std::string(e.what()).find("[json.exception"), std::string::npos) << e.what();
    }
}

TEST(RecordReaderTest, APartOfAFileReportsTheFieldWithinIt) {
    const nlohmann::json part = nlohmann::json::parse(R"({"speed": 1, "list": [1, "two"]})");
    std::string error;
    // A part has no file name, so the message starts with the field. Both names are known here,
    // and the read fails only at the second entry of the list.
    auto read = RecordReader::ParsePart(part, error, [](const RecordReader& r) {
        r.OnlyKnown({"speed", "list"});
        return r.IntArray("list", 0, 9);
    });
    EXPECT_FALSE(read);
    EXPECT_EQ(error, "list[1]: expected a whole number");
    EXPECT_FALSE(RecordReader::ParsePart(part, error, [](const RecordReader& r) {
        // The unknown field is an error even though nothing reads its value.
        r.OnlyKnown({"speed"});
        return 0;
    }));
    EXPECT_EQ(error, "list: unknown field");
}

TEST(RecordReaderTest, ArrayLengthsAreNamedInEntries) {
    std::string error;
    // The number is an exact length unless the third argument is true, which makes it a minimum:
    // four entries pass for 3, two do not.
    auto exact = [](const RecordReader& r) { return r.Array("a", 1).size(); };
    auto atLeast = [](const RecordReader& r) { return r.Array("a", 3, true).size(); };
    EXPECT_FALSE(RecordReader::ParseText(R"({"a": [1, 2]})", "t.json", error, exact));
    EXPECT_EQ(error, "t.json: a: expected 1 entry, found 2");
    EXPECT_FALSE(RecordReader::ParseText(R"({"a": [1, 2]})", "t.json", error, atLeast));
    EXPECT_EQ(error, "t.json: a: expected at least 3 entries, found 2");
    EXPECT_EQ(RecordReader::ParseText(R"({"a": [1, 2, 3, 4]})", "t.json", error, atLeast), 4u);
}

TEST(RecordReaderTest, ParsesColours) {
    engine::Color c;
    ASSERT_TRUE(RecordReader::ParseColor("#ff8000", c));
    // Six digits leave the colour opaque, while eight give the alpha last; hex 80 is 128, so 128 /
    // 255.
    EXPECT_EQ(c, engine::Color(1.0f, 128 / 255.0f, 0.0f, 1.0f));
    ASSERT_TRUE(RecordReader::ParseColor("#00000080", c));
    EXPECT_FLOAT_EQ(c.a, 128 / 255.0f);
    // In turn: no leading #, four digits, seven digits, letters that are not hex, and no text.
    for (const char* bad : {"ff8000", "#ff80", "#ff80001", "#gg8000", ""})
        EXPECT_FALSE(RecordReader::ParseColor(bad, c)) << bad;
}

}  // namespace
