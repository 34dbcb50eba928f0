// The ghost of a section's best run in the real "lvl_1_1", headless: it waits at the start until the
// player's first gas press, then drives the best run's course on the player's clock, drawn from its
// poses; the readout beside the distance bar shows the gap with its sign; the ghost touches nothing (a
// run with it comes out exactly as the same run without it); the settings switch, the tutorial and a best
// from other content leave it out.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "app/ScriptPlayer.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/DesktopAdComponent.h"
#include "engine/ui/RichText.h"
#include "level/GhostCar.h"
#include "level/LevelController.h"
#include "level/ReplayContent.h"
#include "level/RunWatch.h"
#include "level/ui/GhostGapReadout.h"
#include "localization/LocalizationManager.h"
#include "scenes/GhostBuild.h"
#include "scenes/SceneList.h"
#include "state/GameDataManager.h"
#include "state/GhostSettings.h"
#include "state/PrefArrayCodec.h"
#include "state/ReplayStore.h"
#include "state/StateTestSupport.h"
#include "support/EngineTest.h"
#include "support/TempDir.h"
#include "vehicle/CarController.h"

namespace {

using game::GhostCar;
using game::Replay;

constexpr double kFrame = 1.0 / 60.0;
// The best run's car: 8 m/s from its first gas press, which came half a second after the scene started.
constexpr float kGhostSpeed = 8.0f;
constexpr double kGhostWaited = 0.5;

class GhostScenarioTest : public ::testing::Test {
protected:
    void SetUp() override {
        state_test::ResetClassWideValues(*store);
        game::PrefArrayCodec::SetBool(game::GameDataManager::kShowTutorialKey, false);
        game::GameDataManager::LoadTutorial();
        engine::Random::Seed(3);
    }
    void TearDown() override {
        engine.reset();
        game::GhostBuild::Unregister();
    }

    // A won best run of the scene: straight along the ground from the start at kGhostSpeed.
    Replay Best(const std::string& scene) {
        Replay r;
        r.gameVersion = DFR_VERSION;
        r.scene = scene;
        r.contentHash = game::ReplayContent::Hash(scene, 0, false);
        r.physicsStep = 1.0f / 60.0f;
        r.poseEvery = 6;
        r.firstGasStep = 30;
        r.result.outcome = "won";
        r.result.finishSeconds = 31.25;
        r.steps = 2000;
        r.frames = 2000;
        for (int i = 0; i * 0.1 <= 40.0; ++i) {
            const double driven = std::max(i * 0.1 - kGhostWaited, 0.0);
            r.poses.push_back({startX + static_cast<float>(driven) * kGhostSpeed, 0.0f, 0.0f});
        }
        return r;
    }
    void KeepBest(const Replay& best) {
        const game::ReplayStore replays(dir.Str());
        ASSERT_TRUE(replays.Keep(best, {}).best);
    }
    void Start(const std::string& scene, bool ghost = true) {
        engine = std::make_unique<engine::Engine>();
        game::SceneList::Register();
        if (ghost) {
            game::GhostBuild::Register(dir.Str());
        } else {
            game::GhostBuild::Unregister();
        }
        engine::InstallDesktopAds("instant");
        engine->LoadNow(scene);
        ASSERT_TRUE(game::LevelController::I);
    }
    void Script(const char* text) {
        auto parsed = game::ScriptPlayer::Parse(text, "ghost");
        ASSERT_EQ(parsed.error, "");
        engine->PersistentScene().CreateObject("ScriptPlayer").AddComponent<game::ScriptPlayer>().steps =
            std::move(parsed.steps);
    }
    void RunFor(double seconds) {
        const double until = engine::Time::unscaledTimeAsDouble() + seconds;
        while (engine::Time::unscaledTimeAsDouble() < until - 1e-9) engine->Frame(kFrame);
    }
    GhostCar* Ghost() {
        engine::SceneObject* o = engine::SceneManager::activeScene().Find("Ghost");
        return o ? o->GetComponent<GhostCar>() : nullptr;
    }
    engine::SceneObject* Readout() { return engine::SceneManager::activeScene().Find("GhostGap"); }
    float CarX() { return game::LevelController::I->carController->transform().Position().x; }

    std::unique_ptr<engine::Preferences> store = engine::Preferences::InMemory();
    state_test::CurrentStore current{*store};
    testing_support::TempDir dir{"dfr-ghost"};
    std::unique_ptr<engine::Engine> engine;
    float startX = 0.0f;
};

TEST_F(GhostScenarioTest, TheGhostDrivesTheBestRunOnThePlayersClockAndTheReadoutTellsTheGap) {
    // Where the car starts, from a first look at the scene.
    Start("lvl_1_1", false);
    startX = game::LevelController::I->startPosition->transform().Position().x;
    engine.reset();
    KeepBest(Best("lvl_1_1"));

    Start("lvl_1_1");
    GhostCar* ghost = Ghost();
    ASSERT_NE(ghost, nullptr);
    Script("1.0 press gas");
    RunFor(0.9);
    EXPECT_NEAR(ghost->transform().Position().x, startX, 0.01f)
        << "it waits for the player's first gas press";
    ASSERT_NE(Readout(), nullptr);
    EXPECT_FALSE(Readout()->activeSelf()) << "no gap before the first gas press";
    EXPECT_GT(ghost->transform().ChildCount(), 2) << "the car's pictures, copied";

    RunFor(3.0);
    const double driven = ghost->PlayerSeconds();
    EXPECT_NEAR(driven, 2.9, 0.05);
    EXPECT_NEAR(ghost->transform().Position().x, startX + kGhostSpeed * driven, 0.05f);
    const std::optional<double> gap = ghost->Gap();
    ASSERT_TRUE(gap);
    // The player is behind when the ghost reached the player's place earlier.
    EXPECT_NEAR(*gap, driven - (CarX() - startX) / kGhostSpeed, 0.02);
    EXPECT_TRUE(Readout()->activeSelf());
    const engine::RichText* text =
        Readout()->transform().GetChild(1).Owner().GetComponent<engine::RichText>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), game::GhostGapReadout::Text(*gap));
}

