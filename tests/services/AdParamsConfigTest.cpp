// The gateway's settings file: the shipped one reads and fits the game, every field is checked and an
// error names the file and the field, and play goes on with the defaults when the file is bad.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/content/ContentPath.h"
#include "engine/core/Log.h"
#include "services/AdParamsConfig.h"

namespace {

using game::Ad;
using game::AdParamsConfig;
using game::InitAdType;

// Every field given; the cases below change one thing each.
const std::string kGood = R"({
  "comment": ["a", "b"],
  "isOnBackPressed": true,
  "isRefreshBanner": false, "refreshBannerTime": 12.5, "refreshBannerId": 3,
  "isRefreshNativeBanner": true, "refreshNativeBannerTime": 30, "refreshNativeBannerId": 1,
  "isStandbyBanner": true, "masterBannerId": 4,
  "adParams": [
    {"adType": "initNativeBanner", "adId": "nb", "openId": "o", "param": "1", "limit": "5"},
    {"adType": "initRewardVideo", "param": "2"}
  ],
  "openBannerScene": ["menu"],
  "closeBannerScene": ["lvl_1_1", "lvl_1_2"]
})";

// Only the first occurrence of `from` is replaced, so a case needs a fragment that picks out its
// place: "param": "2" hits the second entry, since the first one holds "1". A fragment that is not
// in the text fails the test and returns the text unchanged; otherwise a case whose wording had
// drifted from kGood would parse the good file. The check is an EXPECT because gtest's ASSERT
// macros cannot be used in a function that returns a value.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// The second entry of kGood gives only adType and param. Its adId and openId must read as "" and
// its limit as "-1", while the first entry shows the same fields being read when they are given.
TEST(AdParamsConfig, ReadsEveryFieldAndTheDefaultsOfAnEntry) {
    auto result = AdParamsConfig::Parse(kGood, "ads.json");
    ASSERT_TRUE(result.ok()) << result.error;
    const AdParamsConfig& c = result.config;
    EXPECT_TRUE(c.isOnBackPressed);
    EXPECT_FALSE(c.isRefreshBanner);
    EXPECT_FLOAT_EQ(c.refreshBannerTime, 12.5f);
    EXPECT_EQ(c.refreshBannerId, 3);
    EXPECT_TRUE(c.isRefreshNativeBanner);
    EXPECT_FLOAT_EQ(c.refreshNativeBannerTime, 30.0f);
    EXPECT_EQ(c.refreshNativeBannerId, 1);
    EXPECT_TRUE(c.isStandbyBanner);
    EXPECT_EQ(c.masterBannerId, 4);
    // The lines below index entries 0 and 1, so a wrong size has to end the test here.
    ASSERT_EQ(c.adParams.size(), 2u);
    EXPECT_EQ(c.adParams[0].adType, InitAdType::initNativeBanner);
    EXPECT_EQ(c.adParams[0].adId, "nb");
    EXPECT_EQ(c.adParams[0].openId, "o");
    EXPECT_EQ(c.adParams[0].limit, "5");
    EXPECT_EQ(c.adParams[1].adType, InitAdType::initRewardVideo);
    EXPECT_EQ(c.adParams[1].adId, "");
    EXPECT_EQ(c.adParams[1].openId, "");
    EXPECT_EQ(c.adParams[1].param, "2");
    EXPECT_EQ(c.adParams[1].limit, "-1");
    EXPECT_EQ(c.openBannerScene, std::vector<std::string>{"menu"});
    // The extra parentheses keep the comma between the two names from splitting the macro's
    // arguments; the one-name list above has no such comma.
    EXPECT_EQ(c.closeBannerScene, (std::vector<std::string>{"lvl_1_1", "lvl_1_2"}));
}

