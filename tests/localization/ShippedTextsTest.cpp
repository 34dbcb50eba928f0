// The shipped text resource against the key table: every key the game asks for has a text in every
// language of the list, and the resource reads cleanly.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "engine/content/ContentPath.h"
#include "engine/core/Log.h"
#include "localization/LString.h"
#include "localization/LocalizationManager.h"
#include "localization/XMLLocalizedStringContainer.h"

namespace game {
namespace {

// Checks the shipped text resource from two directions, with each pass reading and parsing the
// file afresh. The first starts from the game's keys and looks up an entry for each; the second
// starts from the entries, so it also covers ids that are not in the key table. Both take the
// languages from LocalizationManager. Markup is compared through Tags, which reduces a text to its
// sorted tags, and a last test runs that helper on fixed strings.
TEST(ShippedTextsTest, EveryKeyHasATextInEveryLanguage) {
    engine::LogCapture log(engine::LogLevel::Warning);
    std::optional<std::string> text = engine::ContentPath::ReadText("localized_texts/text.xml");
    ASSERT_TRUE(text.has_value());
    std::optional<XMLLocalizedStringContainer> resource =
        XMLLocalizedStringContainer::Parse(*text, "text.xml");
    ASSERT_TRUE(resource.has_value());

    // insert reports false in its second member when the id is already in the set, which is how a
    // repeated id shows up. The lookup below would stop at the first of two equal ids and not
    // notice the other.
    std::set<std::string> ids;
    for (const XMLLocalizedStringNode& node : resource->xmlLocalizedStringNodes) {
        EXPECT_TRUE(ids.insert(node.id).second) << "duplicate id " << node.id;
    }
    for (const std::string& key : LString::All()) {
        auto node =
            std::find_if(resource->xmlLocalizedStringNodes.begin(), resource->xmlLocalizedStringNodes.end(),
                         [&](const XMLLocalizedStringNode& n) { return n.id == key; });
        ASSERT_NE(node, resource->xmlLocalizedStringNodes.end()) << "no entry for " << key;
        for (const std::string& code : LocalizationManager::i().languages) {
            EXPECT_FALSE(node->Text(code)->empty()) << key << " has no " << code << " text";
        }
    }
    // The capture was opened before the file was read, so a warning logged while reading or
    // parsing also fails the test here.
    EXPECT_TRUE(log.Lines().empty());
}

// The rich-text tags of a text ("<sprite=0>", "<color=#ff0000>", "</color>"), sorted.
std::vector<std::string> Tags(const std::string& text) {
    // Matches an opening bracket, at least one character that is not a bracket, and a closing one.
    // It is static so that the pattern is compiled once, not for each text.
    static const std::regex tag("<[^<>]+>");
    std::vector<std::string> tags;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), tag); it != std::sregex_iterator(); ++it)
        tags.push_back(it->str());
    // Sorting lets a translation move its tags to suit its word order. Repeats are kept, so losing
    // one of two equal tags still makes the lists differ.
    std::sort(tags.begin(), tags.end());
    return tags;
}

TEST(ShippedTextsTest, EveryTextOfEveryLanguageIsThereAndKeepsTheEnglishMarkup) {
    std::optional<std::string> text = engine::ContentPath::ReadText("localized_texts/text.xml");
    ASSERT_TRUE(text.has_value());
    std::optional<XMLLocalizedStringContainer> resource =
        XMLLocalizedStringContainer::Parse(*text, "text.xml");
    ASSERT_TRUE(resource.has_value());
    ASSERT_FALSE(resource->xmlLocalizedStringNodes.empty());
    for (const XMLLocalizedStringNode& node : resource->xmlLocalizedStringNodes) {
        const std::string* english = node.Text("en");
        // Fatal, because the English text is dereferenced below as the reference for each
        // language.
        ASSERT_TRUE(english && !english->empty()) << node.id;
        for (const std::string& code : LocalizationManager::i().languages) {
            const std::string* t = node.Text(code);
            ASSERT_TRUE(t != nullptr) << node.id << " has no " << code << " element";
            EXPECT_FALSE(t->empty()) << node.id << " has no " << code << " text";
            // front() and back() are undefined on an empty string, so the space check runs only
            // when there is text; the emptiness itself has already been reported above.
            if (!t->empty()) {
                EXPECT_TRUE(t->front() != ' ' && t->back() != ' ')
                    << node.id << " in " << code << ": a space at an end";
            }
            EXPECT_EQ(Tags(*t), Tags(*english))
                << node.id << " in " << code << " lost or changed a tag: " << *t;
        }
    }
}

// No shipped text carries markup today: the check above must still see one that goes missing.
TEST(ShippedTextsTest, TheTagCheckSeesATagThatATranslationDropped) {
    EXPECT_EQ(Tags("Get 50 <sprite=0> now"), (std::vector<std::string>{"<sprite=0>"}));
    EXPECT_NE(Tags("Hol dir 50 jetzt"), Tags("Get 50 <sprite=0> now"));
    // Both sides reduce to "</color>" and "<color=#ff0000>", so the different words between the
    // tags do not matter.
    EXPECT_EQ(Tags("<color=#ff0000>Rot</color>"), Tags("<color=#ff0000>Red</color>"));
}

}  // namespace
}  // namespace game
