// The shipped text resource against the key table: every key the game asks for has a text in every
// language of the list, and the resource reads cleanly.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>

#include "engine/content/ContentPath.h"
#include "engine/core/Log.h"
#include "localization/LString.h"
#include "localization/LocalizationManager.h"
#include "localization/XMLLocalizedStringContainer.h"

namespace game {
namespace {

TEST(ShippedTextsTest, EveryKeyHasATextInEveryLanguage) {
    engine::LogCapture log(engine::LogLevel::Warning);
    std::optional<std::string> text = engine::ContentPath::ReadText("localized_texts/text.xml");
    ASSERT_TRUE(text.has_value());
    std::optional<XMLLocalizedStringContainer> resource =
        XMLLocalizedStringContainer::Parse(*text, "text.xml");
    ASSERT_TRUE(resource.has_value());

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
    EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
}  // namespace game
