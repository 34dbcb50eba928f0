// Whole runs in the real level scenes, headless over a fresh store, driven the way the program's
// --autopilot and --script drive them: the autopilot gets through the tutorial (intro, turbo lesson, the
// wheel breaking off at the line) and the first section; a script that never presses gas is never given
// up on, and one that taps gas once and lets go is stopped by the too-slow rule, offered more fuel,
// declines and loses; a bare car that runs dry and rolls over the line wins once, its offer gone with the
// run. After each run the store holds exactly the keys the game's rules write.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "app/Autopilot.h"
#include "app/ScriptPlayer.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/DesktopAdComponent.h"
#include "engine/platform/PlatformBridge.h"
#include "engine/prefs/Preferences.h"
#include "level/LevelController.h"
#include "level/ui/LevelUIController.h"
#include "level/ui/ResultScreen.h"
#include "scenes/SceneList.h"
#include "services/SDKManager.h"
#include "state/GameDataManager.h"
#include "state/PrefArrayCodec.h"
#include "state/StateTestSupport.h"
#include "vehicle/CarController.h"

namespace {

using game::LevelController;
using Outcome = game::RunState::Outcome;

constexpr double kFrame = 1.0 / 60.0;

class RunScenarioTest : public ::testing::Test {
protected:
    void SetUp() override {
        state_test::ResetClassWideValues(*store);
        // One seed, so the zombies' and crates' draws, and with them each run, repeat every time.
        engine::Random::Seed(1);
    }
    void TearDown() override { engine.reset(); }

    // A returning player: the tutorial done, nothing else stored.
    void TutorialDone() {
        game::PrefArrayCodec::SetBool(game::GameDataManager::kShowTutorialKey, false);
        game::GameDataManager::LoadTutorial();
    }
    // `ads` as the program's --ads; by default as the program runs headless: every video request is
    // answered at once, and it pays.
    void Start(const std::string& scene, const std::string& ads = "instant") {
        engine = std::make_unique<engine::Engine>();
        game::SceneList::Register();
        engine::InstallDesktopAds(ads);
        engine->LoadNow(scene);
        ASSERT_TRUE(LevelController::I) << scene;
    }
    game::ScriptPlayer& Script(const char* text) {
        game::ScriptPlayer::Parsed parsed = game::ScriptPlayer::Parse(text, "scenario");
        EXPECT_EQ(parsed.error, "");
        auto& player =
            engine->PersistentScene().CreateObject("ScriptPlayer").AddComponent<game::ScriptPlayer>();
        player.steps = std::move(parsed.steps);
        return player;
    }
    void Autopilot() { engine->PersistentScene().CreateObject("Autopilot").AddComponent<game::Autopilot>(); }

    // Frames until the run has ended and its result screen has counted, or the time is up; the game
    // seconds it took.
    double RunToTheEnd(double limitSeconds) {
        const double start = engine::Time::unscaledTimeAsDouble();
        while (engine::Time::unscaledTimeAsDouble() - start < limitSeconds) {
            engine->Frame(kFrame);
            if (!LevelController::I || !LevelController::I->run.gameLost) continue;
            const game::LevelUIController* ui = LevelController::I->levelUIController.Get();
            const game::ResultScreen* result = ui ? ui->resultScreen.Get() : nullptr;
            if (result && result->phase() == game::ResultScreen::Phase::Final) break;
        }
        return engine::Time::unscaledTimeAsDouble() - start;
    }
    void RunFor(double seconds) {
        const double start = engine::Time::unscaledTimeAsDouble();
        while (engine::Time::unscaledTimeAsDouble() - start < seconds - 1e-9) engine->Frame(kFrame);
    }
    // Frames until `done` holds (true) or the real time is up (false).
    template <typename Done>
    bool RunUntil(Done done, double limitSeconds) {
        const double start = engine::Time::unscaledTimeAsDouble();
        while (!done()) {
            if (engine::Time::unscaledTimeAsDouble() - start >= limitSeconds) return false;
            engine->Frame(kFrame);
        }
        return true;
    }
    std::set<std::string> StoredKeys() const {
        std::set<std::string> keys;
        for (const auto& entry : store->Entries()) keys.insert(entry.key);
        return keys;
    }
    static std::set<std::string> CarKeys() {
        std::set<std::string> keys;
        for (int n = 0; n < 8; ++n) keys.insert("car" + std::to_string(n));
        return keys;
    }
    game::CarController& Car() { return *LevelController::I->carController; }

