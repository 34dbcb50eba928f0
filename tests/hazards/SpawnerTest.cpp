// Spawner groups: the car (or its spawner sensor) sets a group off once; each placeholder is replaced by
// an obstacle from the pool its kind names (planks by the digits of the name, crates by the level's
// kinds or the spawner's own), at the placeholder's place; a pool that hands out nothing leaves the
// placeholder where it is with one warning for the group. Groups built from level files stand on the
// ground.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "hazards/HazardTestSupport.h"
#include "hazards/Obstacle.h"
#include "hazards/ObstacleId.h"
#include "hazards/ObstacleSpawner.h"
#include "run/LevelBuildContext.h"
#include "run/LevelFile.h"
#include "run/LevelObjectPooler.h"
#include "run/LevelPrefabs.h"
#include "run/ObjectPooler.h"

namespace {

using Kind = game::GameDataManager::Obstacle;
using engine::Vec2;

// Gives each test a LevelObjectPooler with one pool per crate kind and per plank size, two copies
// in each, beside level data that allows a single crate kind. Tests build a group, set it off by a
// real car, a direct OnTriggerEnter or GenerateObstacles, then judge the result by which pools
// have active copies and which placeholders are still active.
class SpawnerTest : public hazard_test::HazardTest {
protected:
    void SetUp() override {
        HazardTest::SetUp();
        auto& root = scene->CreateObject("LevelObjectPooler");
        pools = &root.AddComponent<game::LevelObjectPooler>();
        for (int kind = 0; kind < game::ObstacleRecord::kCrateKinds; ++kind) {
            pools->crateOPs.emplace_back(Pool(root, game::HazardPrefabs::CratePrefab(kind)));
        }
        // Sizes count from 1 but the list from 0, so the plank of size n sits at index n − 1: size
        // 3 is woodPlankOPs[2]. Crate kinds count from 0 and are their own index.
        for (int size = 1; size <= game::ObstacleRecord::kPlankSizes; ++size) {
            pools->woodPlankOPs.emplace_back(Pool(root, game::HazardPrefabs::WoodPlankPrefab(size)));
        }
        levelData.obstacleSprites.crateSprites = {"obstacles/crate0_light", "obstacles/crate1_wooden",
                                                  "obstacles/crate2_reinforced", "obstacles/crate3_metal"};
        // With one kind allowed there is nothing left to choose, so tests can expect a
        // level-driven crate in crateOPs[2] and nowhere else.
        levelData.obstacleSprites.levelCrateIds = {2};
    }
    game::ObjectPooler& Pool(engine::SceneObject& root, engine::Prefab prefab, int copies = 2) {
        auto& o = scene->CreateObject("Pool", &root.transform());
        auto& pool = o.AddComponent<game::ObjectPooler>();
        // The template has to be set before Fill, which makes the copies from it.
        pool.pooledObject = std::move(prefab);
        pool.Fill(copies);
        return pool;
    }
    // A group under one parent: placeholders named as given, then the spawner with its trigger at x −10.
    game::ObstacleSpawner& Group(const std::vector<std::pair<std::string, Kind>>& holders) {
        auto& group = scene->CreateObject("Group");
        for (size_t i = 0; i < holders.size(); ++i) {
            auto& h = scene->CreateObject(holders[i].first, &group.transform());
            // Placeholders stand 4 units apart: x 0, 4, 8 and so on.
            h.transform().SetPosition({4.0f * static_cast<float>(i), 1.5f, 0.0f});
            // A small tilt that an obstacle would not have by itself, so a test can tell that it
            // took over the placeholder's rotation.
            h.transform().SetRotation(5.0f);
            h.AddComponent<game::ObstacleId>().obstacle = holders[i].second;
        }
        auto& s = scene->CreateObject("Spawner", &group.transform());
        s.transform().SetPosition({-10.0f, 2.0f, 0.0f});
        auto& trigger = s.AddComponent<engine::BoxCollider>();
        trigger.SetSize({1.0f, 10.0f});
        trigger.SetTrigger(true);
        auto& spawner = s.AddComponent<game::ObstacleSpawner>();
        spawner.obstacleSprites = &levelData.obstacleSprites;
        // Comes after every placeholder has its ObstacleId, as the spawner gathers them here. The
        // tests rely on spawner.obstacles keeping the order of `holders`.
        spawner.AddObstacles();
        return spawner;
    }
    // A copy is active while it is handed out, so this counts the copies in use. Empty references
    // are passed over.
    static int ActiveIn(const game::ObjectPooler& pool) {
        int n = 0;
        for (const auto& o : pool.pooledObjects) n += o && o->activeSelf();
        return n;
    }
    // A collider that matters only for its layer. Tests hand it straight to OnTriggerEnter, so no
    // physics step or overlap is needed.
    engine::Collider& Sensor(int layer) {
        auto& o = scene->CreateObject("Sensor");
        o.layer = layer;
        return o.AddComponent<engine::BoxCollider>();
    }

