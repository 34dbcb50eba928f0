/*
 * Slides the window and its fader in and out through UIAnimation and keeps the window's texts in
 * the menu's language. The first enable registers a listener with MenuTextController, and it stays
 * until destruction, so the texts follow a language change even while the window is hidden.
 */
#include "menu/RateUsWindow.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/PlatformBridge.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "localization/TextManager.h"
#include "menu/MenuMusicController.h"
#include "menu/MenuTextController.h"
#include "menu/UIAnimation.h"

namespace game {

void RateUsWindow::Start() {
    if (!I) I = this;
}

void RateUsWindow::OnEnable() {
    // Enabling can happen many times; a handle other than 0 means the listener exists, and a
    // second one would write the texts twice and lose the first handle.
    if (languageListener) return;
    engine::Ref<RateUsWindow> self(this);
    languageListener = MenuTextController::OnLanguageChange.AddListener([self] {
        if (self) self->SetText();
    });
}

void RateUsWindow::OnDestroy() {
    if (languageListener) MenuTextController::OnLanguageChange.RemoveListener(languageListener);
    languageListener = 0;
    if (I == this) I = nullptr;
}

void RateUsWindow::SetText() {
    if (rateUsHeaderText) rateUsHeaderText->SetText(TextManager::rateUsText);
    if (rateUsButtonText) rateUsButtonText->SetText(TextManager::rateUsText);
    if (rateUsLikeItText) rateUsLikeItText->SetText(TextManager::likeItText);
    if (rateUsGiveUs5Text) rateUsGiveUs5Text->SetText(TextManager::giveUs5Text);
}

void RateUsWindow::ShowRateUs(float delay) {
    if (window) UIAnimation::MoveInRect(*window, {0.0f, 0.0f}, delay);
    if (faderImage) UIAnimation::FadeInImage(*faderImage, faderImage->color(), delay, kFaderAlpha);
}

void RateUsWindow::HideRateUs(float delay) {
    if (window) {
        const float canvasHeight = windowCanvasRT ? windowCanvasRT->Height() : 0.0f;
        // Half the canvas plus 0.6 of the window: a canvas 1000 high and a window 400 high give y
        // = 740. With centred anchors and pivot the lower edge then lies at 540, 40 above the
        // canvas edge at 500.
        UIAnimation::MoveOutRect({0.0f, 0.5f * canvasHeight + 0.6f * window->Height()}, *window, delay);
    }
    if (faderImage) UIAnimation::FadeOutImage(*faderImage, faderImage->color(), delay);
}

void RateUsWindow::OnRateUsButtonClick() {
    if (MenuMusicController::I) MenuMusicController::I->PlayClickSound();
    engine::PlatformBridge& bridge = engine::PlatformBridge::Get();
    if (!bridge.OpenStorePage())
        engine::Log::Warning("RateUsWindow: the store page {} could not be opened", bridge.Build().storePageUrl);
    // The window closes whether or not the store page opened.
    HideRateUs(0.0f);
}

bool RateUsWindow::IsOpenAndStill() const {
    return window && window->gameObject().activeSelf() && !UIAnimation::IsTweening(*window);
}

}  // namespace game
