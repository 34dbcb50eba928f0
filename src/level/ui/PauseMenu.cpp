/*
 * Drives the pause window through a small state machine: Playing to Paused to Resuming and back to
 * Playing, with Leaving as the end state that nothing here leaves. Pausing freezes tweens, time
 * and car sounds, then starts the menu's own motion; resuming undoes this in two steps, sounds at
 * once, tweens and time when the window is out. Restart and garage share one exit path, which
 * fades to black and then loads a scene.
 */
#include "level/ui/PauseMenu.h"

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShortcuts.h"
#include "level/LevelController.h"
#include "level/LevelMusicController.h"
#include "level/ui/LevelUIController.h"
#include "run/RunLink.h"
#include "services/SDKManager.h"
#include "startup/SceneController.h"
#include "state/SoundManager.h"
#include "vehicle/CarController.h"

namespace game {

namespace {

// Null when there is no level controller or it has no car; callers test for it.
CarController* Car() { return LevelController::I ? LevelController::I->carController.Get() : nullptr; }

void Click() {
    if (LevelMusicController::I) LevelMusicController::I->PlayClickSound();
}

// Hands back the running tween so that callers can add a delay or a completion callback.
engine::Tween Slide(engine::RectTransform& window, engine::Vec2 to, float seconds) {
    return engine::TweenShortcuts::DoProperty(window, &engine::RectTransform::anchoredPosition,
                                              &engine::RectTransform::SetAnchoredPosition, to, seconds)
        .SetUpdate(true);
}

}  // namespace

void PauseMenu::ConnectButtons() {
    engine::Ref<PauseMenu> self(this);
    if (pauseButton)
        pauseButton->onClick.AddListener([self] {
            if (self) self->CallPauseMenu();
        });
    if (resumeButton)
        resumeButton->onClick.AddListener([self] {
            // One resume per pause, however often the key or the button is pressed while it slides out.
            if (self && self->currentState == State::Paused) self->ContinuePlay();
        });
    // Restart and garage need no state test here, because Leave ignores every call after the
    // first.
    if (restartButton)
        restartButton->onClick.AddListener([self] {
            if (self) self->RestartGame();
        });
    if (garageButton)
        garageButton->onClick.AddListener([self] {
            if (self) self->BackToGarage();
        });
    if (musicButton)
        musicButton->onClick.AddListener([self] {
            if (self && self->levelUI) self->levelUI->MusicButtonPressed();
        });
    if (soundButton)
        soundButton->onClick.AddListener([self] {
            if (self && self->levelUI) self->levelUI->SoundButtonPressed();
        });
}

void PauseMenu::StopCarSounds() {
    if (!SoundManager::IsSoundEnabled()) return;
    if (CarController* car = Car()) {
        car->StopEngineSound();
        car->StopTurboSound();
    }
}

void PauseMenu::CallPauseMenu() {
    // The Playing test also turns down a pause while the window is still sliding out.
    if (currentState != State::Playing || RunLink::GameLostFlag()) return;
    currentState = State::Paused;
    Click();
    // This must come before the fade and the slide below are created, or they would be paused with
    // the rest and the window would stay off screen.
    engine::TweenManager::Get().PauseAll();
    engine::Time::SetTimeScale(0.0f);
    StopCarSounds();

    if (levelUI && levelUI->fader) {
        // Only the alpha changes; the fader keeps its current red, green and blue.
        engine::Color dim = levelUI->fader->color();
        dim.a = kFaderAlpha;
        levelUI->FadeInImage(*levelUI->fader, dim, 0.0f);
    }
    if (pauseWindow) pauseWindow->gameObject().SetActive(true);
    if (SDKManager::Instance)
        SDKManager::Instance->AdHandle(ShowAdType::showNativeInterstitialAd, kInterstitialPosition);
    if (pauseWindow) {
        pauseWindow->SetAnchoredPosition(kHiddenPosition);
        // The slide ends 0.1 + 0.25 = 0.35 s after the press, just before the 0.4 s dimming does.
        Slide(*pauseWindow, kShownPosition, kSlideInSeconds).SetDelay(kSlideInDelay);
    }
}

void PauseMenu::ContinuePlay() {
    if (currentState == State::Leaving) return;
    // A call while Playing, as after a refuel, leaves the state alone but still runs everything
    // below.
    if (currentState == State::Paused) currentState = State::Resuming;
    Click();
    if (SoundManager::IsSoundEnabled()) {
        if (CarController* car = Car()) {
            car->PlayEngineSound();
            if (car->isTurboEnabled) car->PlayTurboSound();
        }
    }
    if (levelUI && levelUI->fader) {
        engine::Color clear = levelUI->fader->color();
        clear.a = 0.0f;
        // The fade ends at 0.1 + 0.4 = 0.5 s, so the last 0.15 s of it overlap the running level,
        // which restarts at 0.35 s.
        levelUI->FadeOutImage(*levelUI->fader, clear, kResumeFadeDelay);
    }
    engine::Ref<PauseMenu> self(this);
    // Tweens and time are restored even if the menu is gone by then; only the window and the state
    // depend on it. The state test keeps a menu that is already Leaving from going back to
    // Playing.
    auto resumed = [self] {
        if (self && self->pauseWindow) self->pauseWindow->gameObject().SetActive(false);
        engine::TweenManager::Get().PlayAll();
        engine::Time::SetTimeScale(1.0f);
        if (self && self->currentState == State::Resuming) self->currentState = State::Playing;
    };
    if (pauseWindow) {
        Slide(*pauseWindow, kHiddenPosition, kSlideOutSeconds).OnComplete(resumed);
    } else {
        // With no window there is no slide to wait for, so the run goes on at once.
        resumed();
    }
}

void PauseMenu::BackToGarage() { Leave(false); }

void PauseMenu::RestartGame() { Leave(true); }

void PauseMenu::Leave(bool restart) {
    if (currentState == State::Leaving) return;
    currentState = State::Leaving;
    // Clears the paused level tweens and any unfinished slide or fade of the menu, including a
    // resume still waiting to complete. It has to precede the tweens started below, which would
    // otherwise be killed too.
    engine::TweenManager::Get().KillAll();
    Click();
    if (LevelMusicController::I) LevelMusicController::I->StopBackgroundMusic();
    StopCarSounds();

    engine::Ref<engine::RectTransform> window = pauseWindow;
    if (pauseWindow) {
        // The slide takes 0.35 s and the load comes at 0.25 + 0.4 = 0.65 s, so the time scale is
        // back at 1 before the scene changes.
        Slide(*pauseWindow, kHiddenPosition, kSlideOutSeconds).OnComplete([window] {
            if (window) window->gameObject().SetActive(false);
            engine::Time::SetTimeScale(1.0f);
        });
    } else {
        engine::Time::SetTimeScale(1.0f);
    }
    auto load = [restart] {
        // Ends whatever tweens were started during the fade, so none carries on into the next
        // scene.
        engine::TweenManager::Get().KillAll();
        if (restart) {
            // The same level again, straight from the build list: no loading scene in between.
            engine::SceneManager::LoadScene(engine::SceneManager::activeScene().buildIndex());
        } else {
            SceneController::LoadScene(kMenuScene, SceneController::LoadingScene::GameToMenu);
        }
    };
    if (levelUI && levelUI->fader) {
        engine::Color black = levelUI->fader->color();
        black.a = 1.0f;
        levelUI->FadeInImage(*levelUI->fader, black, kLeaveFadeDelay, load);
    } else {
        // Without a fader the same 0.65 s passes on an empty sequence, in real time because the
        // time scale may still be 0 when it starts.
        engine::TweenManager::Get()
            .NewSequence()
            .AppendInterval(kLeaveFadeDelay + LevelUIController::kFadeSeconds)
            .AppendCallback(load)
            .SetUpdate(true);
    }
}

}  // namespace game
