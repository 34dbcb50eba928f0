// The reminders' settings file: the shipped one gives the game's channel and icons and names texts that
// exist in every language; a bad file is an error naming the field.
#include <gtest/gtest.h>

#include "engine/content/ContentPath.h"
#include "localization/LocalizationManager.h"
#include "services/NotificationsConfig.h"

namespace {

using game::NotificationsConfig;

TEST(NotificationsConfigTest, TheShippedFileGivesTheChannelIconsAndFivePairsOfKeysWithTextsInEveryLanguage) {
    auto config = NotificationsConfig::LoadShipped();
    // Stops the test here when the file fails to load, since every line below reads through the
    // optional.
    ASSERT_TRUE(config.has_value());
    EXPECT_EQ(config->channel.id, "dustfang_rally");
    EXPECT_EQ(config->channel.name, "Default Channel");
    EXPECT_EQ(config->channel.importance, engine::NotificationImportance::High);
    EXPECT_EQ(config->channel.description, "DFR notifications");
    EXPECT_EQ(config->smallIcon, "icon_small");
    EXPECT_EQ(config->largeIcon, "icon_large");
    // Titles and contents are paired by index, so the four lists must stay the same length; a
    // sixth title needs a sixth content.
    for (const auto* list :
         {&config->weeklyTitle, &config->weeklyContent, &config->wakeUpTitle, &config->wakeUpContent})
        EXPECT_EQ(list->size(), 5u);

    game::LocalizationManager& texts = game::LocalizationManager::i();
    texts.init("English");
    // Four lists of five keys give 20. It is an assertion because the loop below would pass
    // without checking anything if the list of keys came back empty.
    ASSERT_EQ(config->TextKeys().size(), 20u);
    for (const std::string& key : config->TextKeys()) {
        for (const std::string& code : texts.languages)
            EXPECT_FALSE(texts.GetText(code, key).empty()) << key << " in " << code;
    }
    // The originals, as the reminders were first written.
    EXPECT_EQ(texts.GetText("chn", config->weeklyTitle[0]), "僵尸围上来了！");
    EXPECT_EQ(texts.GetText("chn", config->wakeUpContent[3]), "再多充一点儿氮气，就能通关！");
}

TEST(NotificationsConfigTest, ABadFileIsAnErrorNamingTheField) {
    // The two fragments join into one valid object: `channel` ends with a comma and `lists` does
    // not, so "{" + channel + lists + "}" parses, and a case may append a further field after its
    // own comma.
    const std::string lists =
        R"("weeklyTitle": ["A"], "weeklyContent": ["a"], "wakeUpTitle": ["B"], "wakeUpContent": ["b"])";
    const std::string channel =
        R"("channel": {"id": "c", "name": "n", "importance": "high", "description": "d"}, )"
        R"("smallIcon": "s", "largeIcon": "l", )";
    struct Case {
        std::string json;
        // An empty text marks a file that must parse; any other is the whole message expected.
        const char* error;
    };
    // Two accepted files come first, the second showing that a "comment" field is let through.
    // Each later one breaks a single rule, so its message can only come from that rule: two titles
    // against one content, for example, asks for 2 keys in weeklyContent.
    const Case cases[] = {
        {"{" + channel + lists + "}", ""},
        {"{" + channel + lists + R"(, "comment": ["any", "text"]})", ""},
        {"{" + channel + lists + R"(, "wakeUp": []})", "n.json: wakeUp: unknown field"},
        {R"({"channel": {"id": "c", "name": "n", "importance": "urgent", "description": "d"}, )"
         R"("smallIcon": "s", "largeIcon": "l", )" +
             lists + "}",
         "n.json: channel.importance: expected \"low\", \"default\" or \"high\""},
        {"{" + channel +
             R"("weeklyTitle": ["A", "B"], "weeklyContent": ["a"], "wakeUpTitle": ["B"], )"
             R"("wakeUpContent": ["b"]})",
         "n.json: weeklyContent: expected 2 text keys, one for each of weeklyTitle"},
        {"{" + channel +
             R"("weeklyTitle": [], "weeklyContent": [], "wakeUpTitle": ["B"], "wakeUpContent": ["b"]})",
         "n.json: weeklyTitle: expected at least one text key"},
        {"{" + channel +
             R"("weeklyTitle": [""], "weeklyContent": ["a"], "wakeUpTitle": ["B"], )"
             R"("wakeUpContent": ["b"]})",
         "n.json: weeklyTitle[0]: expected a non-empty text"},
        {"{" + channel + R"("weeklyTitle": ["A"], "weeklyContent": ["a"], "wakeUpTitle": ["B"]})",
         "n.json: wakeUpContent: missing"},
    };
    for (const Case& c : cases) {
        // Fresh for each case, so a message left by the previous one cannot satisfy or spoil the
        // comparison.
        std::string error;
        // The name passed here is only a label: it comes back as the prefix of each message.
        auto config = NotificationsConfig::Parse(c.json, "n.json", error);
        EXPECT_EQ(config.has_value(), std::string(c.error).empty()) << c.json;
        EXPECT_EQ(error, c.error) << c.json;
    }
}

}  // namespace
