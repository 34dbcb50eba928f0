// The pause menu: pausing freezes the run (no fixed step, the timer stops, tweens wait) and resuming gives
// it back; the window moves on real time; restart reloads the level by its index and the garage goes
// through the game-to-menu loading scene, and neither records an attempt, a best result or a statistic.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/PlatformBridge.h"
#include "engine/tween/TweenManager.h"
#include "level/LevelControllerTestSupport.h"
#include "level/ui/LevelHud.h"
#include "level/ui/LevelUIController.h"
#include "level/ui/PauseMenu.h"
#include "level/ui/PauseMenuBuilder.h"
#include "localization/TextManager.h"
#include "services/AdTestSupport.h"
#include "services/SDKManager.h"
#include "startup/SceneController.h"
#include "state/AchievementsManager.h"
#include "state/SoundManager.h"

namespace {

using game::LevelController;
using game::PauseMenu;

// Frame length in seconds. The menu's waits are tenths of a second, so a 0.05 s run of such frames
// can stop in the middle of one.
constexpr double kStep = 0.01;

// Counts the fixed steps the engine runs.
class FixedStepCounter : public engine::Behaviour {
public:
    int steps = 0;
    void FixedUpdate() override { ++steps; }
};

// Builds the HUD and the menu over the base fixture's scene, but leaves the level controller to
// StartLevel, so a test can still set up the platform or the language first. Tests then press
// buttons and let time pass with RunFor.
class PauseMenuTest : public level_test::LevelSceneTest {
protected:
    void SetUp() override {
        LevelSceneTest::SetUp();
        // A static, so a value left by an earlier test would spoil the check that a restart names
        // no loading scene.
        game::SceneController::sceneToLoad.clear();
        // Both scenes a test can leave for must be listed: "test" for the restart, the loading
        // scene for the garage. The loading scene's builder is empty, so nothing in it acts on
        // sceneToLoad before the test reads it.
        engine::SceneManager::SetBuildList({"test", game::SceneController::gameToMenuLoadingScene});
        engine::SceneManager::RegisterBuilder(game::SceneController::gameToMenuLoadingScene,
                                              [](engine::SceneBuild&) {});
        // The menu is built on the HUD's controller, so the HUD comes first. Both must exist
        // before MakeController, because BeforeWake hands hud.ui on.
        hud = game::LevelHud::Build(*scene);
        menu = game::PauseMenuBuilder::Build(*hud.ui, nullptr).Get();
        counter = &scene->CreateObject("Counter").AddComponent<FixedStepCounter>();
    }
    void BeforeWake(LevelController& c) override { c.levelUIController = hud.ui; }

    LevelController& StartLevel() {
        LevelController& c = MakeController();
        Frames(200, kStep);  // the opening fade
        return c;
    }
    // Measures unscaled time: with the time scale at 0, a loop on game time would never end. The
    // 1e-9 absorbs the rounding of summed steps, which could otherwise add a frame.
    void RunFor(double seconds) {
        const double start = engine::Time::unscaledTimeAsDouble();
        while (engine::Time::unscaledTimeAsDouble() - start < seconds - 1e-9) Frames(1, kStep);
    }
    engine::RectTransform& Window() { return *menu->pauseWindow; }