    game::LevelObjectPooler* pools = nullptr;  // not owning
};

struct PlankCase {
    const char* name;
    int pool;  // −1: none fits
};
class PlankNameTest : public SpawnerTest, public ::testing::WithParamInterface<PlankCase> {};

TEST_P(PlankNameTest, APlanksSizeIsTheFirstNumberInItsName) {
    engine::LogCapture log(engine::LogLevel::Warning);
    game::ObstacleSpawner& spawner = Group({{GetParam().name, Kind::WoodPlank}});
    spawner.GenerateObstacles();
    // Every pool is checked, not just the expected one, so a plank taken from a wrong size fails
    // too. With pool −1 no index matches and all of them must stay unused.
    for (int i = 0; i < game::ObstacleRecord::kPlankSizes; ++i) {
        EXPECT_EQ(ActiveIn(*pools->woodPlankOPs[static_cast<size_t>(i)]), i == GetParam().pool ? 1 : 0)
            << "pool " << i;
    }
    // A name that fits no pool keeps its placeholder active and logs one warning; a name that fits
    // hides the placeholder and logs nothing.
    EXPECT_EQ(spawner.obstacles[0]->gameObject().activeSelf(), GetParam().pool < 0);
    EXPECT_EQ(log.Lines().size(), GetParam().pool < 0 ? 1u : 0u);
}

// The whole first run of digits counts: "P2x7" is size 2, index 1, and the 7 is ignored, while
// "WoodPlank12" is 12 and not 1, so nothing fits. Zero fits nothing either, since sizes start at
// 1.
INSTANTIATE_TEST_SUITE_P(Names, PlankNameTest,
                         ::testing::Values(PlankCase{"WoodPlank3", 2}, PlankCase{"plank 1", 0},
                                           PlankCase{"P2x7", 1}, PlankCase{"WoodPlank (3)", 2},
                                           PlankCase{"WoodPlank12", -1}, PlankCase{"WoodPlank", -1},
                                           PlankCase{"WoodPlank0", -1}));

TEST_F(SpawnerTest, TheCarSetsAGroupOffOnceAndItsObstaclesTakeThePlaceholdersPlaces) {
    game::ObstacleSpawner& spawner = Group({{"Crate", Kind::Crate}, {"WoodPlank2", Kind::WoodPlank}});
    EXPECT_EQ(spawner.ObstaclesCount(), 2);
    Frames(2);
    MakeCar({-20.0f, 2.0f}, {12.0f, 0.0f});
    // Ends as soon as the spawner switches itself off, so the crate is looked at before it has had
    // long to move. The car has 10 units to cover at 12 units/s, under a second; 120 frames is
    // only the limit.
    for (int i = 0; i < 120 && spawner.gameObject().activeSelf(); ++i) Frames(1);
    EXPECT_TRUE(spawner.isTriggered);
    EXPECT_FALSE(spawner.gameObject().activeSelf());
    // The level allows crate kind 2 only.
    ASSERT_EQ(ActiveIn(*pools->crateOPs[2]), 1);
    EXPECT_EQ(ActiveIn(*pools->woodPlankOPs[1]), 1);
    for (const auto& holder : spawner.obstacles) EXPECT_FALSE(holder->gameObject().activeSelf());
    engine::SceneObject* crate = nullptr;
    for (const auto& o : pools->crateOPs[2]->pooledObjects) {
        if (o->activeSelf()) crate = o.Get();
    }
    ASSERT_NE(crate, nullptr);
    EXPECT_NEAR(crate->transform().Rotation(), 5.0f, 0.5f);

    // Touched again, or generated again by hand after a spawner was set off: never a second batch.
    spawner.gameObject().SetActive(true);
    spawner.OnTriggerEnter(Sensor(game::ObstacleSpawner::kCarLayer));
    EXPECT_EQ(ActiveIn(*pools->crateOPs[2]), 1);
    EXPECT_EQ(ActiveIn(*pools->woodPlankOPs[1]), 1);
}

TEST_F(SpawnerTest, OnlyTheCarAndItsSpawnerSensorSetAGroupOff) {
    game::ObstacleSpawner& spawner = Group({{"Crate", Kind::Crate}});
    // All the touches go to the same spawner, so a single layer let through would leave
    // isTriggered set. The refused touches must not use the group up either: the sensor below
    // still sets it off.
    for (int layer : {0, 9, 11, 17, 21, 26}) spawner.OnTriggerEnter(Sensor(layer));
    EXPECT_FALSE(spawner.isTriggered);
    EXPECT_EQ(ActiveIn(*pools->crateOPs[2]), 0);
    spawner.OnTriggerEnter(Sensor(game::ObstacleSpawner::kSpawnerTriggerLayer));
    EXPECT_TRUE(spawner.isTriggered);
    EXPECT_EQ(ActiveIn(*pools->crateOPs[2]), 1);
}

TEST_F(SpawnerTest, CrateKindsComeFromTheSpawnerWhenNotFromTheLevel) {
    game::ObstacleSpawner& spawner = Group({{"A", Kind::Crate}, {"B", Kind::Crate}, {"C", Kind::Crate}});
    spawner.generateByLevel = false;
    spawner.createIdxs = {3, 0};
    spawner.GenerateObstacles();
    // Only the sum is fixed, as either listed kind may be picked for each placeholder. If all
    // three get the same kind, its pool of two has to grow. Kind 2, the level's own, must stay
    // unused.
    EXPECT_EQ(ActiveIn(*pools->crateOPs[0]) + ActiveIn(*pools->crateOPs[3]), 3);
    EXPECT_EQ(ActiveIn(*pools->crateOPs[1]) + ActiveIn(*pools->crateOPs[2]), 0);
}

TEST_F(SpawnerTest, AnExhaustedPoolLeavesItsPlaceholdersWithOneWarningPerGroup) {
    pools->crateOPs[2]->canGrow = false;  // two copies, both taken below
    game::ObstacleSpawner& first = Group({{"A", Kind::Crate}, {"B", Kind::Crate}});
    first.GenerateObstacles();
    // Opened after the first group has emptied the pool, so only the second group's warnings are
    // counted.
    engine::LogCapture log(engine::LogLevel::Warning);
    game::ObstacleSpawner& second =
        Group({{"C", Kind::Crate}, {"WoodPlank1", Kind::WoodPlank}, {"D", Kind::Crate}});
    // The plank stands between two crates that cannot be had: a miss must not stop the
    // placeholders after it, and the two misses together give one warning.
    second.GenerateObstacles();
    EXPECT_TRUE(second.obstacles[0]->gameObject().activeSelf());
    EXPECT_FALSE(second.obstacles[1]->gameObject().activeSelf()) << "the plank pool still had one";
    EXPECT_TRUE(second.obstacles[2]->gameObject().activeSelf());
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.ContainsSubstring("handed out nothing"));
}

