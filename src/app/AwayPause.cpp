/*
 * Two input listeners lead to PauseRun, which follows the level UI to its pause menu and button,
 * stopping at the first one that is null.
 */
#include "app/AwayPause.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "level/ui/LevelUIController.h"
#include "level/ui/PauseMenu.h"

namespace game {

void AwayPause::Install() {
    engine::Input& input = engine::Input::Get();
    input.onControllerLost.AddListener([] {
        if (PauseRun()) engine::Log::Info("Game controller gone: the run is paused");
    });
    input.onFocusLost.AddListener([] { PauseRun(); });
}

bool AwayPause::PauseRun() {
    LevelUIController* ui = LevelUIController::I.Get();
    PauseMenu* pause = ui ? ui->pauseMenu.Get() : nullptr;
    engine::Button* button = pause ? pause->pauseButton.Get() : nullptr;
    if (!button || !button->isActiveAndEnabled() || !button->IsInteractable()) return false;
    // A button that takes presses is not proof enough: the menu must also be in its playing state.
    if (pause->state() != PauseMenu::State::Playing) return false;
    pause->CallPauseMenu();
    // Asked after the call, so the log line appears only if the menu really paused.
    return pause->IsPaused();
}

}  // namespace game