    game::LevelHudParts hud;
    PauseMenu* menu = nullptr;            // not owning
    FixedStepCounter* counter = nullptr;  // not owning
};

TEST_F(PauseMenuTest, PauseFreezesTheRunAndResumeGivesItBack) {
    LevelController& c = StartLevel();
    c.StartTimer();
    RunFor(2.05);
    // The run timer moves in whole seconds: it reads 2 at 2.05 s and still 2 at 2.55 s, when the
    // pause comes.
    ASSERT_EQ(c.run.time, 2.0f);
    // Something of the run in motion: a tween on game time.
    float moving = 0.0f;
    // Two seconds long, so it is only a quarter through its time when the pause comes and has room
    // to move again after the resume.
    engine::TweenManager::Get().To([&] { return moving; }, [&](float v) { moving = v; }, 10.0f, 2.0f);
    RunFor(0.5);
    const float before = moving;
    ASSERT_GT(before, 0.0f);

    menu->pauseButton->onClick.Invoke();
    EXPECT_TRUE(menu->IsPaused());
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    // Taken after the pause, so a single later fixed step breaks the equality below.
    const int steps = counter->steps;
    RunFor(0.05);
    EXPECT_EQ(Window().anchoredPosition(), PauseMenu::kHiddenPosition) << "it waits 0.1 s";
    RunFor(0.4);
    EXPECT_TRUE(Window().gameObject().activeSelf());
    EXPECT_EQ(Window().anchoredPosition(), PauseMenu::kShownPosition) << "in at time scale 0";
    EXPECT_NEAR(hud.ui->fader->color().a, PauseMenu::kFaderAlpha, 1e-4);
    EXPECT_TRUE(hud.ui->fader->gameObject().activeSelf());
    // Longer than the tween's remaining 1.5 s and several ticks of the timer, so either would show
    // if it still ran.
    RunFor(3.0);
    EXPECT_EQ(counter->steps, steps) << "no fixed step while paused";
    EXPECT_EQ(c.run.time, 2.0f) << "the timer stands";
    EXPECT_EQ(moving, before) << "the run's tweens wait";

    menu->pauseButton->onClick.Invoke();  // pausing again while paused changes nothing
    EXPECT_EQ(Window().anchoredPosition(), PauseMenu::kShownPosition);

    menu->resumeButton->onClick.Invoke();
    menu->resumeButton->onClick.Invoke();  // once is enough
    // The resume is caught on both sides of its end: at 0.3 s time still stands, at 0.4 s the
    // window is gone and time runs.
    RunFor(0.3);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f) << "still sliding out";
    RunFor(0.1);
    EXPECT_FALSE(Window().gameObject().activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(menu->IsPaused());
    EXPECT_TRUE(hud.ui->fader->gameObject().activeSelf()) << "the fader lifts 0.1 s after the window";
    RunFor(0.2);
    EXPECT_NEAR(hud.ui->fader->color().a, 0.0f, 1e-4);
    EXPECT_FALSE(hud.ui->fader->gameObject().activeSelf());
    EXPECT_GT(counter->steps, steps);
    EXPECT_GT(moving, before);
    RunFor(1.0);
    // Game time is 2.55 s before the pause, plus 1.2 to 1.3 s since time was given back: about 3.8
    // s, so the timer shows 3. Had the paused seconds counted, it would show more.
    EXPECT_EQ(c.run.time, 3.0f) << "the timer counts on";
}

TEST_F(PauseMenuTest, PauseAsksForTheLevelInterstitial) {
    // Shared, because the bridge takes ownership of the activity while the test goes on reading
    // the list.
    auto calls = std::make_shared<std::vector<std::string>>();
    engine::PlatformBridge::Get().SetActivity(std::make_unique<testing_support::RecordingActivity>(calls));
    scene->CreateObject("Gateway").AddComponent<game::SDKManager>();
    StartLevel();
    // Drops whatever the start of the level sent, so the comparison below holds for the pause
    // alone, and for exactly one call.
    calls->clear();
    menu->CallPauseMenu();
    EXPECT_EQ(*calls, std::vector<std::string>{"showNativeInterstitialAd(4)"});
}

TEST_F(PauseMenuTest, NoPauseOnceTheRunHasEnded) {
    LevelController& c = StartLevel();
    c.SectionFinished();
    menu->CallPauseMenu();
    EXPECT_FALSE(menu->IsPaused());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(Window().gameObject().activeSelf());
}

TEST_F(PauseMenuTest, TheCarsRefuelContinuesTheRunWithoutAPause) {
    LevelController& c = StartLevel();
    c.GameLost();  // the more-fuel offer
    ASSERT_TRUE(c.MoreFuelWindowShowing());
    menu->ContinuePlay();  // what the car's refuel asks for
    // As long as a full resume takes in the first test, so a window or a time scale changed by
    // mistake would have shown by now.
    RunFor(0.4);
    EXPECT_FALSE(Window().gameObject().activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    menu->CallPauseMenu();
    EXPECT_TRUE(menu->IsPaused()) << "the next pause works as ever";
}

// Restart and garage leave from the pause menu: nothing of the run is recorded.
class PauseMenuLeaveTest : public PauseMenuTest, public ::testing::WithParamInterface<bool> {};

// The parameter is true for restart and false for garage; both share the way out and differ only
// in the scene they reach.
TEST_P(PauseMenuLeaveTest, LeavesOnRealTimeAndRecordsNothingOfTheRun) {
    const bool restart = GetParam();
    engine::LogCapture log;
    LevelController& c = StartLevel();
    // Known values are planted for attempts, best distance and total distance, so that anything
    // recorded on leaving shows as a change. The car's 300 m would beat the stored 120 m.
    Store().SetInt(game::RunState::kNumberOfAttemptsKey, 3);
    state->SetBestDistance(120.0f, 1, 1);
    game::AchievementsManager::totalDistance = 900.0f;
    c.StartTimer();
    PlaceCarAt(kStartX + 300.0f);  // further than the best
    RunFor(1.0);
    // Kept for its address only; once the scene has changed it must not be read through.
    const engine::Scene* level = &engine::SceneManager::activeScene();

    menu->CallPauseMenu();
    RunFor(0.5);
    if (restart) {
        menu->restartButton->onClick.Invoke();
    } else {
        menu->garageButton->onClick.Invoke();
    }
    EXPECT_EQ(menu->state(), PauseMenu::State::Leaving);
    RunFor(0.4);
    EXPECT_FALSE(Window().gameObject().activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    // The wide tolerance accepts an alpha from 0.5 up, since the fade is still under way.
    EXPECT_NEAR(hud.ui->fader->color().a, 1.0f, 0.5f) << "going to black";
    EXPECT_EQ(&engine::SceneManager::activeScene(), level);
    RunFor(0.3);

    // The level's objects are gone from here on: only the store and the class-wide values are read.
    if (restart) {
        // The reloaded scene has the same name as the old one, so only the address tells them
        // apart.
        EXPECT_NE(&engine::SceneManager::activeScene(), level);
        EXPECT_EQ(engine::SceneManager::activeScene().name(), "test");
        EXPECT_EQ(game::SceneController::sceneToLoad, "") << "no loading scene";
    } else {
        EXPECT_EQ(engine::SceneManager::activeScene().name(), game::SceneController::gameToMenuLoadingScene);
        EXPECT_EQ(game::SceneController::sceneToLoad, "menu");
    }
    EXPECT_EQ(Store().GetInt(game::RunState::kNumberOfAttemptsKey), 3);
    EXPECT_FALSE(log.Contains("GameLost"));
    EXPECT_FALSE(Store().HasKey(LevelController::kPrevDistanceKey));
    EXPECT_EQ(game::AchievementsManager::totalDistance, 900.0f);
    // The best distance of 1-1 is still the stored 120 m: read through a fresh state manager.
    auto& fresh =
        engine::SceneManager::activeScene().CreateObject("State").AddComponent<game::GameDataManager>(
            gameData);
    // The new manager has to take the best distance from the store, so the check covers what was
    // saved and not what the old one held in memory.
    fresh.LoadGameData();
    EXPECT_EQ(fresh.GetBestDistance(1, 1), 120.0f);
}

INSTANTIATE_TEST_SUITE_P(RestartAndGarage, PauseMenuLeaveTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "Restart" : "Garage";
                         });

TEST_F(PauseMenuTest, MusicAndSoundButtonsOfTheWindowSwitchTheSettingsAndSayWhetherEachIsOn) {
    game::TextManager::ChangeLanguage(3);  // German: An, Aus
    struct Back {
        // The texts are static and outlive the test. A destructor puts them back even when an
        // ASSERT returns early.
        ~Back() { game::TextManager::ChangeLanguage(game::TextManager::languageIdx); }
    } back;
    StartLevel();
    ASSERT_TRUE(game::SoundManager::IsMusicEnabled());
    // The language's word is "An"; the label shows it in capitals.
    EXPECT_EQ(hud.ui->musicStateText->text(), "AN");
    EXPECT_EQ(hud.ui->soundStateText->text(), "AN");
    menu->musicButton->onClick.Invoke();
    EXPECT_FALSE(game::SoundManager::IsMusicEnabled());
    EXPECT_TRUE(hud.ui->musicOffIcon->activeSelf());
    EXPECT_EQ(hud.ui->musicButtonBg->sprite(), hud.ui->btnBgs[1]);
    EXPECT_EQ(hud.ui->musicStateText->text(), "AUS");
    menu->soundButton->onClick.Invoke();
    EXPECT_FALSE(game::SoundManager::IsSoundEnabled());
    EXPECT_TRUE(hud.ui->soundOffIcon->activeSelf());
    EXPECT_EQ(hud.ui->soundStateText->text(), "AUS");
    menu->soundButton->onClick.Invoke();
    EXPECT_TRUE(game::SoundManager::IsSoundEnabled());
    EXPECT_FALSE(hud.ui->soundOffIcon->activeSelf());
    EXPECT_EQ(hud.ui->soundStateText->text(), "AN");
    // Switching the sound off and on leaves the music label as it was.
    EXPECT_EQ(hud.ui->musicStateText->text(), "AUS");
}

}  // namespace