// Each row edits one fragment of kGood and pins the whole message, built as file, field, reason.
// List positions count from zero, so adParams[1] is the second entry.
TEST(AdParamsConfig, AnErrorNamesTheFileAndTheField) {
    struct Case {
        std::string from, to, error;
    };
    // An empty `to` deletes the fragment. The isRefreshBaner row keeps the correctly spelt field
    // beside the misspelt one, so that "unknown field" is the only possible complaint and not
    // "missing". A limit may be left out but not given as "", and 99999999999 is refused like "2a"
    // because it does not fit an int. The last row leaves a comma after the final field, which
    // breaks the JSON itself.
    const Case cases[] = {
        {R"("isOnBackPressed": true,)", "", "ads.json: isOnBackPressed: missing"},
        {R"("isOnBackPressed": true)", R"("isOnBackPressed": 1)",
         "ads.json: isOnBackPressed: expected true or false"},
        {R"("isRefreshBanner": false,)", R"("isRefreshBaner": false, "isRefreshBanner": false,)",
         "ads.json: isRefreshBaner: unknown field"},
        {"12.5", "0", "ads.json: refreshBannerTime: expected seconds above 0, at most a day"},
        {"12.5", "-3", "ads.json: refreshBannerTime: expected seconds above 0, at most a day"},
        {R"("refreshBannerId": 3)", R"("refreshBannerId": 1.5)",
         "ads.json: refreshBannerId: expected a whole number"},
        {R"("masterBannerId": 4)", R"("masterBannerId": "4")",
         "ads.json: masterBannerId: expected a whole number"},
        {R"("param": "2")", R"("param": "2a")",
         "ads.json: adParams[1].param: expected a decimal integer as text, such as \"3\""},
        {R"("param": "2")", R"("param": 2)",
         "ads.json: adParams[1].param: expected a decimal integer as text, such as \"3\""},
        {R"("param": "2")", R"("param": "99999999999")",
         "ads.json: adParams[1].param: expected a decimal integer as text, such as \"3\""},
        {R"(, "param": "2")", "", "ads.json: adParams[1].param: missing"},
        {R"("limit": "5")", R"("limit": "")",
         "ads.json: adParams[0].limit: expected a decimal integer as text, such as \"3\""},
        {R"("adType": "initRewardVideo")", R"("adType": "initReward")",
         "ads.json: adParams[1].adType: expected \"initNativeBanner\", \"initNativeInterstitialAd\" or "
         "\"initRewardVideo\""},
        {R"("adId": "nb")", R"("adId": 7)", "ads.json: adParams[0].adId: expected a text"},
        {R"("adId": "nb")", R"("adID": "nb")", "ads.json: adParams[0].adID: unknown field"},
        {R"({"adType": "initRewardVideo", "param": "2"})", "3",
         "ads.json: adParams[1]: expected a JSON object"},
        {R"(["menu"])", R"("menu")", "ads.json: openBannerScene: expected a list of scene names"},
        {R"(["menu"])", R"([""])", "ads.json: openBannerScene[0]: expected a scene name"},
        {R"("lvl_1_2")", R"("lvl_1_2,lvl_1_3")",
         "ads.json: closeBannerScene[1]: a scene name cannot hold ','"},
        {R"(["a", "b"])", R"(["a", 2])", "ads.json: comment: expected a string or a list of strings"},
        {R"("closeBannerScene": ["lvl_1_1", "lvl_1_2"])", R"("closeBannerScene": ["lvl_1_1", "lvl_1_2"],)",
         "ads.json: (file): not valid JSON: "},
    };
    for (const Case& c : cases) {
        // A failure prints the replacement text, which tells the rows apart; for the rows that
        // delete a fragment it is empty.
        SCOPED_TRACE(c.to);
        auto result = AdParamsConfig::Parse(Replace(kGood, c.from, c.to), "ads.json");
        // Bad JSON names the file and passes on the parser's words, which are not ours to pin.
        if (c.error.ends_with(": ")) {
            // Searching backwards from position 0 can match only at the very start, so this is a
            // prefix test: the result is 0 when the message begins with the expected words and
            // npos otherwise.
            EXPECT_EQ(result.error.rfind(c.error, 0), 0u) << result.error;
        } else {
            EXPECT_EQ(result.error, c.error);
        }
        // Holds even for a fault that stands after the adParams list in the text, such as the one
        // in closeBannerScene[1]: entries that were fine by themselves must not survive.
        EXPECT_TRUE(result.config.adParams.empty()) << "a bad file yields the defaults, not half of it";
    }
    // An empty list is valid JSON, so this is a different error from the syntax one. There is no
    // field to name, and "(file)" takes its place.
    EXPECT_EQ(AdParamsConfig::Parse("[]", "ads.json").error, "ads.json: (file): expected a JSON object");
}

