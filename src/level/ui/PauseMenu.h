#pragma once
// PauseMenu: the level's pause window. Pausing freezes the run (every tween paused, time scale 0, the
// car's engine and turbo sounds stopped) and slides the window in over the dimmed level; resuming slides
// it out and gives the run back; restart reloads the level scene directly and the garage button goes to
// the menu through the game-to-menu loading scene. Neither restart nor the garage ends the run: no
// attempt, best result or statistic is recorded. Its motion runs on real time, so it moves at time
// scale 0.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

namespace game {

class LevelUIController;

// PauseMenu: pause, resume, restart and back to the garage from a running level.
class PauseMenu : public engine::Behaviour {
public:
    static constexpr float kFaderAlpha = 0.75f;
    static constexpr float kSlideInDelay = 0.1f;
    static constexpr float kSlideInSeconds = 0.25f;
    static constexpr float kSlideOutSeconds = 0.35f;
    static constexpr float kResumeFadeDelay = 0.1f;
    static constexpr float kLeaveFadeDelay = 0.25f;
    static constexpr engine::Vec2 kShownPosition{0.0f, 0.0f};
    static constexpr engine::Vec2 kHiddenPosition{0.0f, -1550.0f};
    static constexpr int kInterstitialPosition = 4;
    static constexpr const char* kMenuScene = "menu";

    enum class State { Playing, Paused, Resuming, Leaving };

    engine::Ref<LevelUIController> levelUI;  // fader, fades and the music and sound buttons
    engine::Ref<engine::RectTransform> pauseWindow;
    engine::Ref<engine::Button> pauseButton;
    engine::Ref<engine::Button> resumeButton;
    engine::Ref<engine::Button> restartButton;
    engine::Ref<engine::Button> garageButton;
    engine::Ref<engine::Button> musicButton;
    engine::Ref<engine::Button> soundButton;

    // Binds the buttons; the builder calls it once.
    void ConnectButtons();

    // Ignored once the run has ended (the result screen leads on) and while already paused.
    void CallPauseMenu();
    // Also what the car asks for after a refuel: the window slides out (hidden or not) and the run goes on.
    void ContinuePlay();
    void BackToGarage();
    void RestartGame();

    State state() const { return currentState; }
    bool IsPaused() const { return currentState == State::Paused || currentState == State::Resuming; }

private:
    void StopCarSounds();
    void Leave(bool restart);

    State currentState = State::Playing;
};

}  // namespace game
