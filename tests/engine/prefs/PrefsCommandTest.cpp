// `prefs list` and `prefs get KEY`: what a player or a support script reads from the store.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/prefs/PrefsCommand.h"

namespace engine {
namespace {

// getline drops each newline and adds no empty element after the last one, so this result is the
// same whether or not the text ends in a newline. Empty text gives an empty vector.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(PrefsCommandTest, ListPrintsOneJsonObjectPerKeyOrderedByKey) {
    auto prefs = Preferences::InMemory();
    // The keys are set out of order on purpose: the expected order must come from the listing, not
    // from insertion.
    prefs->SetInt("coins", 50);
    prefs->SetFloat("musicVolume", 0.1f);
    // A whole float must keep its ".0" in the output, or it would look like an int. Likewise 0.1f
    // must print as 0.1, not with the extra digits it shows once widened to double.
    prefs->SetFloat("distance", 250.0f);
    prefs->SetString("bestResults", "AAAAAA==");
    prefs->SetString("name", "Ж \"quoted\"\n\ttab \\ 🚗");
    prefs->SetInt("negative", -7);

    std::ostringstream out;
    EXPECT_EQ(PrefsCommand::List(*prefs, out), 0);
    EXPECT_EQ(Lines(out.str()), (std::vector<std::string>{
                                    R"({"key":"bestResults","type":"string","value":"AAAAAA=="})",
                                    R"({"key":"coins","type":"int","value":50})",
                                    R"({"key":"distance","type":"float","value":250.0})",
                                    R"({"key":"musicVolume","type":"float","value":0.1})",
                                    R"({"key":"name","type":"string","value":"Ж \"quoted\"\n\ttab \\ 🚗"})",
                                    R"({"key":"negative","type":"int","value":-7})",
                                }));
    // Every line ends with a newline, the last one too, so a shell loop or `wc -l` sees every key.
    const std::string text = out.str();
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 6);
    EXPECT_EQ(text.back(), '\n');
}

TEST(PrefsCommandTest, ListedFloatsReadBackToTheSameFloat) {
    // These cover a signed zero, a repeating fraction, the largest, smallest normal and smallest
    // denormal floats, and 16777217, which is 2^24 + 1 and already rounds to 16777216 when stored
    // in a float.
    const float cases[] = {0.1f,          -0.0f,           1.0f / 3.0f,
                           3.4028235e38f, 1.17549435e-38f, std::numeric_limits<float>::denorm_min(),
                           16777217.0f,   -123.456f};
    auto prefs = Preferences::InMemory();
    // Keys f0 to f7 sort in array order, so line i belongs to case i. With more than ten cases
    // "f10" would sort before "f2" and the pairing would break.
    for (size_t i = 0; i < std::size(cases); ++i)
        prefs->SetFloat(std::string("f") + std::to_string(i), cases[i]);
    std::ostringstream out;
    PrefsCommand::List(*prefs, out);
    std::vector<std::string> lines = Lines(out.str());
    ASSERT_EQ(lines.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        nlohmann::json line = nlohmann::json::parse(lines[i]);
        const float back = static_cast<float>(line["value"].get<double>());
        uint32_t want, got;
        // The bits are compared because -0.0f == 0.0f is true, so a plain comparison would miss a
        // lost sign.
        std::memcpy(&want, &cases[i], 4);
        std::memcpy(&got, &back, 4);
        EXPECT_EQ(got, want) << lines[i];
    }
}

TEST(PrefsCommandTest, InfiniteFloatsAreListedAsNamedStrings) {
    auto prefs = Preferences::InMemory();
    // JSON has no number for infinity, so the value becomes a string while the type stays "float".
    prefs->SetFloat("up", std::numeric_limits<float>::infinity());
    prefs->SetFloat("down", -std::numeric_limits<float>::infinity());
    std::ostringstream out;
    PrefsCommand::List(*prefs, out);
    EXPECT_EQ(Lines(out.str()), (std::vector<std::string>{
                                    R"({"key":"down","type":"float","value":"-Infinity"})",
                                    R"({"key":"up","type":"float","value":"Infinity"})",
                                }));
}

TEST(PrefsCommandTest, BytesThatAreNotUtf8AreReplacedInsteadOfBreakingTheListing) {
    auto prefs = Preferences::InMemory();
    // The literal is split because \x takes every hex digit that follows, and "b" is one. The byte
    // 0xFF never occurs in valid UTF-8.
    prefs->SetString("bad", std::string("a\xff"
                                        "b"));
    std::ostringstream out;
    EXPECT_EQ(PrefsCommand::List(*prefs, out), 0);
    // EF BF BD is U+FFFD, the replacement character, in UTF-8. It takes the place of the one bad
    // byte, and the neighbours "a" and "b" survive.
    EXPECT_EQ(out.str(),
              "{\"key\":\"bad\",\"type\":\"string\",\"value\":\"a\xEF\xBF\xBD"
              "b\"}\n");
}

TEST(PrefsCommandTest, ListOfAnEmptyStorePrintsNothing) {
    auto prefs = Preferences::InMemory();
    std::ostringstream out;
    EXPECT_EQ(PrefsCommand::List(*prefs, out), 0);
    EXPECT_EQ(out.str(), "");
}

struct GetCase {
    const char* key;
    const char* printed;
};

TEST(PrefsCommandTest, GetPrintsThePlainValue) {
    auto prefs = Preferences::InMemory();
    prefs->SetInt("coins", 50);
    // INT_MIN is written as a difference because 2147483648 does not fit in an int before the
    // minus sign is applied.
    prefs->SetInt("negative", -2147483647 - 1);
    prefs->SetFloat("volume", 0.1f);
    prefs->SetFloat("whole", 3.0f);
    prefs->SetFloat("infinite", -std::numeric_limits<float>::infinity());
    // Unlike the listing, a single value is printed without JSON quoting or escapes.
    prefs->SetString("text", "raw \"text\" Ж");
    // An empty value still succeeds and prints a bare newline, which tells it apart from an absent
    // key: that returns 1 and leaves the output empty.
    prefs->SetString("empty", "");
    const GetCase cases[] = {{"coins", "50\n"},  {"negative", "-2147483648\n"}, {"volume", "0.1\n"},
                             {"whole", "3.0\n"}, {"infinite", "-Infinity\n"},   {"text", "raw \"text\" Ж\n"},
                             {"empty", "\n"}};
    for (const GetCase& c : cases) {
        std::ostringstream out, err;
        EXPECT_EQ(PrefsCommand::Get(*prefs, c.key, out, err), 0) << c.key;
        EXPECT_EQ(out.str(), c.printed) << c.key;
        EXPECT_EQ(err.str(), "") << c.key;
    }
}

TEST(PrefsCommandTest, GetOfAnAbsentKeyFailsWithAMessage) {
    auto prefs = Preferences::InMemory();
    prefs->SetInt("coins", 50);
    std::ostringstream out, err;
    // "coin" is only a prefix of the stored "coins", so the lookup has to match whole keys. The
    // message goes to err, so a script that captures the output never takes it for a value.
    EXPECT_EQ(PrefsCommand::Get(*prefs, "coin", out, err), 1);
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(err.str(), "prefs get: no key \"coin\" in the in-memory store\n");
}

}  // namespace
}  // namespace engine
