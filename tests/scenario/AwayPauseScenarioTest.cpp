// A run pauses when its player goes away: the pad driving the car is pulled out (SDL's own device
// events, from a virtual pad), or the window loses focus. The pause is the pause button's own: the
// pause window slides in and the game's time stops; with no run going on nothing happens.
#include <gtest/gtest.h>

#include <memory>

#include "app/AwayPause.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/DesktopAdComponent.h"
#include "level/LevelController.h"
#include "level/ui/LevelUIController.h"
#include "level/ui/PauseMenu.h"
#include "scenes/SceneList.h"
#include "state/StateTestSupport.h"
#include "support/VirtualPad.h"
#include "vehicle/CarController.h"

namespace {

using game::LevelController;

constexpr double kFrame = 1.0 / 60.0;

class AwayPauseScenarioTest : public ::testing::Test {
protected:
    void SetUp() override {
        state_test::ResetClassWideValues(*store);
        engine::Random::Seed(1);
        game::PrefArrayCodec::SetBool(game::GameDataManager::kShowTutorialKey, false);
        game::GameDataManager::LoadTutorial();
        engine = std::make_unique<engine::Engine>();
        game::SceneList::Register();
        engine::InstallDesktopAds("instant");
        game::AwayPause::Install();
        engine->LoadNow("lvl_1_1");
        ASSERT_TRUE(LevelController::I);
    }
    void TearDown() override { engine.reset(); }

    // Frames with SDL's queue handed to the input first, as the program's loop does.
    void Run(double seconds) {
        for (double t = 0; t < seconds; t += kFrame) {
            SDL_Event e;
            while (SDL_PollEvent(&e)) engine::Input::Get().HandleEvent(e);
            engine->Frame(kFrame);
        }
    }
    game::PauseMenu& Pause() { return *LevelController::I->levelUIController->pauseMenu; }

    std::unique_ptr<engine::Preferences> store = engine::Preferences::InMemory();
    state_test::CurrentStore current{*store};
    std::unique_ptr<engine::Engine> engine;
};

TEST_F(AwayPauseScenarioTest, PullingOutThePadThatDrivesPausesTheRun) {
    testing_support::VirtualPad pad;
    ASSERT_TRUE(pad.Started()) << SDL_GetError();
    pad.Plug();
    Run(0.2);
    pad.SetButton(SDL_CONTROLLER_BUTTON_A, true);  // gas
    Run(3.0);
    ASSERT_GT(LevelController::I->carController->Speed(), 1.0f) << "the pad drives the car";
    ASSERT_EQ(Pause().state(), game::PauseMenu::State::Playing);

    pad.Unplug();
    Run(0.5);
    EXPECT_EQ(Pause().state(), game::PauseMenu::State::Paused);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_TRUE(Pause().pauseWindow->gameObject().activeSelf());
    EXPECT_FALSE(engine::Input::Get().GetAction(engine::InputAction::Gas));
}

TEST_F(AwayPauseScenarioTest, LosingFocusPausesTheRunOnceAndOnlyAGoingRun) {
    Run(2.0);
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    engine::Input::Get().HandleEvent(focus);
    Run(0.5);
    EXPECT_EQ(Pause().state(), game::PauseMenu::State::Paused);
    // Already paused: going away again changes nothing.
    EXPECT_FALSE(game::AwayPause::PauseRun());
    EXPECT_EQ(Pause().state(), game::PauseMenu::State::Paused);
}

TEST(AwayPauseTest, WithoutARunThereIsNothingToPause) {
    ASSERT_FALSE(LevelController::I);
    EXPECT_FALSE(game::AwayPause::PauseRun());
}

}  // namespace