TEST_F(GhostScenarioTest, TheGhostTouchesNothing) {
    Start("lvl_1_1", false);
    startX = game::LevelController::I->startPosition->transform().Position().x;
    engine.reset();
    KeepBest(Best("lvl_1_1"));

    auto drive = [this](bool ghost) {
        engine::Random::Seed(11);
        Start("lvl_1_1", ghost);
        EXPECT_EQ(Ghost() != nullptr, ghost);
        Script("0.5 press gas\n4.0 press turbo\n5.0 release turbo\n6.0 press left\n6.5 release left");
        RunFor(12.0);
        const Replay::Result figures = game::RunWatch::Figures();
        engine.reset();
        return figures;
    };
    const Replay::Result with = drive(true);
    const Replay::Result without = drive(false);
    EXPECT_EQ(with.endPose.x, without.endPose.x);
    EXPECT_EQ(with.endPose.y, without.endPose.y);
    EXPECT_EQ(with.endPose.angle, without.endPose.angle);
    EXPECT_EQ(with.zombiesHit, without.zombiesHit);
    EXPECT_EQ(with.fuelLeft, without.fuelLeft);
}

TEST_F(GhostScenarioTest, NoGhostWhenSwitchedOffInTheTutorialOrFromOtherContent) {
    KeepBest(Best("lvl_1_1"));
    ASSERT_TRUE(game::GhostSettings::SetEnabled(false));
    Start("lvl_1_1");
    EXPECT_EQ(Ghost(), nullptr) << "switched off";
    engine.reset();

    ASSERT_TRUE(game::GhostSettings::SetEnabled(true));
    Replay other = Best("lvl_1_2");
    other.contentHash = "0000000000000000";
    KeepBest(other);
    Start("lvl_1_2");
    EXPECT_EQ(Ghost(), nullptr) << "a best of other content";
    engine.reset();

    // A section played while the tutorial is pending is the tutorial's run.
    game::PrefArrayCodec::SetBool(game::GameDataManager::kShowTutorialKey, true);
    game::GameDataManager::LoadTutorial();
    Start("lvl_1_1");
    RunFor(0.1);
    ASSERT_NE(Ghost(), nullptr);
    EXPECT_FALSE(Ghost()->gameObject().activeSelf());
    EXPECT_FALSE(Ghost()->Gap());
}

using GhostCarTest = testing_support::EngineTest;

TEST_F(GhostCarTest, PosesInBetweenTurnTheShortWayAndThePlaceReachedFirstCounts) {
    GhostCar& ghost = scene->CreateObject("Ghost").AddComponent<GhostCar>();
    Replay best;
    best.physicsStep = 0.05f;
    best.poseEvery = 2;  // a pose every 0.1 s
    best.firstGasStep = 0;
    best.result.finishSeconds = 9.0;
    // Forward, a roll back, forward again; the angle crossing the half turn.
    best.poses = {{0, 0, 170}, {1, 0, 179.9f}, {3, 1, -179.9f}, {2, 1, -170}, {5, 0, 0}, {8, 0, 0}};
    ghost.Follow(best);
    EXPECT_NEAR(ghost.PoseAt(0.15).x, 2.0f, 1e-4f);
    EXPECT_NEAR(ghost.PoseAt(0.15).y, 0.5f, 1e-4f);
    EXPECT_LT(std::fabs(std::remainder(ghost.PoseAt(0.15).angle - 180.0f, 360.0f)), 0.2f)
        << "through the half turn";
    EXPECT_EQ(ghost.PoseAt(99.0).x, 8.0f) << "past its end it stands where it ended";
    EXPECT_NEAR(ghost.GhostSecondsAt(2.0f), 0.15, 1e-6) << "x 2 was first passed going forward";
    EXPECT_NEAR(ghost.GhostSecondsAt(4.0f), 0.35, 1e-6);
    EXPECT_DOUBLE_EQ(ghost.GhostSecondsAt(20.0f), 9.0) << "beyond its course: its finish";
}

TEST(GhostGapReadoutTest, TheGapShowsToATenthWithItsSign) {
    game::LocalizationManager::i().init("English");
    EXPECT_EQ(game::GhostGapReadout::Text(1.26), "+1.3 s");
    EXPECT_EQ(game::GhostGapReadout::Text(-0.44), "\u22120.4 s");
    EXPECT_EQ(game::GhostGapReadout::Text(0.04), "0.0 s");
    EXPECT_EQ(game::GhostGapReadout::Text(-0.04), "0.0 s");
    EXPECT_EQ(game::GhostGapReadout::Text(12.0), "+12.0 s");
}

}  // namespace
