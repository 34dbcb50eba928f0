// The text store: the language list and choice, the upper-case text fields and the upgrade names.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "localization/LString.h"
#include "localization/LocalizationManager.h"
#include "localization/TextManager.h"
#include "localization/TextResourceFixture.h"
#include "support/ScopedEnv.h"

namespace game {
namespace {

// Drives the static TextManager against a resource generated for the test, in which each text
// names its own key and language. The fixture writes that file, a test picks a language through
// InitLanguage (from the preference store) or ChangeLanguage (by index), and the static text
// fields are then compared with the expected capitals. Because those fields are static, they
// outlive a single test, so a test has to load a language before it reads them. Later tests
// replace the resource with small hand-written ones to reach missing, empty, non-Latin and
// malformed content.
const char* const kCodes[] = {"en", "sk", "es", "pt", "it", "de", "fr", "ru", "chn", "chns"};

// Small letters in the resource make the capitals in the fields prove that TextManager converted
// them; digits and underscores pass through, so "UPG_1" gives "upg_1". The cast to unsigned char
// is needed because tolower is undefined for negative values other than EOF.
std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Every key of the game with, in each language, the key in small letters and the language code: "play de".
// ENDGAME2 differs from ENDGAME only in its number, so a field reading the wrong one shows.
std::string EveryKeyInEveryLanguage() {
    std::string body;
    for (const std::string& key : LString::All()) {
        body += "    <string id=\"" + key + "\">\n";
        // kCodes also holds "sk", which is not in LocalizationManager's language list, so each
        // entry carries one element that the game's list does not ask for.
        for (const char* code : kCodes) {
            body += std::string("      <") + code + ">" + Lower(key) + " " + code + "</" + code + ">\n";
        }
        body += "    </string>\n";
    }
    return body;
}

class TextManagerTest : public localization_test::TextResourceTest {
protected:
    // The base SetUp has to run first: it creates the temporary folder and points the content root
    // at it, and writing the resource does not create folders.
    void SetUp() override {
        TextResourceTest::SetUp();
        WriteResource(EveryKeyInEveryLanguage());
    }
};

// A language index is a position in TextManager::languages, whose order differs from that of
// LocalizationManager::languages. Index 2 is "English" in the first, but "es" in the second, so an
// index must go through the display name to reach its code.
TEST_F(TextManagerTest, LanguageListPairsDisplayNamesWithCodes) {
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"ChineseS", "chn"}, {"ChineseT", "chns"}, {"English", "en"},    {"German", "de"},  {"Spanish", "es"},
        {"French", "fr"},    {"Italian", "it"},    {"Portuguese", "pt"}, {"Russian", "ru"},
    };
    ASSERT_EQ(TextManager::languages.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(TextManager::languages[i], expected[i].first) << "index " << i;
        EXPECT_EQ(LocalizationManager::i().displayLanguages.at(expected[i].first), expected[i].second);
    }
    // The loop proves that the nine expected pairs are present; the size rules out additional
    // ones.
    EXPECT_EQ(LocalizationManager::i().displayLanguages.size(), 9u);
    EXPECT_EQ(LocalizationManager::i().languages,
              (std::array<std::string, 9>{"en", "de", "es", "fr", "it", "pt", "ru", "chn", "chns"}));
    EXPECT_EQ(TextManager::coinSpriteTag, " <sprite=0>");
}

TEST_F(TextManagerTest, FirstStartIsSimplifiedChineseWhateverTheMachinesLocale) {
    for (const char* locale : {"de_AT.UTF-8", "en_GB", "ru_RU"}) {
        SCOPED_TRACE(locale);
        testing_support::ScopedEnv machine("LC_ALL", locale);
        // Starts from a value other than 0, so the 0 expected below must have been set by
        // InitLanguage and not left over from the fixture.
        TextManager::languageIdx = 5;
        TextManager::InitLanguage();
        EXPECT_EQ(TextManager::languageIdx, 0);
        EXPECT_EQ(TextManager::playText, "PLAY CHN");
        EXPECT_EQ(LocalizationManager::i()._currentLanguage, "chn");
        EXPECT_FALSE(store->HasKey("languageIdx")) << "nothing stored until the player chooses";
    }
}

