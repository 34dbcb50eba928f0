// The first section of the first level as the game plays it, headless: the autopilot drives "lvl_1_1"
// from start to end over a fresh store. On the way it runs over zombies, and the run report's zombies by
// kind and zombie coins are what those zombies are worth by the game's coin table. Crates broken on
// the way are back whole in their pools within 3 s, and no pool ever makes more copies than it was
// filled with.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <vector>

#include "app/Autopilot.h"
#include "app/RunReport.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "hazards/Obstacle.h"
#include "hazards/ObstacleSpawner.h"
#include "hazards/Zombie.h"
#include "level/LevelController.h"
#include "run/LevelObjectPooler.h"
#include "run/LevelPrefabs.h"
#include "run/ObjectPooler.h"
#include "startup/StartupTestSupport.h"
#include "state/AchievementsManager.h"
#include "state/CoinManager.h"
#include "state/GameDataManager.h"
#include "state/PrefArrayCodec.h"

namespace {

using game::LevelController;
using game::Zombie;

// The coin table entry of each ground kind.
game::CoinManager::ZombieCoins CoinsOf(Zombie::ZombieType type) {
    switch (type) {
        case Zombie::ZombieType::Big:
            return game::CoinManager::ZombieCoins::BigZombie;
        case Zombie::ZombieType::Large:
            return game::CoinManager::ZombieCoins::RunningZombie;
        case Zombie::ZombieType::Boss:
            return game::CoinManager::ZombieCoins::BossZombie;
        default:
            return game::CoinManager::ZombieCoins::SmallZombie;
    }
}

// One obstacle from the moment it breaks (its picture hidden) until it is whole in its pool again.
struct BreakWatch {
    engine::Ref<game::Obstacle> obstacle;
    double brokeAt = -1.0;  // game seconds; −1 while whole
};

class HazardScenarioTest : public startup_test::StartupTest {
protected:
    void SetUp() override {
        StartupTest::SetUp();
        game::PrefArrayCodec::SetBool(game::GameDataManager::kShowTutorialKey, false);
        game::GameDataManager::LoadTutorial();
        // The first car with its fuel tank bought up: enough fuel for the whole section, so the run ends
        // at the finish with every group of the section driven through.
        const std::array<int, game::GameDataManager::kUpgradeKindCount> upgrades = {0, 0, 0, 0, 8, 0, 0, 0};
        game::PrefArrayCodec::SetIntArray(game::GameDataManager::UpgradeKey(0), upgrades);
        engine->PersistentScene().CreateObject("Autopilot").AddComponent<game::Autopilot>();
    }
    void TearDown() override {
        engine::Time::SetTimeScale(1.0f);
        StartupTest::TearDown();
    }
};

TEST_F(HazardScenarioTest, AutopilotRunsOverZombiesAndTheReportPaysThemByTheCoinTable) {
    // One fixed run: which zombies run or walk, their skins and the crates' looks and thresholds are drawn.
    engine::Random::Seed(1);
    engine::Scene& level = engine->LoadNow("lvl_1_1");
    ASSERT_TRUE(LevelController::I);
    ASSERT_TRUE(game::LevelObjectPooler::I);
    std::vector<engine::Ref<Zombie>> zombies;
    std::vector<engine::Ref<game::ObstacleSpawner>> spawners;
    for (const auto& o : level.Objects()) {
        if (auto* z = o->GetComponent<Zombie>()) zombies.emplace_back(*z);
        if (auto* s = o->GetComponent<game::ObstacleSpawner>()) spawners.emplace_back(*s);
    }
    ASSERT_GT(zombies.size(), 5u) << "the level file places its zombies";
    ASSERT_GE(spawners.size(), 2u);

    // Every pool as the level filled it.
    std::vector<engine::Ref<game::ObjectPooler>> pools;
    const game::LevelObjectPooler& pooler = *game::LevelObjectPooler::I;
    for (const auto* list : {&pooler.crateOPs, &pooler.woodPlankOPs}) {
        for (const auto& p : *list) {
            if (p && !p->pooledObjects.empty()) pools.push_back(p);
        }
    }
    ASSERT_FALSE(pools.empty());
    std::map<const game::ObjectPooler*, size_t> filled;
    for (const auto& p : pools) filled[p.Get()] = p->pooledObjects.size();
    std::vector<BreakWatch> watches;
    for (const auto& p : pools) {
        for (const auto& o : p->pooledObjects) {
            if (auto* obstacle = o->GetComponent<game::Obstacle>())
                watches.push_back({engine::Ref(*obstacle)});
        }
    }

    int breaks = 0;
    double longestBreak = 0.0;
    size_t grown = 0;
    const double kLimit = 120.0;  // game seconds; the section takes well under a minute
    // The run, then 3.5 s more for the last pieces to vanish while the result screen comes up.
    int framesLeft = static_cast<int>(kLimit * 60);
    bool ended = false;
    while (framesLeft-- > 0) {
        Frames(1, startup_test::kFrame);
        if (!ended && LevelController::I &&
            LevelController::I->run.outcome != game::RunState::Outcome::Unfinished) {
            ended = true;
            framesLeft = static_cast<int>(3.5 * 60);
        }
        const double now = engine::Time::timeAsDouble();
        for (BreakWatch& w : watches) {
            if (!w.obstacle) continue;
            const bool whole = w.obstacle->spriteRenderer->enabled();
            if (!whole && w.brokeAt < 0.0) {
                w.brokeAt = now;
                ++breaks;
            } else if (whole && w.brokeAt >= 0.0) {
                EXPECT_FALSE(w.obstacle->gameObject().activeSelf()) << "whole again only back in its pool";
                longestBreak = std::max(longestBreak, now - w.brokeAt);
                w.brokeAt = -1.0;
            }
        }
        for (const auto& p : pools) grown = std::max(grown, p->pooledObjects.size() - filled[p.Get()]);
    }
    ASSERT_TRUE(LevelController::I);
    EXPECT_EQ(LevelController::I->run.outcome, game::RunState::Outcome::Won)
        << "the autopilot reaches the finish";
    for (const auto& s : spawners) EXPECT_TRUE(s->isTriggered) << "every group was driven up to";

    // The crates the car broke on its way, each back within its pieces' 3 s.
    EXPECT_GE(breaks, 1);
    EXPECT_LE(longestBreak, 3.0 + 2 * startup_test::kFrame);
    for (const BreakWatch& w : watches) {
        EXPECT_LT(w.brokeAt, 0.0) << w.obstacle->gameObject().name << " still in pieces at the end";
    }
    EXPECT_EQ(grown, 0u) << "no pool made a copy beyond what it was filled with";

    // The zombies the car touched, by kind, and what the coin table says they are worth.
    std::array<int, 4> hitByKind{};
    int coins = 0;
    for (const auto& z : zombies) {
        ASSERT_TRUE(z) << "zombies are deactivated, never destroyed, during the run";
        if (!z->isZombieDead) continue;
        EXPECT_TRUE(z->ragdollApplied);
        ++hitByKind[static_cast<size_t>(z->type)];
        coins += game::CoinManager::GetZombieCoins(CoinsOf(z->type));
    }
    EXPECT_GE(hitByKind[0] + hitByKind[1], 3) << "the autopilot ploughs through the crowd";

    game::RunReport::Clock clock;
    clock.scene = engine::SceneManager::activeScene().name();
    const nlohmann::json report = game::RunReport::Build(clock);
    for (size_t type = 0; type < hitByKind.size(); ++type) {
        EXPECT_EQ(report["zombiesHit"][game::AchievementsManager::kZombieTypeNames[type]].get<int>(),
                  hitByKind[type])
            << game::AchievementsManager::kZombieTypeNames[type];
    }
    EXPECT_EQ(report["zombieCoins"].get<int>(), coins);
    EXPECT_EQ(report["zombieCoins"].get<int>(),
              hitByKind[0] * 1 + hitByKind[1] * 3 + hitByKind[2] * 5 + hitByKind[3] * 10);
}

}  // namespace
