/*
 * Offers coins or a free upgrade for watching a rewarded video. SetAdButton puts the coin offer on
 * show and is run again after a payment and by the closed, ended and failed events. The coin
 * button goes through the SDK gateway and is paid by its callback; the free upgrade goes through
 * AdManager and is granted by the rewarded event. freeUpgradeReward remembers which button was
 * pressed last, so that event knows what to give.
 */
#include "menu/MenuAdController.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "localization/TextManager.h"
#include "menu/CoinAnimator.h"
#include "menu/GlareSweep.h"
#include "menu/MenuController.h"
#include "menu/MenuMusicController.h"
#include "menu/garage/UpgradePanelController.h"
#include "menu/garage/UpgradeWindow.h"
#include "services/AdManager.h"
#include "services/SDKManager.h"
#include "state/CoinManager.h"
#include "state/GameDataManager.h"

namespace game {

void MenuAdController::Awake() {
    if (!I) I = this;
}

void MenuAdController::OnDestroy() {
    if (I == this) I = nullptr;
}

void MenuAdController::SetAdButton() {
    // During the tutorial the offer is hidden and neither its text nor its glare is set up.
    if (GameDataManager::ShowTutorial()) {
        if (adButton) adButton->gameObject().SetActive(false);
        return;
    }
    if (adRewardText) adRewardText->SetText("+" + std::to_string(AdManager::menuAdReward) + TextManager::coinSpriteTag);
    EnableAdButton(true);
    StartAdBtnAnimation();
}

void MenuAdController::EnableAdButton(bool enable) {
    if (!adButton) return;
    adButton->gameObject().SetActive(enable);
    // Showing the button also makes it clickable again, which undoes the lock OnAdButtonClick puts
    // on it. Hiding leaves that setting alone.
    if (enable) adButton->SetInteractable(true);
}

bool MenuAdController::GlareMoving() const { return adButtonGlare && GlareSweep::Moving(*adButtonGlare); }

void MenuAdController::StartAdBtnAnimation() {
    if (!adButtonGlare || GlareMoving()) return;
    // The rest position is recorded once: a sweep started again after a stop starts from there.
    if (glareRecorded) adButtonGlare->SetAnchoredPosition(glareStartPosition);
    glareStartPosition = GlareSweep::Start(*adButtonGlare);
    glareRecorded = true;
}

void MenuAdController::StopAdBtnAnimation() {
    // Before the first sweep there is no recorded place, so null is passed and the glare stays
    // where it is.
    if (adButtonGlare) GlareSweep::Stop(*adButtonGlare, glareRecorded ? &glareStartPosition : nullptr);
}

void MenuAdController::OnAdButtonClick() {
    // Clears the mark of an earlier free upgrade press, so a rewarded event after this click pays
    // coins.
    freeUpgradeReward = false;
    if (MenuMusicController::I) MenuMusicController::I->PlayClickSound();
    StopAdBtnAnimation();
    // Locked before the video is requested, so a second press cannot ask for another one;
    // SetAdButton unlocks it.
    if (adButton) adButton->SetInteractable(false);
    SDKManager* gateway = SDKManager::Instance.Get();
    if (!gateway) {
        engine::Log::Warning("MenuAdController: no advertising gateway; no video to watch");
        return;
    }
    engine::Ref<MenuAdController> self(this);
    // No failure action: after a failed video the button stays off until the menu is set up again.
    gateway->AdHandle(ShowAdType::showRewardVideo, kRewardedVideoPosition, [self] {
        if (self) self->PayMenuReward(true);
    });
}

void MenuAdController::PayMenuReward(bool flyCoins) {
    const int reward = AdManager::menuAdReward;
    // The coins are added first, because the upgrade panel and the coin text below are brought up
    // to date from the new balance.
    CoinManager::AddCoins(reward);
    if (UpgradePanelController::I) UpgradePanelController::I->SetElementsAfterCoinsAdded();
    SetAdButton();
    MenuController* menu = MenuController::I.Get();
    if (flyCoins && coinAnimator && adRewardText && menu && menu->coinText) {
        // CoinManager::coins already includes the reward here, so it is the total after payment.
        // Without the animation's texts or animator, the menu's coin text is updated directly.
        coinAnimator->AnimateCoinsFromTextToText(*adRewardText, *menu->coinText, reward, CoinManager::coins, false);
    } else if (menu) {
        menu->UpdateCoinText();
    }
}

void MenuAdController::OnFreeUpgradeButtonClick() {
    engine::Log::Info("Free Upgrade Video");
    // Set before the ad is shown, so that the rewarded event finds it and grants the upgrade
    // instead of coins.
    freeUpgradeReward = true;
    if (MenuMusicController::I) MenuMusicController::I->PlayClickSound();
    AdManager::ShowRewardedAd();
}

void MenuAdController::RewardedVideoAdRewardedEvent() {
    engine::Log::Info("RewardedVideoAdRewarded");
    if (freeUpgradeReward) {
        if (UpgradeWindow::I) UpgradeWindow::I->FreeUpgrade();
        return;
    }
    // The coins are paid either way; the ad's readiness decides only whether they may fly to the
    // coin text.
    PayMenuReward(AdManager::IsAdReady());
}

void MenuAdController::RewardedVideoAdClosedEvent() {
    engine::Log::Info("RewardedVideoAdClosed");
    SetAdButton();
}

void MenuAdController::RewardedVideoAdShowFailedEvent(const std::string& error) {
    engine::Log::Info("RewardedVideoAdShowFailed {}", error);
    SetAdButton();
}

void MenuAdController::RewardedVideoAdEndedEvent() {
    engine::Log::Info("RewardedVideoAdEnded");
    SetAdButton();
}

}  // namespace game