TEST_F(TextManagerTest, StoredLanguageGovernsTheStartUpTexts) {
    // Index 3 is "German" in the display list, hence the DE texts.
    store->SetInt("languageIdx", 3);
    TextManager::InitLanguage();
    EXPECT_EQ(TextManager::languageIdx, 3);
    EXPECT_EQ(TextManager::playText, "PLAY DE");
    EXPECT_EQ(TextManager::upgradeNameTexts[0], "UPG_1 DE");
}

TEST_F(TextManagerTest, StoredLanguageOutsideTheListFallsBackToTheFirstAndIsLogged) {
    struct Case {
        const char* what;
        std::function<void(engine::Preferences&)> store;
    };
    // Valid indices run from 0 to 8, so 9 and -1 are the nearest values outside on either side.
    // The third case stores text under the same key, and it must end in the same fallback and
    // message as the numbers.
    const Case cases[] = {
        {"above", [](engine::Preferences& p) { p.SetInt("languageIdx", 9); }},
        {"below", [](engine::Preferences& p) { p.SetInt("languageIdx", -1); }},
        {"not a number", [](engine::Preferences& p) { p.SetString("languageIdx", "English"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.store(*store);
        // A new capture for each case, opened before InitLanguage, so a message from an earlier
        // case cannot satisfy the check of a later one.
        engine::LogCapture log;
        TextManager::InitLanguage();
        EXPECT_EQ(TextManager::languageIdx, 0);
        EXPECT_EQ(TextManager::playText, "PLAY CHN");
        EXPECT_TRUE(log.ContainsSubstring("is not a language index (0 to 8); using 0"));
    }
}

TEST_F(TextManagerTest, ChangeLanguageToEnglishFillsEveryFieldInCapitals) {
    // Loads Chinese first, since nothing is stored. A field that ChangeLanguage forgot to refill
    // would then still differ from the English text expected below.
    TextManager::InitLanguage();
    TextManager::ChangeLanguage(2);
    // The table holds the addresses of the static fields, and they are dereferenced in the loop
    // below, after the language change.
    const std::pair<const std::string*, const char*> fields[] = {
        {&TextManager::playText, "PLAY EN"},
        {&TextManager::mapText, "MAP EN"},
        {&TextManager::stageText, "STAGE EN"},
        {&TextManager::settingsText, "SETTINGS EN"},
        {&TextManager::quitText, "QUIT EN"},
        {&TextManager::quitQuestionText, "AREYOUSURE EN"},
        {&TextManager::yesText, "YES EN"},
        {&TextManager::noText, "NO EN"},
        {&TextManager::garageText, "GARAGE EN"},
        {&TextManager::rateUsText, "RATEUS EN"},
        {&TextManager::likeItText, "LIKEIT EN"},
        {&TextManager::giveUs5Text, "GIVEUS5 EN"},
        {&TextManager::introText, "INTRO EN"},
        {&TextManager::outroText, "OUTRO EN"},
        {&TextManager::nextText, "NEXT EN"},
        {&TextManager::holdText, "HOLD EN"},
        {&TextManager::endGameText, "ENDGAME EN"},
        {&TextManager::endgame2Text, "ENDGAME EN"},
        {&TextManager::endText, "END EN"},
        {&TextManager::nextinText, "NEXT_IN EN"},
        {&TextManager::dailyBonusNotificationText, "DAILYBONUSNOTIFICATION EN"},
        {&TextManager::dontMissTheChanceText, "DONTMISSTHECHANCE EN"},
        {&TextManager::dailyBonusText, "DAILYBONUS EN"},
        {&TextManager::collectText, "COLLECT EN"},
        {&TextManager::moreLevelsComingSoonText, "MORELEVELSCOMINGSOON EN"},
        {&TextManager::commingSoonText, "COMINGSOON EN"},
        {&TextManager::resetProgressText, "RESET_PROGRESS EN"},
        {&TextManager::resetConfirmText, "COMFIRM_RESET EN"},
        {&TextManager::turboWindow1Text, "TURBO_INSTR_1 EN"},
        {&TextManager::turboWindow2Text, "TURBO_INSTR_2 EN"},
        {&TextManager::turboWindow3Text, "TURBO_INSTR_3 EN"},
        {&TextManager::stageCompletedText, "STAGE_COMPLETED EN"},
        {&TextManager::distanceText, "RESULT_1 EN"},
        {&TextManager::zombiesHitsText, "RESULT_2 EN"},
        {&TextManager::averageSpeedText, "RESULT_3 EN"},
        {&TextManager::totalCoinsText, "RESULT_4 EN"},
        {&TextManager::adText, "VIEWADTORECEIVEREWARD EN"},
        {&TextManager::pauseText, "PAUSE EN"},
        {&TextManager::restartText, "RESTART EN"},
        {&TextManager::resumeText, "RESUME EN"},
        {&TextManager::outOfFuelText, "FAIL_1 EN"},
        {&TextManager::outOfTurboText, "FAIL_2 EN"},
        {&TextManager::tooSlowText, "FAIL_3 EN"},
    };
    for (const auto& [field, text] : fields) EXPECT_EQ(*field, text);
    // This word does not follow the language: it has no entry in the key table and stays the same
    // for each index.
    EXPECT_EQ(TextManager::maxText, "MAX");
    // ChangeLanguage loads texts but leaves languageIdx at the 0 set by InitLanguage, so code that
    // switches language must assign the index itself before saving it.
    EXPECT_EQ(TextManager::languageIdx, 0) << "the caller sets the index";
}

TEST_F(TextManagerTest, EveryLanguageIndexLoadsItsOwnTexts) {
    // Listed in the order of TextManager::languages. The generated texts end in the language code,
    // so index 7, "Portuguese", must yield "PAUSE PT".
    const char* suffix[] = {"CHN", "CHNS", "EN", "DE", "ES", "FR", "IT", "PT", "RU"};
    for (int i = 0; i < 9; ++i) {
        TextManager::ChangeLanguage(i);
        EXPECT_EQ(TextManager::pauseText, std::string("PAUSE ") + suffix[i]) << TextManager::languages[i];
        EXPECT_EQ(TextManager::maxText, "MAX");
    }
}

TEST_F(TextManagerTest, UpgradeNamesAndInfosAreComposedFromTheirNumber) {
    TextManager::ChangeLanguage(2);
    for (int i = 0; i < 8; ++i) {
        // Slots count from 0 and keys from 1: slot 0 holds the text of UPG_1 and slot 7 that of
        // UPG_8.
        EXPECT_EQ(TextManager::upgradeNameTexts[i], "UPG_" + std::to_string(i + 1) + " EN");
        EXPECT_EQ(TextManager::upgradeInfoTexts[i], "UPG_" + std::to_string(i + 1) + "_DESC EN");
    }
    using CarUpgrade = GameDataManager::CarUpgrade;
    // These pin which key number belongs to an upgrade: Armor reads UPG_3, Turbo UPG_1 and
    // Transmission UPG_8. None has no text and gives an empty string.
    EXPECT_EQ(TextManager::GetUpgradeName(CarUpgrade::Armor), "UPG_3 EN");
    EXPECT_EQ(TextManager::GetUpgradeName(CarUpgrade::Turbo), "UPG_1 EN");
    EXPECT_EQ(TextManager::GetUpgradeInfo(CarUpgrade::Transmission), "UPG_8_DESC EN");
    EXPECT_EQ(TextManager::GetUpgradeName(CarUpgrade::None), "");
    EXPECT_EQ(TextManager::GetUpgradeInfo(CarUpgrade::None), "");
}

// The range check has to hold for a direct call too, not just for an index read from the
// preferences.
TEST_F(TextManagerTest, ChangeLanguageOutsideTheListLoadsTheFirst) {
    engine::LogCapture log;
    TextManager::ChangeLanguage(42);
    EXPECT_EQ(TextManager::playText, "PLAY CHN");
    EXPECT_TRUE(log.Contains("Language 42 is not a language index (0 to 8); using 0"));
}

TEST_F(TextManagerTest, SaveLanguageIdxStoresTheCurrentIndex) {
    TextManager::languageIdx = 1;
    TextManager::SaveLanguageIdx();
    // The default of -1 tells a missing entry apart from the stored 1. InitLanguage then reads the
    // index back, and 1 is "ChineseT", code chns.
    EXPECT_EQ(store->GetInt("languageIdx", -1), 1);
    TextManager::InitLanguage();
    EXPECT_EQ(TextManager::playText, "PLAY CHNS");
}

TEST_F(TextManagerTest, MissingKeyOrMissingLanguageGivesEmptyText) {
    // Covers three kinds of gap for Russian: PLAY has no ru element, MAP has an empty one, and
    // PAUSE has no entry at all. Each gives empty text, with no fallback to English.
    WriteResource(
        "    <string id=\"PLAY\"><en>Play</en><chn>开始</chn></string>\n"
        "    <string id=\"MAP\"><en>Map</en><ru></ru></string>\n");
    TextManager::ChangeLanguage(8);  // Russian
    EXPECT_EQ(TextManager::playText, "") << "no ru element";
    EXPECT_EQ(TextManager::mapText, "") << "empty ru element";
    EXPECT_EQ(TextManager::pauseText, "") << "no such key";
    EXPECT_EQ(TextManager::GetText("NOT_A_KEY"), "");
    // Switching to English shows that the same resource does deliver texts, so the empty results
    // above come from the gaps.
    TextManager::ChangeLanguage(2);
    EXPECT_EQ(TextManager::playText, "PLAY");
}

// The capitals must be made by character, not by byte, since these letters take several bytes in
// UTF-8. The Russian sample includes ё, which lies outside the а to я run in Unicode and so has a
// different distance to its capital. Chinese has no case and must come through unchanged.
TEST_F(TextManagerTest, TextsOfEveryScriptAreShownInCapitals) {
    WriteResource(
        "    <string id=\"RESUME\"><en>Resume</en><de>Weiter über</de><fr>Reprendre l'étape</fr>"
        "<ru>Продолжить, ёж</ru><chn>继续</chn></string>\n");
    const std::pair<int, const char*> cases[] = {
        {2, "RESUME"}, {3, "WEITER ÜBER"}, {5, "REPRENDRE L'ÉTAPE"}, {8, "ПРОДОЛЖИТЬ, ЁЖ"}, {0, "继续"}};
    for (const auto& [language, text] : cases) {
        TextManager::ChangeLanguage(language);
        EXPECT_EQ(TextManager::resumeText, text);
    }
}

// Units keep their own letters ("км/ч" in capitals reads as another word); a language without its unit
// writes the English one rather than a bare number.
TEST_F(TextManagerTest, UnitsAreTakenAsWrittenAndFallBackToTheEnglishOnes) {
    // German lacks the metres element and has an empty speed element, so the two ways a unit can
    // be missing both lead to the English one. The other text fields stay empty in that situation.
    WriteResource(
        "    <string id=\"UNIT_METRES\"><en>m</en><ru>м</ru></string>\n"
        "    <string id=\"UNIT_KMH\"><en>km/h</en><ru>км/ч</ru><de></de></string>\n");
    TextManager::ChangeLanguage(8);  // Russian
    EXPECT_EQ(TextManager::metresUnitText, "м");
    EXPECT_EQ(TextManager::speedUnitText, "км/ч");
    TextManager::ChangeLanguage(3);  // German: no metres element, an empty speed one
    EXPECT_EQ(TextManager::metresUnitText, "m");
    EXPECT_EQ(TextManager::speedUnitText, "km/h");
}

TEST_F(TextManagerTest, UnreadableResourceLeavesEveryTextEmpty) {
    // The en element is never closed, so the parser must reject the whole document; the readable
    // part, "Play", must not reach a field.
    WriteFile("<stringresources><strings><string id=\"PLAY\"><en>Play</string>");
    engine::LogCapture log;
    TextManager::ChangeLanguage(2);
    EXPECT_EQ(TextManager::playText, "");
    EXPECT_EQ(TextManager::maxText, "MAX");
    EXPECT_TRUE(log.ContainsSubstring("localized_texts/text.xml: not a well-formed XML document"));
}

}  // namespace
}  // namespace game
