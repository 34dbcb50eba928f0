// Reading the text resource into per-language tables and looking texts up in the current language.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "localization/LocalizationManager.h"
#include "localization/TextResourceFixture.h"
#include "localization/XMLLocalizedStringContainer.h"

namespace game {
namespace {

// Writes small text resources, loads them through the manager and checks what GetText returns and
// what the per-language tables hold. A call to init takes a display name, picks the language code
// and fills the tables that GetText then reads. The later tests call the container's Parse
// directly, to check node order, encoding and refusal without the manager.
class LocalizationManagerTest : public localization_test::TextResourceTest {
protected:
    // One shared instance, so tables and language carry over from test to test. The tests here
    // call init before they look anything up.
    LocalizationManager& manager = LocalizationManager::i();
};

TEST_F(LocalizationManagerTest, BuildsATableForEachLanguageAndLooksUpTheCurrentOne) {
    WriteResource(
        "    <string id=\"PLAY\">\n"
        "      <en>Play</en><sk>Hrať</sk><es>Jugar</es><pt>Jogar</pt><it>Gioca</it><de>Spielen</de>\n"
        "      <fr>Jouer</fr><ru>Играть</ru><chn>开始</chn><chns>開始</chns>\n"
        "    </string>\n");
    manager.init("German");
    // The display name "German" is turned into the code "de", which is also the key of its table.
    EXPECT_EQ(manager._currentLanguage, "de");
    EXPECT_EQ(manager.GetText("PLAY"), "Spielen") << "as written; the text store upper-cases";
    // The entry has ten language elements, and leaving out sk gives nine tables.
    EXPECT_EQ(manager.localizedContent.size(), 9u) << "sk is read by no language";
    EXPECT_FALSE(manager.localizedContent.contains("sk"));
    // Tables are filled for the other languages too, not just for the one selected.
    EXPECT_EQ(manager.localizedContent.at("chns").at("PLAY"), "開始");
    EXPECT_EQ(manager.localizedContent.at("ru").at("PLAY"), "Играть");
    // An unknown key gives an empty text and no error.
    EXPECT_EQ(manager.GetText("MISSING"), "");
}

TEST_F(LocalizationManagerTest, UnknownDisplayNameSelectsEnglish) {
    WriteResource("    <string id=\"PLAY\"><en>Play</en><de>Spielen</de></string>\n");
    manager.init("Klingon");
    EXPECT_EQ(manager._currentLanguage, "en");
    EXPECT_EQ(manager.GetText("PLAY"), "Play");
}

TEST_F(LocalizationManagerTest, LanguagesAreMatchedByNameInAnyOrderAndOthersSkipped) {
    // The chn element comes first, xx is no known language, and the en inside note is not a direct
    // child, so it must not count as the entry's English text.
    WriteResource(
        "    <string "
        "id=\"MAP\"><chn>地图</chn><xx>nope</xx><en>Map</en><note><en>inner</en></note></string>\n");
    manager.init("English");
    EXPECT_EQ(manager.GetText("MAP"), "Map");
    // The display name "ChineseS" selects the code chn.
    manager.init("ChineseS");
    EXPECT_EQ(manager.GetText("MAP"), "地图");
    manager.init("Russian");
    EXPECT_EQ(manager.GetText("MAP"), "") << "no ru element: the key is there with no text";
    // GetText gives an empty text for an absent key as well, so the table itself is asked whether
    // the key is there.
    EXPECT_TRUE(manager.localizedContent.at("ru").contains("MAP"));
}

TEST_F(LocalizationManagerTest, EachInitRereadsTheResource) {
    WriteResource("    <string id=\"PLAY\"><en>Play</en></string>\n");
    manager.init("English");
    // The second init names the same language, so an unchanged language must not lead to the old
    // tables being kept.
    WriteResource("    <string id=\"PLAY\"><en>Go</en></string>\n");
    manager.init("English");
    EXPECT_EQ(manager.GetText("PLAY"), "Go");
}

TEST_F(LocalizationManagerTest, DuplicateIdKeepsTheFirstEntryAndIsLogged) {
    WriteResource(
        "    <string id=\"YES\"><en>Yes</en></string>\n"
        "    <string id=\"YES\"><en>Yep</en></string>\n");
    // Capturing has to begin before init, which is where the duplicate is reported.
    engine::LogCapture log;
    manager.init("English");
    EXPECT_EQ(manager.GetText("YES"), "Yes");
    // Counted exactly: the message appears once for the id, not once for each language table.
    EXPECT_EQ(
        log.Count(
            "localized_texts/text.xml: text id \"YES\" appears more than once; the first entry is used"),
        1);
}

TEST_F(LocalizationManagerTest, TextsAreTakenExactlyWithEntitiesDecoded) {
    WriteResource(
        "    <string id=\"A\"><en>Rock &amp; roll</en></string>\n"
        "    <string id=\"B\"><en> spaced </en></string>\n"
        "    <string id=\"C\"><en><![CDATA[<b>raw</b>]]></en></string>\n");
    manager.init("English");
    EXPECT_EQ(manager.GetText("A"), "Rock & roll");
    EXPECT_EQ(manager.GetText("B"), " spaced ");
    EXPECT_EQ(manager.GetText("C"), "<b>raw</b>");
}

TEST_F(LocalizationManagerTest, MissingResourceLeavesEmptyTablesAndIsLogged) {
    engine::LogCapture log;
    manager.init("English");  // nothing written
    EXPECT_EQ(manager.GetText("PLAY"), "");
    // The language is selected even when there is nothing to read.
    EXPECT_EQ(manager._currentLanguage, "en");
    EXPECT_TRUE(log.ContainsSubstring("localized_texts/text.xml"));
}

TEST(XMLLocalizedStringContainerTest, ReadsNodesInDocumentOrder) {
    const char* xml =
        "<stringresources><strings>"
        "<string id=\"B\"><en>b</en><fr>bé</fr></string>"
        "<string><en>no id</en></string>"
        "<string id=\"A\"><ru>а</ru><ru>second</ru></string>"
        "</strings></stringresources>";
    engine::LogCapture log;
    std::optional<XMLLocalizedStringContainer> c = XMLLocalizedStringContainer::Parse(xml, "text");
    ASSERT_TRUE(c.has_value());
    // Of three elements the one without an id is dropped. B stays before A, which shows that the
    // nodes are not sorted by id.
    ASSERT_EQ(c->xmlLocalizedStringNodes.size(), 2u);
    EXPECT_EQ(c->xmlLocalizedStringNodes[0].id, "B");
    EXPECT_EQ(c->xmlLocalizedStringNodes[0].fr, "bé");
    EXPECT_EQ(c->xmlLocalizedStringNodes[1].id, "A");
    EXPECT_EQ(c->xmlLocalizedStringNodes[1].ru, "а") << "a repeated language keeps its first text";
    EXPECT_TRUE(log.ContainsSubstring("text: a \"string\" element without an \"id\" is skipped"));
}

TEST(XMLLocalizedStringContainerTest, DeclaredEncodingIsHonoured) {
    // "é" as the single Latin-1 byte E9.
    const std::string xml =
        "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"
        "<stringresources><strings><string id=\"A\"><fr>\xE9t\xE9</fr></string>"
        "</strings></stringresources>";
    // The declaration must be obeyed here, because a lone E9 byte followed by "t" is not valid
    // UTF-8. The parsed text is expected in UTF-8, where "é" takes two bytes.
    std::optional<XMLLocalizedStringContainer> c = XMLLocalizedStringContainer::Parse(xml, "text");
    ASSERT_TRUE(c.has_value());
    ASSERT_EQ(c->xmlLocalizedStringNodes.size(), 1u);
    EXPECT_EQ(c->xmlLocalizedStringNodes[0].fr, "été");
}

TEST(XMLLocalizedStringContainerTest, DocumentsOfAnotherShapeAreRefused) {
    struct Case {
        const char* xml;
        const char* log;
    };
    // An unclosed document and an empty one count as malformed, while a well-formed one with
    // another root gets its own message.
    const Case cases[] = {
        {"<stringresources><strings>", "text: not a well-formed XML document"},
        {"<resources><strings/></resources>", "text: the root element is not \"stringresources\""},
        {"", "text: not a well-formed XML document"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xml);
        // Created anew for each case, so a message logged by an earlier case cannot satisfy a
        // later one.
        engine::LogCapture log;
        EXPECT_FALSE(XMLLocalizedStringContainer::Parse(c.xml, "text").has_value());
        EXPECT_TRUE(log.ContainsSubstring(c.log));
    }
}

}  // namespace
}  // namespace game