TEST_F(SpawnerTest, ALevelFilesGroupStandsOnTheGroundWithItsTriggerBefore) {
    // The registry is static, so it is emptied first to keep the test independent of what was
    // registered before.
    game::LevelPrefabs::Clear();
    game::HazardPrefabs::Register();
    const game::LevelPrefabs::ObjectBuilder* build = game::LevelPrefabs::FindObject("obstacleSpawner");
    ASSERT_NE(build, nullptr);
    game::LevelFile::Object entry;
    entry.kind = "obstacleSpawner";
    entry.position = {30.0f, 0.0f};
    // Each "x" is an offset from the entry's position: 30 + 3 puts the plank at 33.
    // "triggerBefore" is measured back from the entry, 30 − 18 = 12, and "plank": 3 becomes the
    // name WoodPlank3, hence pool index 2.
    entry.settings = nlohmann::json::parse(R"({"placeholders": [{"obstacle": "crate", "x": 0},
        {"obstacle": "plank", "x": 3, "plank": 3}], "triggerBefore": 18})");
    game::LevelBuildContext parts;
    parts.levelData = &levelData;
    Frames(1);  // the ground is in the world
    (*build)(*scene, entry, parts);
    auto* spawnerObject = scene->Find("ObstacleSpawner");
    ASSERT_NE(spawnerObject, nullptr);
    auto& spawner = *spawnerObject->GetComponent<game::ObstacleSpawner>();
    EXPECT_NEAR(spawnerObject->transform().Position().x, 12.0f, 1e-4f);
    ASSERT_EQ(spawner.ObstaclesCount(), 2);
    EXPECT_EQ(spawner.obstacles[1]->gameObject().name, "WoodPlank3");
    EXPECT_NEAR(spawner.obstacles[1]->transform().Position().x, 33.0f, 1e-4f);
    // Half the plank's height, 0.13, plus a settling gap of 0.02 above ground at y 0. After the 60
    // frames below the gap has closed and 0.13 is left.
    EXPECT_NEAR(spawner.obstacles[1]->transform().Position().y, 0.13f + 0.02f, 0.01f);
    EXPECT_NE(spawner.obstacles[0]->obstacleSprite->sprite, nullptr) << "a crate picture of an allowed kind";
    spawner.GenerateObstacles();
    EXPECT_EQ(ActiveIn(*pools->woodPlankOPs[2]), 1);
    Frames(60);
    for (const auto& o : pools->woodPlankOPs[2]->pooledObjects) {
        if (!o->activeSelf()) continue;
        EXPECT_FALSE(o->GetComponent<game::Obstacle>()->isDestroyed) << "settles without breaking";
        EXPECT_NEAR(o->transform().Position().y, 0.13f, 0.05f) << "rests on the ground";
    }
    game::LevelPrefabs::Clear();
}

