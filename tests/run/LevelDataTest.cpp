// Level records: the shipped ones read, skins are drawn from the kind's list (0 for an empty list or an
// unknown kind), crate looks from the allowed ones, and a broken record names file and field.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "engine/core/Random.h"
#include "engine/render/SpriteLibrary.h"
#include "run/LevelData.h"
#include "support/EngineTest.h"

namespace {

using game::LevelData;
using Json = nlohmann::json;

// The record the Parse tests start from. Skins 0, 2 and 5 have gaps, so a skin can't pass for its
// place in the list, and levelCrateIds leaves out crate 0. The tests repeat these numbers, so
// change both together.
const char* kRecord = R"({
  "levelID": 4,
  "look": {"name": "city ruins", "skyColor": "#7f86a8", "terrainFill": "terrain/level4_fill",
           "terrainEdge": "terrain/level4_edge"},
  "groundParticlesGradient": {"colorKeys": [[0, "#a49c92"], [1, "#6e675f"]], "alphaKeys": [[0, 1], [1, 0.5]]},
  "backgroundSprites": ["backgrounds/level4_panel2", "backgrounds/level4_panel1"],
  "smallZombieSkins": [0, 2, 5],
  "bigZombieSkins": [3],
  "bigRunningZombieSkins": [],
  "bossZombieSkins": [1, 2],
  "enableSnow": false,
  "obstacleSprites": {"levelID": 4, "crateSprites": ["obstacles/crate0_light", "obstacles/crate1_wooden",
                      "obstacles/crate2_reinforced"], "levelCrateIds": [1, 2]}
})";

// EXPECT, not ASSERT, because a function that returns a value can't hold a fatal gtest assertion.
// A record that fails to parse fails the test but yields a default LevelData, so the caller goes
// on without dereferencing an empty result.
LevelData Read(const std::string& text) {
    std::string error;
    auto d = LevelData::Parse(text, "records/levels/level4.json", error);
    EXPECT_TRUE(d) << error;
    return d ? *d : LevelData{};
}

TEST(LevelDataTest, ReadsARecord) {
    const LevelData d = Read(kRecord);
    EXPECT_EQ(d.levelID, 4);
    EXPECT_EQ(d.look.terrainEdge, "terrain/level4_edge");
    EXPECT_EQ(d.look.skyColor, engine::Color::FromHex(0x7f86a8));
    EXPECT_EQ(d.backgroundSprites.size(), 2u);
    EXPECT_FALSE(d.enableSnow);
    // At time 1 both gradients sit on their last key, so nothing is blended: the alpha is 0.5 and
    // the red of #6e675f is 0x6e, 110 of 255 or about 0.43.
    const engine::Color dust = d.groundParticlesGradient.Evaluate(1.0f);
    EXPECT_FLOAT_EQ(dust.a, 0.5f);
    EXPECT_FLOAT_EQ(dust.r, 0x6e / 255.0f);
    EXPECT_EQ(d.obstacleSprites.levelCrateIds, (std::vector<int>{1, 2}));
}

TEST(LevelDataTest, SkinsComeFromTheKindsList) {
    const LevelData d = Read(kRecord);
    // A fixed seed keeps the draws the same from run to run. 200 draws from three skins would miss
    // one with a chance of about 3 × (2/3)^200, so the sets below can demand the full list.
    engine::Random::Seed(7);
    std::set<int> small, boss;
    for (int i = 0; i < 200; ++i) {
        // The argument is the zombie kind: 0 small, 1 big, 2 big running, 3 boss. Kind 1 has the
        // one-entry list [3], so each draw gives 3, the skin itself and not its index 0.
        small.insert(d.GetZombieSkinID(0));
        boss.insert(d.GetZombieSkinID(3));
        EXPECT_EQ(d.GetZombieSkinID(1), 3);
    }
    EXPECT_EQ(small, (std::set<int>{0, 2, 5})) << "every listed skin turns up, nothing else";
    EXPECT_EQ(boss, (std::set<int>{1, 2}));
}

TEST(LevelDataTest, EmptyListOrUnknownKindGivesSkinZero) {
    const LevelData d = Read(kRecord);
    EXPECT_EQ(d.GetZombieSkinID(2), 0) << "the running zombie's list is empty";
    EXPECT_EQ(d.GetZombieSkinID(4), 0);
    EXPECT_EQ(d.GetZombieSkinID(-1), 0);
}

TEST(LevelDataTest, CrateLooksComeFromTheAllowedOnes) {
    const LevelData d = Read(kRecord);
    engine::Random::Seed(3);
    std::set<int> seen;
    // The result is an index into crateSprites drawn from levelCrateIds [1, 2]; index 0, the light
    // crate, must not turn up although its sprite is listed.
    for (int i = 0; i < 100; ++i) seen.insert(d.obstacleSprites.GetCrateIdxByLevelID());
    EXPECT_EQ(seen, (std::set<int>{1, 2}));
}

class LevelDataSpriteTest : public testing_support::EngineTest {};

