#pragma once
// PlayerScenarioTest: the start-up fixture (fresh engine and in-memory store, the game's scenes, a German
// device) with a player's hands: taps at the middle of a button as it is laid out on the screen, and the
// keys bound to the driving buttons. Also the level interface of the running level, and the class-wide
// figures of the last run as a new program run has them.
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "level/LevelController.h"
#include "level/ui/LevelUIController.h"
#include "level/ui/ResultScreen.h"
#include "services/AdManager.h"
#include "startup/StartupTestSupport.h"

namespace scenario_test {

class PlayerScenarioTest : public startup_test::StartupTest {
protected:
    void SetUp() override {
        StartupTest::SetUp();
        game::AdManager::menuAdReward = game::AdManager::kBaseAdReward;
        game::ResultScreen::balanceAtLevelStart.reset();
        game::ResultScreen::lastCountedCoins.reset();
    }
    void TearDown() override {
        engine::Input::Get().ReleaseAll();
        StartupTest::TearDown();
        engine::Time::SetTimeScale(1.0f);
    }

    // A finger tapping the middle of the button: whatever lies on top there gets the tap, in the next
    // frame, which this runs.
    void Tap(const engine::Button& button) {
        const auto* rect = button.gameObject().GetComponent<engine::RectTransform>();
        ASSERT_NE(rect, nullptr);
        const engine::Rect r = rect->ScreenRect();
        SDL_Event e{};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = SDL_PRESSED;
        e.button.x = static_cast<int>(r.x + r.width * 0.5f);
        e.button.y = static_cast<int>(r.y + r.height * 0.5f);
        engine::Input::Get().HandleEvent(e);
        e.type = SDL_MOUSEBUTTONUP;
        e.button.state = SDL_RELEASED;
        engine::Input::Get().HandleEvent(e);
        Frames(1);
    }
    // Pressed or let go in the next frame.
    static void Key(SDL_Keycode key, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = key;
        e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
        engine::Input::Get().HandleEvent(e);
    }
    // Frames of 1/60 s for this much real time.
    void RunFor(double seconds) {
        const double start = engine::Time::unscaledTimeAsDouble();
        while (engine::Time::unscaledTimeAsDouble() - start < seconds - 1e-9) Frames(1);
    }
    static game::LevelUIController& Ui() { return *game::LevelController::I->levelUIController; }
    static game::ResultScreen& Result() { return *Ui().resultScreen; }
};

}  // namespace scenario_test