TEST_F(SpawnerTest, ALevelsGroupFollowsTheLevelsGroundLineOnASlope) {
    game::LevelPrefabs::Clear();
    game::HazardPrefabs::Register();
    game::LevelFile::Object entry;
    entry.kind = "obstacleSpawner";
    // The entry lies on the slope, where the ground at x 50 is 5 high. The plank 10 further on
    // needs the ground's height at x 60, which is 6, not the entry's own y.
    entry.position = {50.0f, 5.0f};
    entry.settings =
        nlohmann::json::parse(R"({"placeholders": [{"obstacle": "plank", "x": 10, "plank": 1}]})");
    game::LevelBuildContext parts;
    parts.levelData = &levelData;
    // The level being built: its ground rises 1 in 10 and is not in the physics world yet.
    parts.level.chunks.push_back({9, {{0.0f, 0.0f}, {200.0f, 20.0f}}});
    (*game::LevelPrefabs::FindObject("obstacleSpawner"))(*scene, entry, parts);
    auto& spawner = *scene->Find("ObstacleSpawner")->GetComponent<game::ObstacleSpawner>();
    const engine::Transform& holder = spawner.obstacles[0]->transform();
    const float tilt = std::atan(0.1f) * engine::kRad2Deg;
    EXPECT_NEAR(holder.Rotation(), tilt, 0.01f);
    // Half the plank's height (and the settling gap) out from the ground along its normal.
    const Vec2 normal = Vec2{-0.1f, 1.0f}.Normalized();
    // The normal is about (−0.0995, 0.995), so 0.15 along it gives roughly (59.985, 6.149).
    // Lifting the plank straight up would leave x at 60, which the 0.001 tolerance rejects.
    const Vec2 expected = Vec2{60.0f, 6.0f} + normal * (0.13f + 0.02f);
    EXPECT_NEAR(holder.Position().x, expected.x, 1e-3f);
    EXPECT_NEAR(holder.Position().y, expected.y, 1e-3f);
    game::LevelPrefabs::Clear();
}

}  // namespace