TEST_F(LevelDataSpriteTest, CrateSpriteByIndexAndNoneOutOfRange) {
    const LevelData d = Read(kRecord);
    const engine::Sprite* wooden = d.obstacleSprites.GetCrateSprite(1);
    ASSERT_NE(wooden, nullptr);
    EXPECT_EQ(wooden->name, "obstacles/crate1_wooden");
    EXPECT_EQ(d.obstacleSprites.GetCrateSprite(3), nullptr);
    EXPECT_EQ(d.obstacleSprites.GetCrateSprite(-1), nullptr);
}

TEST_F(LevelDataSpriteTest, EveryShippedRecordReadsAndItsPicturesExist) {
    // Names found in the art folder; asking for each sprite would rasterise every picture.
    const std::vector<std::string> names = engine::SpriteLibrary::Current().Names();
    const std::set<std::string> art(names.begin(), names.end());
    for (int level = 0; level <= 8; ++level) {
        auto d = LevelData::Load(LevelData::FileFor(level));
        // Fatal, since d is dereferenced from here on; an unreadable record also ends the test
        // before the later levels are looked at.
        ASSERT_TRUE(d) << LevelData::FileFor(level);
        EXPECT_EQ(d->levelID, level);
        EXPECT_EQ(d->enableSnow, level == 5) << "only the snow level snows";
        EXPECT_EQ(d->backgroundSprites.size(), 2u) << "a repeating picture and the landmark";
        std::vector<std::string> pictures = d->backgroundSprites;
        pictures.insert(pictures.end(), {d->look.terrainFill, d->look.terrainEdge});
        pictures.insert(pictures.end(), d->obstacleSprites.crateSprites.begin(),
                        d->obstacleSprites.crateSprites.end());
        for (const std::string& p : pictures) EXPECT_TRUE(art.contains(p)) << level << ": " << p;
        EXPECT_FALSE(d->smallZombieSkins.empty()) << "small zombies appear everywhere";
    }
    std::set<std::string> fills, landmarks;
    // From 1, so level 0 is left out of the comparison. A set drops duplicates: two levels sharing
    // a terrain fill would leave 7 entries instead of 8.
    for (int level = 1; level <= 8; ++level) {
        fills.insert(LevelData::Shipped(level).look.terrainFill);
        landmarks.insert(LevelData::Shipped(level).backgroundSprites[1]);
    }
    EXPECT_EQ(fills.size(), 8u) << "every level has a look of its own";
    EXPECT_EQ(landmarks.size(), 8u);
}

// One way to spoil kRecord. name becomes part of the test's name, so it must be unique and made of
// letters, digits or underscores; change is a plain function pointer, so its lambda can't capture.
struct BadRecord {
    const char* name;
    void (*change)(Json&);
    const char* error;
};

class LevelDataErrorTest : public ::testing::TestWithParam<BadRecord> {};

TEST_P(LevelDataErrorTest, NamesTheField) {
    Json j = Json::parse(kRecord);
    GetParam().change(j);
    std::string error;
    EXPECT_FALSE(LevelData::Parse(j.dump(), "records/levels/level4.json", error));
    EXPECT_EQ(error, std::string("records/levels/level4.json: ") + GetParam().error);
}

// CrateBeyondTheSprites shows a derived limit: with three crateSprites the ids may run from 0 to
// 2, so 3 is refused, and adding a sprite to kRecord would change that message. ThreePictures
// expects the count to be reported, not the made-up picture "x".
INSTANTIATE_TEST_SUITE_P(
    Fields, LevelDataErrorTest,
    ::testing::Values(
        BadRecord{"ThreePictures", [](Json& j) { j["backgroundSprites"].push_back("x"); },
                  "backgroundSprites: expected 1 or 2 pictures, found 3"},
        BadRecord{"NoPicture", [](Json& j) { j["backgroundSprites"] = Json::array(); },
                  "backgroundSprites: expected 1 or 2 pictures, found 0"},
        BadRecord{"BadColour", [](Json& j) { j["look"]["skyColor"] = "blue"; },
                  "look.skyColor: \"blue\" is not a colour \"#rrggbb\" or \"#rrggbbaa\""},
        BadRecord{"NegativeSkin", [](Json& j) { j["bigZombieSkins"][0] = -1; },
                  "bigZombieSkins[0]: -1 is out of range (0 to 63)"},
        BadRecord{"CrateBeyondTheSprites", [](Json& j) { j["obstacleSprites"]["levelCrateIds"][1] = 3; },
                  "obstacleSprites.levelCrateIds[1]: 3 is out of range (0 to 2)"},
        BadRecord{"SnowNotABool", [](Json& j) { j["enableSnow"] = 1; }, "enableSnow: expected true or false"},
        BadRecord{"GradientKeyShape",
                  [](Json& j) { j["groundParticlesGradient"]["colorKeys"][0] = "#ffffff"; },
                  "groundParticlesGradient.colorKeys[0]: expected [time, \"#rrggbb\"]"}),
    [](const ::testing::TestParamInfo<BadRecord>& info) { return std::string(info.param.name); });

}  // namespace
