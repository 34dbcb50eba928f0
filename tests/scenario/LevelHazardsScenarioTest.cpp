// The later hazards in the real level scenes, driven by the autopilot over a fixed seed:
//  - a section of each level, with the upgrades the economy expects by then: the run's hazards counts
//    show every kind that level has at work (crates broken, barrels gone off, balloons popped, beam
//    pieces burst, zombies thrown by geysers, slow motions), and the car gets through;
//  - the fully upgraded last car, crushing part and all, finishes the longest section;
//  - twenty seeds each of the bare first car on "lvl_1_1" and "lvl_2_1": a run ends at the finish or out of
//    fuel, never by the too-slow rule with fuel left (stuck on a heap of bones or on its roof on a pile of
//    crates and zombies), and no piece of a ragdoll or of a broken crate ever lies sunk in the ground.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "app/Autopilot.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "hazards/HazardPrefabs.h"
#include "level/LevelController.h"
#include "level/ui/LevelUIController.h"
#include "level/ui/ResultScreen.h"
#include "run/LevelFile.h"
#include "run/TerrainProfile.h"
#include "startup/StartupTestSupport.h"
#include "state/GameDataManager.h"
#include "state/PrefArrayCodec.h"
#include "vehicle/CarController.h"

namespace {

using game::LevelController;
using Hazards = game::RunState::Hazards;
using Upgrades = std::array<int, game::GameDataManager::kUpgradeKindCount>;

// What a player has bought by each section (Turbo, Tire, Armor, Weapon, Fuel, Weight, Engine,
// Transmission), as the economy expects and the section runs of the cars assume.
constexpr std::array<Upgrades, 3> kBoughtBySection = {{
    {1, 0, 0, 0, 3, 0, 1, 1},
    {2, 1, 0, 0, 5, 0, 2, 2},
    {3, 1, 1, 0, 6, 0, 3, 3},
}};
constexpr Upgrades kFull = {8, 3, 3, 3, 8, 3, 6, 6};

class LevelHazardsScenarioTest : public startup_test::StartupTest {
protected:
    void TearDown() override {
        engine::Time::SetTimeScale(1.0f);
        StartupTest::TearDown();
    }

    // The store of a player at this section with this car and its upgrades; the level loaded and the
    // autopilot at the wheel.
    void Play(int level, int section, int car, const Upgrades& upgrades, uint64_t seed = 1) {
        engine::Random::Seed(seed);
        game::PrefArrayCodec::SetBool(game::GameDataManager::kShowTutorialKey, false);
        game::GameDataManager::LoadTutorial();
        store->SetInt(game::GameDataManager::kLevelKey, level);
        store->SetInt(game::GameDataManager::kSectionKey, section);
        store->SetInt(game::GameDataManager::kCarKey, car);
        game::PrefArrayCodec::SetIntArray(game::GameDataManager::UpgradeKey(car), upgrades);
        engine->PersistentScene().CreateObject("Autopilot").AddComponent<game::Autopilot>();
        engine->LoadNow(game::LevelFile::SceneName(level, section));
        ASSERT_TRUE(LevelController::I);
        ground =
            game::TerrainProfile(game::LevelFile::Load(game::LevelFile::FileFor(ActiveName()))->GroundLine());
    }
    const game::RunState& Run() const { return LevelController::I->run; }
    game::CarController& Car() const { return *LevelController::I->carController; }
    bool Counted() const {
        const game::LevelUIController* ui = LevelController::I->levelUIController.Get();
        const game::ResultScreen* result = ui ? ui->resultScreen.Get() : nullptr;
        return Run().gameLost && (!result || result->phase() == game::ResultScreen::Phase::Final);
    }
    // Frames until the run is over and counted, `enough` holds, or the time is up; `each` after each frame.
    void Drive(double maxSeconds, const std::function<bool()>& enough = {},
               const std::function<void()>& each = {}) {
        RunUntil(
            [&] {
                if (each) each();
                return Counted() || (enough && enough());
            },
            maxSeconds);
    }
    // How deep below the ground line the deepest loose piece (ragdoll bone or broken-crate piece) lies.
    float DeepestPiece() const {
        float deepest = 0.0f;
        for (const auto& o : Active().Objects()) {
            if (!o->activeInHierarchy() || o->layer != game::HazardPrefabs::kDebrisLayer) continue;
            const engine::Body* body = o->GetComponent<engine::Body>();
            if (!body || !body->simulated()) continue;
            const engine::Vec2 at = body->position();
            ++piecesSeen;
            deepest = std::max(deepest, ground.HeightAt(at.x) - at.y);
        }
        return deepest;
    }

