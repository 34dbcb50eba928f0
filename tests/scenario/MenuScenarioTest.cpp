// The menu in the game's real scenes as a player meets it: a returning player's start from the splash, the
// way back from a paused level, and the garage driven by the keyboard alone and by a gamepad alone, every
// window opened and closed on the way, and left through Play.
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/RichText.h"
#include "level/ui/PauseMenu.h"
#include "menu/MenuTestSupport.h"
#include "menu/RateUsWindow.h"

namespace {

using game::MenuController;
using menu_test::MenuSceneTest;

class MenuScenarioTest : public MenuSceneTest {
protected:
    static engine::FocusNavigator& Focus() { return *Built().focus; }
    static std::string Focused() {
        engine::Button* b = Focus().focused();
        return b ? b->gameObject().name : "";
    }
};

TEST_F(MenuScenarioTest, AReturningPlayersStartGoesFromTheSplashToTheMenuWithTheStoredStage) {
    StoreTutorial(false);
    StoreProgress(3, 2, 2, false);
    store->SetInt(game::TextManager::kLanguageIdxKey, 3);
    engine->LoadNow("splash");
    ASSERT_TRUE(RunUntil([] { return ActiveName() == game::SceneController::gameToMenuLoadingScene ||
                                     ActiveName() == "menu"; },
                         8.0));
    ASSERT_TRUE(RunUntil([] { return ActiveName() == "menu" && Revealed(); }, 8.0));
    EXPECT_EQ(Menu().stageText->text(), "ETAPPE 3-2");
    EXPECT_EQ(Built().texts->playText->text(), "SPIELEN");
    EXPECT_FALSE(Menu().tutorialLevelFinishedImg->activeSelf());
    EXPECT_TRUE(Menu().playBtn->interactable());
}

TEST_F(MenuScenarioTest, PauseThenGarageLandsInTheFinishedMenu) {
    StoreTutorial(false);
    game::PrefArrayCodec::SetBool(game::GameDataManager::kShowIntroKey, false);
    UseLanguage(menu_test::kEnglish);
    engine->LoadNow("lvl_1_1");
    ASSERT_TRUE(RunUntil([] { return game::LevelController::I && Ui().pauseMenu; }, 5.0));
    // Once the level has come out of black, the pause key (Esc) pauses it.
    ASSERT_TRUE(RunUntil([] { return !Ui().fader->gameObject().activeSelf(); }, 5.0));
    game::PauseMenu& pause = *Ui().pauseMenu;
    Key(SDLK_ESCAPE, true);
    Frames(1);
    Key(SDLK_ESCAPE, false);
    ASSERT_TRUE(RunUntil([&] { return pause.state() == game::PauseMenu::State::Paused; }, 2.0));
    RunFor(0.5);
    Tap(*pause.garageButton);
    ASSERT_TRUE(RunUntil([] { return ActiveName() == "menu" && Revealed(); }, 10.0));
    EXPECT_EQ(Menu().stageText->text(), "STAGE 1-1");
    EXPECT_TRUE(Menu().playBtn->interactable());
}

// The keyboard alone (arrows, Enter, Esc) and a gamepad alone (d-pad, A, B) take the same way.
enum class Control { Up, Down, Left, Right, Press, Back };

class MenuControlsScenarioTest : public MenuScenarioTest, public testing::WithParamInterface<bool> {
protected:
    void Use(Control c) {
        const bool pad = GetParam();
        switch (c) {
            case Control::Up:
                return pad ? PadTap(SDL_CONTROLLER_BUTTON_DPAD_UP) : KeyTap(SDLK_UP);
            case Control::Down:
                return pad ? PadTap(SDL_CONTROLLER_BUTTON_DPAD_DOWN) : KeyTap(SDLK_DOWN);
            case Control::Left:
                return pad ? PadTap(SDL_CONTROLLER_BUTTON_DPAD_LEFT) : KeyTap(SDLK_LEFT);
            case Control::Right:
                return pad ? PadTap(SDL_CONTROLLER_BUTTON_DPAD_RIGHT) : KeyTap(SDLK_RIGHT);
            case Control::Press:
                return pad ? PadTap(SDL_CONTROLLER_BUTTON_A) : KeyTap(SDLK_RETURN);
            case Control::Back:
                return pad ? PadTap(SDL_CONTROLLER_BUTTON_B) : KeyTap(SDLK_ESCAPE);
        }
    }
    // From the garage, with the focus lost or on Play, to the settings button (over the coin offer).
    void ToSettingsButton() {
        Use(Control::Up);
        EXPECT_EQ(Focused(), "PlayButton") << "the first press shows the focus on Play";
        EXPECT_TRUE(Focus().RingShown());
        Use(Control::Up);
        Use(Control::Left);
        ASSERT_EQ(Focused(), "SettingsButton");
    }
};

TEST_P(MenuControlsScenarioTest, TheyAloneOpenAndCloseEveryWindowAndLeaveThroughPlay) {
    // A finished game, so the settings' reset button can be pressed.
    StoreProgress(1, 1, 0, true);
    OpenMenu();
    MenuController& m = Menu();

    Use(Control::Back);
    ASSERT_TRUE(Shown(m.quitWindow)) << "back in the garage asks whether to quit";
    Use(Control::Back);
    EXPECT_FALSE(Shown(m.quitWindow));

    ToSettingsButton();
    Use(Control::Press);
    ASSERT_TRUE(Shown(m.settingsWindow));
    // In the window the first press finds the button nearest to where the focus was.
    Use(Control::Right);
    EXPECT_EQ(Focused(), "MusicButton");
    Use(Control::Right);
    Use(Control::Right);
    EXPECT_EQ(Focused(), "GhostButton");
    Use(Control::Right);
    ASSERT_EQ(Focused(), "ControlsButton");
    Use(Control::Press);
    ASSERT_TRUE(Shown(game::ControlsWindow::I->window));
    EXPECT_FALSE(Shown(m.settingsWindow)) << "it takes the settings window's place";
    Use(Control::Back);
    EXPECT_FALSE(Shown(game::ControlsWindow::I->window));
    ASSERT_TRUE(Shown(m.settingsWindow)) << "and gives it back when it closes";
    Use(Control::Right);
    ASSERT_EQ(Focused(), "RateUsButton");
    Use(Control::Press);
    ASSERT_TRUE(Shown(game::RateUsWindow::I->window));
    EXPECT_FALSE(Shown(m.settingsWindow)) << "it takes the settings window's place";
    Use(Control::Back);
    EXPECT_FALSE(Shown(game::RateUsWindow::I->window));

    ToSettingsButton();
    Use(Control::Press);
    ASSERT_TRUE(Shown(m.settingsWindow));
    Use(Control::Down);
    Use(Control::Down);
    Use(Control::Down);
    ASSERT_EQ(Focused(), "ResetProgressButton");
    Use(Control::Press);
    ASSERT_TRUE(Shown(m.resetWindow));
    EXPECT_FALSE(Shown(m.settingsWindow));
    Use(Control::Back);
    EXPECT_FALSE(Shown(m.resetWindow)) << "back is the reset window's No";
    EXPECT_TRUE(State().GameFinished());

    // The game-finished window comes from the map's animation at the end of the game.
    m.GameFinishedWindowIn(0.0f);
    Settle();
    ASSERT_TRUE(Shown(m.gameFinishedWindow));
    Use(Control::Back);
    EXPECT_FALSE(Shown(m.gameFinishedWindow));

    Use(Control::Right);
    EXPECT_EQ(Focused(), "PlayButton") << "with the windows gone the focus starts on Play again";
    Use(Control::Press);
    ASSERT_TRUE(RunUntil([] { return ActiveName() == game::SceneController::menuToGameLoadingScene; }, 2.0));
    EXPECT_EQ(game::SceneController::sceneToLoad, "lvl_1_1");
}

INSTANTIATE_TEST_SUITE_P(KeyboardOrPad, MenuControlsScenarioTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "Gamepad" : "Keyboard");
                         });

}  // namespace