// The accepted form is an optional minus followed by digits, with the value inside the range of
// int. Spaces, a plus sign, a fraction, hex and an exponent all give nullopt rather than the part
// that could be read.
TEST(AdParamsConfig, DecimalIntegersAreStrict) {
    struct Case {
        const char* text;
        std::optional<int> value;
    };
    // Both ends of the range are covered: 2147483647 is accepted and 2147483648 gives no value
    // instead of wrapping round. The lowest int is written as -2147483647 - 1 because the literal
    // 2147483648 does not itself fit an int.
    const Case cases[] = {{"0", 0},
                          {"-1", -1},
                          {"2147483647", 2147483647},
                          {"-2147483648", -2147483647 - 1},
                          {"", std::nullopt},
                          {"-", std::nullopt},
                          {"+1", std::nullopt},
                          {" 1", std::nullopt},
                          {"1 ", std::nullopt},
                          {"1.0", std::nullopt},
                          {"2147483648", std::nullopt},
                          {"0x1", std::nullopt},
                          {"1e3", std::nullopt}};
    // The quotes in the failure text make the spaces in " 1" and "1 " visible.
    for (const Case& c : cases) EXPECT_EQ(Ad::DecimalValue(c.text), c.value) << "\"" << c.text << "\"";
}

// Reads the real settings file, so an edit to that file alone can fail this test. The second
// argument is the name that errors carry.
TEST(AdParamsConfig, TheShippedFileFitsTheGame) {
    auto result = AdParamsConfig::ReadFile(AdParamsConfig::kFile, "ads.json");
    ASSERT_TRUE(result.ok()) << result.error;
    const AdParamsConfig& c = result.config;
    // Rewarded videos are always asked for at position 2, so that position must be prepared.
    bool rewardedAtTwo = false;
    // Type and position have to match in the same entry; a rewarded entry at another position
    // together with some other ad at "2" does not count. The position is text, hence the
    // comparison with "2".
    for (const Ad& ad : c.adParams) {
        rewardedAtTwo = rewardedAtTwo || (ad.adType == InitAdType::initRewardVideo && ad.param == "2");
    }
    EXPECT_TRUE(rewardedAtTwo);
    // The native banner never stays open over a level or a loading screen.
    std::string joined;
    // Two entries join to "lvl_1_1,lvl_1_2,". A scene counts as covered when its name occurs
    // anywhere in this text.
    for (const auto& n : c.closeBannerScene) joined += n + ",";
    // Eight levels of three sections make 24 names, lvl_1_1 to lvl_8_3.
    for (int level = 1; level <= 8; ++level) {
        for (int section = 1; section <= 3; ++section) {
            std::string name = "lvl_" + std::to_string(level) + "_" + std::to_string(section);
            EXPECT_NE(joined.find(name), std::string::npos) << name;
        }
    }
    for (const char* name : {"lvl_tutorial", "menuToGameLoadingScene", "gameToMenuLoadingScene"}) {
        EXPECT_NE(joined.find(name), std::string::npos) << name;
    }
    // On the desktop Esc pauses the game; it must not also quit it.
    EXPECT_FALSE(c.isOnBackPressed);
}

TEST(AdParamsConfig, ABadShippedFileIsLoggedAndPlayGoesOnWithTheDefaults) {
    // The content root is shared by the whole process, so it is put back before any check; later
    // tests would otherwise look for their content in the deleted directory.
    const std::string saved = engine::ContentPath::Root();
    auto dir = std::filesystem::temp_directory_path() / "dfr_ads_config_test";
    std::filesystem::create_directories(dir / "config");
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before LoadOrDefault reads it.
    std::ofstream(dir / "config" / "ads.json") << Replace(kGood, R"("param": "2")", R"("param": "two")");
    engine::ContentPath::SetRoot(dir.string());
    // Capturing has to begin before the load, since the error is logged during it.
    engine::LogCapture log(engine::LogLevel::Error);
    AdParamsConfig c = AdParamsConfig::LoadOrDefault();
    engine::ContentPath::SetRoot(saved);
    std::filesystem::remove_all(dir);
    EXPECT_TRUE(c.adParams.empty());
    // The file on disk sets this field to true, so false proves that the default is in use and not
    // a partly read file.
    EXPECT_FALSE(c.isRefreshNativeBanner);
    EXPECT_TRUE(log.ContainsSubstring("ads.json: adParams[1].param"));
}

}  // namespace
