// A stretch of road as a level file lays it out, driven through: zombies and a spawner group built by
// the level builder's registered kinds, pools filled from the registered templates as a level fills
// them, and the car ploughing through at a steady 14 units/s with the camera following. What a player
// sees afterwards: every zombie hit and paid once, the group generated out of sight as the car came
// near, the obstacles broken, their pieces gone and the obstacles back whole in their pools.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/physics/PolygonCollider.h"
#include "hazards/HazardTestSupport.h"
#include "hazards/Obstacle.h"
#include "hazards/ObstacleSpawner.h"
#include "run/LevelBuildContext.h"
#include "run/LevelFile.h"
#include "run/LevelObjectPooler.h"
#include "run/LevelPrefabs.h"
#include "run/ObjectPooler.h"

namespace {

class StretchScenarioTest : public hazard_test::HazardTest {
protected:
    void SetUp() override {
        HazardTest::SetUp();
        game::LevelPrefabs::Clear();
        game::HazardPrefabs::Register();
        levelData.obstacleSprites.crateSprites = {"obstacles/crate0_light", "obstacles/crate1_wooden",
                                                  "obstacles/crate2_reinforced", "obstacles/crate3_metal"};
        levelData.obstacleSprites.levelCrateIds = {0, 1};
        levelData.smallZombieSkins = {0, 1, 4};
        parts.levelData = &levelData;
        parts.level.name = "lvl_1_1";
        auto& root = scene->CreateObject("LevelObjectPooler");
        pools = &root.AddComponent<game::LevelObjectPooler>();
        Fill(root, "CratePool", game::LevelPrefabs::Crates(), pools->crateOPs);
        Fill(root, "WoodPlankPool", game::LevelPrefabs::WoodPlanks(), pools->woodPlankOPs);
    }
    void TearDown() override {
        game::LevelPrefabs::Clear();
        HazardTest::TearDown();
    }
    void Fill(engine::SceneObject& root, const char* name, const std::vector<engine::Prefab>& prefabs,
              std::vector<engine::Ref<game::ObjectPooler>>& out) {
        for (size_t i = 0; i < prefabs.size(); ++i) {
            auto& o = scene->CreateObject(fmt::format("{}{}", name, i), &root.transform());
            auto& pool = o.AddComponent<game::ObjectPooler>();
            pool.canGrow = true;
            pool.pooledObject = prefabs[i];
            pool.Fill(game::LevelPrefabs::PoolSize());
            out.emplace_back(pool);
        }
    }
    void Place(const char* kind, float x, const char* settings) {
        game::LevelFile::Object entry;
        entry.kind = kind;
        entry.position = {x, kGroundY};
        entry.settings = nlohmann::json::parse(settings);
        (*game::LevelPrefabs::FindObject(kind))(*scene, entry, parts);
    }
    std::vector<game::Obstacle*> ObstaclesOut() const {
        std::vector<game::Obstacle*> out;
        for (const auto* list : {&pools->crateOPs, &pools->woodPlankOPs}) {
            for (const auto& pool : *list) {
                for (const auto& o : pool->pooledObjects) {
                    if (auto* obstacle = o->GetComponent<game::Obstacle>();
                        obstacle && obstacle->isDestroyed) {
                        out.push_back(obstacle);
                    }
                }
            }
        }
        return out;
    }

    game::LevelBuildContext parts;
    game::LevelObjectPooler* pools = nullptr;  // not owning
};

TEST_F(StretchScenarioTest, DrivingThroughPaysEachZombieOnceAndLeavesThePoolsWhole) {
    Place("smallZombie", 40.0f, R"({"animation": "walk", "walkSpeed": 1.0, "randomAnimation": false})");
    Place("bigZombie", 46.0f, R"({"animation": "idle", "randomSkin": false})");
    Place("runningZombie", 70.0f, R"({"animation": "run", "runSpeed": 3.0})");
    Place("bossZombie", 90.0f, "{}");
    Place("obstacleSpawner", 60.0f, R"({"placeholders": [{"obstacle": "crate", "x": 0},
        {"obstacle": "plank", "x": 4, "plank": 2}, {"obstacle": "crate", "x": 8}]})");
    auto* spawner = scene->Find("ObstacleSpawner")->GetComponent<game::ObstacleSpawner>();
    std::vector<game::Zombie*> zombies;
    for (const auto& o : scene->Objects()) {
        if (auto* z = o->GetComponent<game::Zombie>()) zombies.push_back(z);
    }
    ASSERT_EQ(zombies.size(), 4u);

    game::CarController& car = MakeCar({0.0f, 0.65f}, {14.0f, 0.0f});
    // A sloping nose instead of the box's flat front, so what the car hits goes over it as it would over
    // a car's bonnet and wheels, instead of being pushed along for ever.
    car.gameObject().GetComponent<engine::BoxCollider>()->SetEnabled(false);
    car.gameObject().AddComponent<engine::PolygonCollider>().SetPoints(
        {{-1.5f, -0.5f}, {1.3f, -0.5f}, {1.6f, -0.3f}, {0.4f, 0.6f}, {-1.5f, 0.6f}});
    bool generated = false, generatedBeforeSeen = false;
    for (int frame = 0; frame < 60 * 9; ++frame) {
        car.carBody->SetVelocity({14.0f, 0.0f});  // the driver holds the speed whatever it hits
        LookAt(car.transform().Position().x + 5.0f);
        Frames(1);
        if (spawner->isTriggered && !generated) {
            generated = true;
            // The first placeholder is still beyond the view's right edge when its obstacle appears.
            const engine::Rect view = camera->ViewRect();
            generatedBeforeSeen = view.x + view.width < 60.0f - 0.7f;
        }
        if (frame == 60 * 5 + 30) {  // the car is past the group
            ASSERT_EQ(ObstaclesOut().size(), 3u) << "all three broke under the car";
        }
    }
    EXPECT_TRUE(generatedBeforeSeen);
    EXPECT_EQ(Hits(), 4);
    EXPECT_EQ(Coins(), 1 + 3 + 5 + 10);
    EXPECT_EQ(level->run.zombiesHitCounter, (std::array<int, 4>{1, 1, 1, 1}));
    for (game::Zombie* z : zombies) {
        EXPECT_TRUE(z->isZombieDead) << z->gameObject().name;
    }
    EXPECT_FALSE(spawner->gameObject().activeSelf());
    const std::vector<game::Obstacle*> broken = ObstaclesOut();
    ASSERT_EQ(broken.size(), 3u);
    for (game::Obstacle* o : broken) {
        EXPECT_FALSE(o->gameObject().activeSelf()) << o->gameObject().name << " back in its pool";
        EXPECT_FALSE(o->HasPiecesOut());
        EXPECT_TRUE(o->spriteRenderer->enabled());
        EXPECT_TRUE(o->boxColl2D->enabled());
    }
}

}  // namespace