    std::unique_ptr<engine::Preferences> store = engine::Preferences::InMemory();
    state_test::CurrentStore current{*store};
    std::unique_ptr<engine::Engine> engine;
};

TEST_F(RunScenarioTest, TheAutopilotFinishesTheTutorialAndItsWheelBreaksOffAtTheLine) {
    Start("lvl_tutorial");
    Autopilot();
    ASSERT_TRUE(game::GameDataManager::ShowTutorial());
    game::CarController& car = Car();
    ASSERT_FALSE(car.wheelJoints.empty());
    RunToTheEnd(120.0);

    EXPECT_EQ(LevelController::I->run.outcome, Outcome::Won);
    EXPECT_FLOAT_EQ(LevelController::I->run.distance,
                    std::abs(LevelController::I->finishPosition->transform().Position().x -
                             LevelController::I->startPosition->transform().Position().x));
    EXPECT_GT(LevelController::I->run.time, 5.0f);
    EXPECT_FALSE(car.wheelJoints.back()->enabled()) << "the front wheel came off at the finish";
    EXPECT_TRUE(car.wheelJoints.front()->enabled());
    EXPECT_FALSE(car.isEnoughFuel);

    // A won tutorial stores no progress, best result, statistic or attempt: only the fresh upgrade
    // arrays of the start-up, the intro seen, the credited coins and the menu's ad reward.
    std::set<std::string> expected = CarKeys();
    expected.insert({"showIntro", "coins", "menuAdReward"});
    EXPECT_EQ(StoredKeys(), expected);
    EXPECT_EQ(store->GetInt("showIntro", -1), 0);
    EXPECT_GT(store->GetInt("coins"), 50) << "the tutorial's coins and the run's";
}

TEST_F(RunScenarioTest, TheAutopilotFinishesTheFirstSection) {
    TutorialDone();
    // The upgrades the economy expects by the first section (Turbo 1, Fuel 3, Engine 1, Transmission 1:
    // the tutorial's coins and a first try's): a bare car runs dry short of the line even with the
    // offered refuel, so that upgrades matter from the start.
    const int bought[] = {1, 0, 0, 0, 3, 0, 1, 1};
    game::PrefArrayCodec::SetIntArray(game::GameDataManager::UpgradeKey(0), bought);
    Start("lvl_1_1");
    Autopilot();
    const double took = RunToTheEnd(120.0);

    EXPECT_EQ(LevelController::I->run.outcome, Outcome::Won)
        << "after " << took << " s, at " << LevelController::I->run.distance << " m, fuel "
        << LevelController::I->carController->FuelAmount();
    EXPECT_EQ(LevelController::I->carController->gameObject().name, "Mini");
    EXPECT_GT(LevelController::I->run.averageSpeed, 0.0f);
    const game::GameDataManager& state = *game::GameDataManager::I;
    EXPECT_EQ(state.LevelID(), 1);
    EXPECT_EQ(state.SectionID(), 2);
    EXPECT_EQ(state.GetBestDistance(1, 1), LevelController::I->run.distance);
    EXPECT_EQ(store->GetInt(game::RunState::kNumberOfAttemptsKey, -1), 0) << "reset by the win";
    EXPECT_FLOAT_EQ(store->GetFloat(LevelController::kPrevDistanceKey), LevelController::I->run.distance);

    EXPECT_EQ(StoredKeys(),
              (std::set<std::string>{"showTutorial", "car0", "actualSectionId", "actualStageId",
                                     "bestResults", "sectionFinishedEvent_NOA", "prevDistance",
                                     "achievement_totalKilledZombies", "achievement_totalDistance",
                                     "achievement_maxAvgSpeed", "coins", "menuAdReward"}));
}

// A bare car runs dry on the way, is offered more fuel and rolls on over the line with the offer still up.
// The line ends the run as won and closes the offer: the player's click on accept, a moment later, finds
// no offer, and the run stays won with one ending recorded.
TEST_F(RunScenarioTest, ABareCarThatRollsOverTheLineWithTheOfferUpWinsOnce) {
    TutorialDone();
    Start("lvl_1_1");
    game::ScriptPlayer& script = Script("2 press gas\n");
    bool offered = false;
    for (int frame = 0; frame < 60 * 60 && LevelController::I->run.outcome == Outcome::Unfinished; ++frame) {
        engine->Frame(kFrame);
        offered = offered || LevelController::I->MoreFuelWindowShowing();
    }
    ASSERT_EQ(LevelController::I->run.outcome, Outcome::Won);
    ASSERT_TRUE(offered) << "the tank ran dry before the line";
    ASSERT_FALSE(Car().isEnoughFuel);
    EXPECT_FALSE(LevelController::I->MoreFuelWindowShowing()) << "the finished run closes the offer";

    // The player's thumb was already on its way to accept.
    script.steps.push_back({engine::Time::unscaledTimeAsDouble() + 0.3, game::ScriptPlayer::Verb::Click,
                            game::ScriptPlayer::Control::Gas, "AcceptButton", 2});
    RunToTheEnd(30.0);
    RunFor(5.0);
    EXPECT_TRUE(script.Finished());

    const LevelController& level = *LevelController::I;
    EXPECT_EQ(level.run.outcome, Outcome::Won);
    EXPECT_TRUE(level.run.gameLost);
    EXPECT_FALSE(Car().isEnoughFuel) << "no refuel after the end";
    const float section = std::abs(level.finishPosition->transform().Position().x -
                                   level.startPosition->transform().Position().x);
    EXPECT_FLOAT_EQ(level.run.distance, section);
    const game::GameDataManager& state = *game::GameDataManager::I;
    EXPECT_EQ(state.SectionID(), 2);
    EXPECT_FLOAT_EQ(state.GetBestDistance(1, 1), section);
    EXPECT_FLOAT_EQ(state.GetBestDistance(1, 2), 0.0f) << "no second ending against the next section";
    EXPECT_EQ(store->GetInt(game::RunState::kNumberOfAttemptsKey, -1), 0);
}

// With every video failing (--ads fail) the autopilot accepts the more-fuel offer once and, when its
// video has failed, declines it as a player would: the run ends instead of waiting on the offer for ever.
TEST_F(RunScenarioTest, TheAutopilotDeclinesTheFuelOfferOnceItsVideoHasFailed) {
    TutorialDone();
    Start("lvl_1_1", "fail");  // a bare car runs dry short of the line
    Autopilot();
    auto* ads = dynamic_cast<engine::DesktopAdComponent*>(engine::PlatformBridge::Get().Activity());
    ASSERT_NE(ads, nullptr);
    ASSERT_TRUE(RunUntil([] { return LevelController::I->MoreFuelWindowShowing(); }, 120.0));

    ASSERT_TRUE(RunUntil([&] { return ads->ToastShown(); }, 5.0)) << "the video was asked for and failed";
    EXPECT_EQ(ads->ToastText(), game::SDKManager::kNoAdToast);
    RunToTheEnd(10.0);
    EXPECT_EQ(LevelController::I->run.outcome, Outcome::Lost);
    EXPECT_EQ(LevelController::I->run.endCause, game::RunState::EndCause::Fuel);
    EXPECT_FALSE(LevelController::I->MoreFuelWindowShowing());
    EXPECT_FALSE(Car().isEnoughFuel) << "no fuel was given";
    EXPECT_EQ(store->GetInt(game::RunState::kNumberOfAttemptsKey), 1);
}

TEST_F(RunScenarioTest, NoGasPressedIsNeverGivenUpOn) {
    TutorialDone();
    Start("lvl_1_1");
    // A player who only tilts and pauses: nothing of that starts the run.
    Script(
        "1 tap left\n"
        "2 press right\n"
        "3 release right\n"
        "4 tap pause\n"
        "6 tap pause\n");
    RunFor(20.0);

    EXPECT_EQ(LevelController::I->run.outcome, Outcome::Unfinished);
    EXPECT_FALSE(LevelController::I->run.gameLost);
    EXPECT_FALSE(LevelController::I->MoreFuelWindowShowing());
    EXPECT_FALSE(LevelController::I->TimerRunning());
    EXPECT_TRUE(Car().firstStart) << "still waiting for the first gas press";
    EXPECT_EQ(engine::Time::timeScale(), 1.0f) << "paused and resumed";
    EXPECT_EQ(StoredKeys(), std::set<std::string>{"showTutorial"});
}

TEST_F(RunScenarioTest, OneGasTapThenNothingIsLostByTheTooSlowRule) {
    TutorialDone();
    Start("lvl_1_1");
    game::ScriptPlayer& script = Script(
        "# one tap once the level is in, then hands off\n"
        "2 tap gas\n"
        "# the more-fuel offer: no thanks\n"
        "9 click CancelButton\n");
    RunFor(2.1);
    ASSERT_TRUE(LevelController::I->TimerRunning()) << "the tap started the run";
    // Too slow from the start, the car gives up 2.5 s later; the first time only the offer opens.
    RunFor(3.0);
    EXPECT_TRUE(LevelController::I->MoreFuelWindowShowing());
    EXPECT_FALSE(LevelController::I->run.gameLost);
    RunToTheEnd(30.0);
    EXPECT_TRUE(script.Finished());

    EXPECT_EQ(LevelController::I->run.outcome, Outcome::Lost);
    EXPECT_EQ(LevelController::I->run.endCause, game::RunState::EndCause::TooSlow);
    EXPECT_LT(LevelController::I->run.distance, 5.0f);
    EXPECT_EQ(store->GetInt(game::RunState::kNumberOfAttemptsKey), 1);
    EXPECT_EQ(game::GameDataManager::I->SectionID(), 1);
    EXPECT_EQ(StoredKeys(), (std::set<std::string>{"showTutorial", "bestResults", "sectionFinishedEvent_NOA",
                                                   "prevDistance", "achievement_totalKilledZombies",
                                                   "achievement_totalDistance", "achievement_maxAvgSpeed",
                                                   "coins", "menuAdReward"}));
}

}  // namespace
