/*
 * Closing starts two separate motions: the fader goes transparent, and the window slides down and
 * is deactivated when its slide ends. IsShowing reads that active flag, so it stays true
 * throughout the slide. The fader and the button are optional, but without a window the close
 * stops before the slide.
 */
#include "tutorial/TurboTutorialWindow.h"

#include "engine/core/SceneObject.h"
#include "engine/tween/TweenShortcuts.h"
#include "level/LevelMusicController.h"
#include "level/ui/LevelUIController.h"

namespace game {

void TurboTutorialWindow::ConnectButtons() {
    if (!closeButton) return;
    engine::Ref<TurboTutorialWindow> self(this);
    closeButton->onClick.AddListener([self] {
        if (self) self->CloseTutorialWindow();
    });
}

bool TurboTutorialWindow::IsShowing() const { return window && window->gameObject().activeSelf(); }

void TurboTutorialWindow::CloseTutorialWindow() {
    if (LevelMusicController::I) LevelMusicController::I->PlayClickSound();
    if (levelUI && levelUI->fader) {
        engine::Color clear = levelUI->fader->color();
        clear.a = 0.0f;
        levelUI->FadeOutImage(*levelUI->fader, clear, kFadeOutDelay);
    }
    // The window stays visible for the 0.35 s slide, and a second press in that time would start
    // another one.
    if (closeButton) closeButton->SetInteractable(false);
    if (!window) return;
    engine::Ref<engine::RectTransform> slid = window;
    engine::TweenShortcuts::DoProperty(*window, &engine::RectTransform::anchoredPosition,
                                       &engine::RectTransform::SetAnchoredPosition, kHiddenPosition,
                                       kSlideOutSeconds)
        .SetUpdate(true)
        .OnComplete([slid] {
            if (slid) slid->gameObject().SetActive(false);
        });
}

}  // namespace game
