// The garage icon records: the shipped file reads with one record per car, and a broken file names the
// field that is wrong.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "menu/UpgradeSprites.h"

namespace {

using game::UpgradeSprites;
using CarUpgrade = game::GameDataManager::CarUpgrade;

// Feeds icon records as JSON text to the parser and checks either the set it returns or the error
// text it fills in. One test reads the shipped file from the source content folder; the others
// assemble small records from a car text and a list of defaults, so a broken case differs from a
// valid one in a single place. A shipped file that cannot be opened gives an empty text, which
// then fails at the parse check.
std::string ShippedText() {
    std::ifstream in(std::string(DFR_SOURCE_CONTENT_DIR) + "/" + UpgradeSprites::kFileName, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// A small valid set: one car whose Tire list has two icons, Fuel one, the rest empty.
std::string Car(const std::string& wheel = R"(["t0", "t1"])") {
    // Only the wheel list can be swapped, which is enough for the cases that need a bad list
    // inside an otherwise valid car.
    return R"({"turboSprites": [], "wheelSprites": )" + wheel +
           R"(, "armorSprites": [], "gunSprites": [], "fuelSprites": ["f"], "weightSprites": [],
              "engineSprites": [], "TransmissionSprites": []})";
}
// One entry per upgrade kind, with the position in the list as the kind's number.
const std::string kDefaults = R"(["d0", "d1", "d2", "d3", "d4", "d5", "d6", "d7"])";

TEST(UpgradeSpritesTest, ShippedFileHasEveryCarAndADefaultPerKind) {
    std::string error;
    auto set = UpgradeSprites::Parse(ShippedText(), UpgradeSprites::kFileName, error);
    ASSERT_TRUE(set) << error;
    EXPECT_EQ(set->upgradeSprites.size(), 8u);
    ASSERT_EQ(set->defaultSprites.size(), 8u);
    // The enum value is used directly as the index, so reordering the enum without the file would
    // show the wrong icons.
    EXPECT_EQ(set->defaultSprites[static_cast<int>(CarUpgrade::Engine)], "ui/upgrade_engine");
    // Tyres change picture with every level, so each car has an icon per Tire level.
    for (const UpgradeSprites& car : set->upgradeSprites) EXPECT_EQ(car.wheelSprites.size(), 4u);
}

TEST(UpgradeSpritesTest, ListsComeInUpgradeKindOrder) {
    std::string error;
    auto set = UpgradeSprites::Parse(
        R"({"upgradeSprites": [)" + Car() + R"(], "defaultSprites": )" + kDefaults + "}", "test.json", error);
    ASSERT_TRUE(set) << error;
    const UpgradeSprites& car = set->upgradeSprites[0];
    EXPECT_EQ(*car.Sprites(CarUpgrade::Tire), (std::vector<std::string>{"t0", "t1"}));
    EXPECT_EQ(*car.Sprites(CarUpgrade::Fuel), (std::vector<std::string>{"f"}));
    EXPECT_TRUE(car.Sprites(CarUpgrade::Transmission)->empty());
    // None has no list and gives null, while a kind whose list is empty in the file gives an empty
    // list. Callers have to tell the two apart.
    EXPECT_EQ(car.Sprites(CarUpgrade::None), nullptr);
    EXPECT_EQ(set->defaultSprites[7], "d7");
}

TEST(UpgradeSpritesTest, BrokenFilesNameTheField) {
    struct Case {
        std::string text;
        const char* expected;
    };
    // The wheel list may be shorter than the levels, as the two icons of the default car show, but
    // not longer: five icons exceed the four levels 0 to 3. Unknown fields are refused too, so a
    // misspelt name cannot pass silently.
    const Case cases[] = {
        {"{", "test.json: (file): not valid JSON"},
        {R"({"upgradeSprites": [)" + Car() + "]}", "test.json: defaultSprites: missing"},
        {R"({"upgradeSprites": [], "defaultSprites": )" + kDefaults + "}",
         "test.json: upgradeSprites: expected one"},
        {R"({"upgradeSprites": [)" + Car() + R"(], "defaultSprites": ["d0"]})",
         "test.json: defaultSprites: expected 8 entries"},
        {R"({"upgradeSprites": [)" + Car(R"(["a", "b", "c", "d", "e"])") + R"(], "defaultSprites": )" +
             kDefaults + "}",
         "test.json: upgradeSprites[0].wheelSprites: 5 icons for levels 0 to 3"},
        {R"({"upgradeSprites": [)" + Car(R"(["a", 3])") + R"(], "defaultSprites": )" + kDefaults + "}",
         "test.json: upgradeSprites[0].wheelSprites[1]: expected a non-empty text"},
        {R"({"upgradeSprites": [)" + Car() + R"(], "defaultSprites": )" + kDefaults +
             R"(, "tyreSprites": []})",
         "test.json: tyreSprites: unknown field"},
        {R"({"upgradeSprites": [{"turboSprites": []}], "defaultSprites": )" + kDefaults + "}",
         "test.json: upgradeSprites[0].wheelSprites: missing"},
    };
    for (const Case& c : cases) {
        // Fresh for each case, so a message from the case before cannot satisfy the check.
        std::string error;
        EXPECT_FALSE(UpgradeSprites::Parse(c.text, "test.json", error)) << c.text;
        // Looks for a part of the message, so the wording after the field name and the reason may
        // change freely.
        EXPECT_NE(error.find(c.expected), std::string::npos)
            << "got: " << error << "\nwanted: " << c.expected;
    }
}

}  // namespace
