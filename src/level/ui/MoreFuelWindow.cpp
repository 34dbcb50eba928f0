/*
 * Carries the offer from its entrance to the player's answer. Showing refreshes the texts,
 * activates the object and starts two tweens, a backdrop fade and a panel slide. A press on either
 * button plays the click and passes the decision to the level controller; closing is left to Hide,
 * which neither handler calls.
 */
#include "level/ui/MoreFuelWindow.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/kit/GraphicTweens.h"
#include "level/LevelController.h"
#include "level/LevelMusicController.h"
#include "localization/TextManager.h"

namespace game {

// Each listener holds a Ref and tests it at the press, so a press after the window is gone does
// nothing. A second call would add a second listener to each button.
void MoreFuelWindow::ConnectButtons() {
    engine::Ref<MoreFuelWindow> self(this);
    if (acceptButton) {
        acceptButton->onClick.AddListener([self] {
            if (self) self->OnAcceptPressed();
        });
    }
    if (cancelButton) {
        cancelButton->onClick.AddListener([self] {
            if (self) self->OnCancelPressed();
        });
    }
}

void MoreFuelWindow::SetTexts() {
    if (titleText) titleText->SetText(TextManager::outOfFuelText);
    if (messageText) messageText->SetText(TextManager::adText);
}

void MoreFuelWindow::Show() {
    SetTexts();
    gameObject().SetActive(true);
    auto& tweens = engine::TweenManager::Get();
    if (backdrop) {
        // A fade left over from an earlier Show would compete with the new one for the alpha.
        tweens.Kill(backdrop);
        backdrop->SetAlpha(0.0f);
        engine::GraphicTweens::Fade(*backdrop, kBackdropAlpha, kShowSeconds).SetUpdate(true);
    }
    if (window) {
        engine::RectTransform* panel = window.Get();  // not owning; the tween ends with its target
        tweens.Kill(panel);
        panel->SetAnchoredPosition({0.0f, kStartY});
        // OutBack overshoots, so the panel rises from y = -1550 to slightly above 0 before
        // settling at the centre.
        engine::TweenShortcuts::DoProperty(*panel, &engine::RectTransform::anchoredPosition,
                                           &engine::RectTransform::SetAnchoredPosition,
                                           engine::Vec2{0.0f, 0.0f}, kShowSeconds)
            .SetEase(engine::Ease::OutBack)
            .SetUpdate(true);
    }
}

void MoreFuelWindow::Hide() {
    auto& tweens = engine::TweenManager::Get();
    if (backdrop) tweens.Kill(backdrop);
    if (window) {
        // The slide has to end first, or it could move the panel again after it is put in place.
        tweens.Kill(window.Get());
        window->SetAnchoredPosition({0.0f, 0.0f});
    }
    gameObject().SetActive(false);
}

bool MoreFuelWindow::IsShowing() const { return gameObject().activeSelf(); }

void MoreFuelWindow::OnAcceptPressed() {
    if (LevelMusicController::I) LevelMusicController::I->PlayClickSound();
    if (LevelController::I) LevelController::I->FuelContinue();
}

void MoreFuelWindow::OnCancelPressed() {
    if (LevelMusicController::I) LevelMusicController::I->PlayClickSound();
    if (LevelController::I) LevelController::I->FuelCancel();
}

}  // namespace game