    game::TerrainProfile ground;
    mutable int piecesSeen = 0;  // loose pieces looked at by DeepestPiece
};

struct SectionCase {
    int level;
    int section;
    // The counts of the kinds this level has that its run must show.
    std::vector<int Hazards::*> shown;
};

std::string Name(int Hazards::*count) {
    if (count == &Hazards::cratesBroken) return "cratesBroken";
    if (count == &Hazards::barrelsExploded) return "barrelsExploded";
    if (count == &Hazards::balloonsPopped) return "balloonsPopped";
    if (count == &Hazards::beamsBroken) return "beamsBroken";
    if (count == &Hazards::geyserThrows) return "geyserThrows";
    return "slowMotions";
}

class SectionHazardsTest : public LevelHazardsScenarioTest,
                           public ::testing::WithParamInterface<SectionCase> {};

TEST_P(SectionHazardsTest, TheLevelsHazardsAreAtWorkAndTheCarGetsThrough) {
    const SectionCase& c = GetParam();
    Play(c.level, c.section, c.level - 1, kBoughtBySection[static_cast<size_t>(c.section - 1)]);
    Drive(240.0);
    const Hazards& h = Run().hazards;
    std::printf("%s: crates %d, barrels %d, balloons %d, beam pieces %d, geyser throws %d, slow motions %d\n",
                ActiveName().c_str(), h.cratesBroken, h.barrelsExploded, h.balloonsPopped, h.beamsBroken,
                h.geyserThrows, h.slowMotions);
    for (int Hazards::*count : c.shown) EXPECT_GT(h.*count, 0) << Name(count);
    EXPECT_EQ(Run().outcome, game::RunState::Outcome::Won) << "at " << Run().distance << " m";
}

constexpr auto kCrates = &Hazards::cratesBroken;
constexpr auto kBarrels = &Hazards::barrelsExploded;
constexpr auto kBalloons = &Hazards::balloonsPopped;
constexpr auto kBeams = &Hazards::beamsBroken;
constexpr auto kGeysers = &Hazards::geyserThrows;
constexpr auto kSlowMotions = &Hazards::slowMotions;

INSTANTIATE_TEST_SUITE_P(
    Levels, SectionHazardsTest,
    ::testing::Values(SectionCase{1, 3, {kCrates, kBarrels}}, SectionCase{2, 2, {kCrates, kBarrels, kBeams}},
                      SectionCase{3, 1, {kCrates, kBarrels, kBalloons, kSlowMotions}},
                      SectionCase{4, 2, {kCrates, kBarrels, kBeams, kSlowMotions}},
                      SectionCase{5, 3, {kCrates, kBarrels, kBalloons, kGeysers}},
                      SectionCase{6, 2, {kCrates, kBarrels, kBalloons, kBeams}},
                      SectionCase{7, 1, {kCrates, kBeams, kGeysers}},
                      SectionCase{8, 1, {kCrates, kBarrels, kBalloons, kGeysers, kSlowMotions}}),
    [](const ::testing::TestParamInfo<SectionCase>& info) {
        return "lvl_" + std::to_string(info.param.level) + "_" + std::to_string(info.param.section);
    });

// The crushing part comes with the top armour plate; the fire engine carrying it, every upgrade bought,
// finishes the longest section.
TEST_F(LevelHazardsScenarioTest, TheFullyUpgradedLastCarFinishesTheLongestSectionWithItsCrushingPart) {
    Play(8, 3, 7, kFull);
    int crushing = 0;
    for (engine::Collider* c : Car().gameObject().GetComponentsInChildren<engine::Collider>())
        crushing += c->layer() == game::Zombie::kCrushingPartLayer && c->attachedBody();
    ASSERT_EQ(crushing, 1) << "the crushing part is fitted";
    Drive(240.0);
    EXPECT_EQ(Run().outcome, game::RunState::Outcome::Won) << "at " << Run().distance << " m";
    EXPECT_GT(Run().zombiesHit, 100);
}

struct SeedCase {
    int level;
    uint64_t seed;
};

class BareFirstCarTest : public LevelHazardsScenarioTest, public ::testing::WithParamInterface<SeedCase> {};

TEST_P(BareFirstCarTest, EndsAtTheFinishOrOutOfFuelNeverStuckOnAPile) {
    Play(GetParam().level, 1, 0, Upgrades{}, GetParam().seed);
    float deepest = 0.0f;
    int frame = 0;
    bool lostWithFuel = false;
    Drive(150.0, {}, [&] {
        if (++frame % 15 == 0) deepest = std::max(deepest, DeepestPiece());
        // The moment the run is lost: the car still had fuel to drive on.
        if (Run().gameLost && Run().outcome == game::RunState::Outcome::Lost && !lostWithFuel &&
            Car().isEnoughFuel && Car().FuelAmount() > 0.0f) {
            lostWithFuel = true;
        }
    });
    ASSERT_TRUE(Counted()) << "the run ended";
    EXPECT_FALSE(lostWithFuel) << "lost at " << Run().distance << " m with fuel left";
    EXPECT_GT(piecesSeen, 0) << "bones and pieces lay on the road";
    EXPECT_LT(deepest, 0.25f) << "a piece sank into the ground";
    if (GetParam().level == 1) {
        EXPECT_EQ(Run().outcome, game::RunState::Outcome::Won)
            << "the first section is in a bare car's reach";
    }
}

std::vector<SeedCase> Seeds() {
    std::vector<SeedCase> cases;
    for (int level : {1, 2}) {
        for (uint64_t seed = 1; seed <= 20; ++seed) cases.push_back({level, seed});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Seeds, BareFirstCarTest, ::testing::ValuesIn(Seeds()),
                         [](const ::testing::TestParamInfo<SeedCase>& info) {
                             return "lvl_" + std::to_string(info.param.level) + "_1_seed" +
                                    std::to_string(info.param.seed);
                         });

}  // namespace
