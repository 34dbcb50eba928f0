/*
 * Runs rewarded videos for two rewards. Double coins go through SDKManager, whose callbacks pay or
 * give the garage button back directly; more fuel goes through AdManager, and its outcome returns
 * through the event methods or the failure hook. OnAdSuccess and OnAdFail choose their branch by
 * `currentRewardType`, so each click sets it before asking for a video.
 */
#include "level/LevelAdController.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "level/LevelController.h"
#include "level/LevelMusicController.h"
#include "level/ui/ResultScreen.h"
#include "menu/CoinAnimator.h"
#include "menu/GlareSweep.h"
#include "services/AdManager.h"
#include "services/SDKManager.h"
#include "state/CoinManager.h"
#include "state/GameDataManager.h"

namespace game {

engine::Ref<LevelAdController> LevelAdController::I;

void LevelAdController::Awake() {
    if (adButtonText) adButtonText->gameObject().SetActive(true);
    // A second instance neither replaces the published one nor touches its failure hook.
    if (I) return;
    I = this;
    AdManager::rewardedAdFailed = [] {
        if (I) I->OnAdFail();
    };
}

void LevelAdController::OnDestroy() {
    // Only the published instance clears the hook; otherwise destroying a spare one would cut off
    // the live controller.
    if (I.Get() != this) return;
    I.Reset();
    AdManager::rewardedAdFailed = nullptr;
}

// The area's own switch: the result window around it sleeps while hidden, the offer does not.
bool LevelAdController::IsAdActive() const { return adBackground && adBackground->activeSelf(); }

void LevelAdController::SetAdUI() {
    if (GameDataManager::ShowTutorial()) {
        if (adBackground) adBackground->SetActive(false);
        return;
    }
    // The area goes on before the text is written, because SetAdButtonText ignores calls while the
    // offer is inactive.
    if (adBackground) adBackground->SetActive(true);
    SetAdButtonText(CoinAnimator::CoinText(0));
}

void LevelAdController::SetAdButtonText(const std::string& text) {
    if (IsAdActive() && adButtonText) adButtonText->SetText(text);
}

void LevelAdController::EnableAdButton(bool enabled, bool hide) {
    if (!IsAdActive()) return;
    if (adButton) adButton->SetInteractable(enabled);
    if (adButtonGroup) adButtonGroup->SetAlpha(enabled ? 1.0f : 0.5f);
    // Nothing in this class switches the button's object on again after this.
    if (hide && adButton) adButton->gameObject().SetActive(false);
}

bool LevelAdController::GlareMoving() const { return adButtonGlare && GlareSweep::Moving(*adButtonGlare); }

void LevelAdController::StartGlareAnimation() {
    // Starting again in mid-sweep would record a moving position as the rest position.
    if (!adButtonGlare || GlareMoving() || !IsAdActive()) return;
    glareStartPosition = GlareSweep::Start(*adButtonGlare);
    glareRecorded = true;
}

void LevelAdController::StopGlareAnimation() {
    if (!adButtonGlare) return;
    // Until a sweep has recorded the rest position, null is passed so that the zero default is not
    // taken for one.
    GlareSweep::Stop(*adButtonGlare, glareRecorded ? &glareStartPosition : nullptr);
}

void LevelAdController::PayDoubleCoins() {
    if (!resultScreen) {
        engine::Log::Warning("LevelAdController: no result screen; the double coins are not paid");
        return;
    }
    ResultScreen& screen = *resultScreen;
    // With 120 run coins, 120 are added to the balance and the shown total goes from 120 to 240;
    // `totalCoins` itself stays 120.
    const int c = screen.totalCoins;
    CoinManager::AddCoins(c);
    screen.EnableGarageButton(true);
    if (coinAnimator && adButtonText && screen.resScrn_totalCoinsText) {
        coinAnimator->AnimateCoinsFromTextToText(*adButtonText, *screen.resScrn_totalCoinsText, c, 2 * c,
                                                 true);
    } else if (screen.resScrn_totalCoinsText) {
        screen.resScrn_totalCoinsText->SetText(CoinAnimator::CoinText(2 * c));
    }
}

void LevelAdController::OnAdButtonClick() {
    currentRewardType = RewardType::Coins;
    StopGlareAnimation();
    EnableAdButton(false, false);
    if (LevelMusicController::I) LevelMusicController::I->PlayClickSound();
    if (resultScreen) resultScreen->EnableGarageButton(false);
    SDKManager* gateway = SDKManager::Instance.Get();
    if (!gateway) {
        engine::Log::Warning("LevelAdController: no advertising gateway; no video to watch");
        // The reward type is already Coins, so this gives back the garage button disabled above.
        OnAdFail();
        return;
    }
    // The answer may come after this controller is gone, so the callbacks hold a Ref and test it
    // before use.
    engine::Ref<LevelAdController> self(this);
    gateway->AdHandle(
        ShowAdType::showRewardVideo, kRewardedVideoPosition,
        [self] {
            if (self) self->PayDoubleCoins();
        },
        [self] {
            if (self && self->resultScreen) self->resultScreen->EnableGarageButton(true);
        });
}

void LevelAdController::OnMoreFuelAdButtonClick() {
    // Set before the video is asked for, since a failure reported through the hook reads it in
    // OnAdFail.
    currentRewardType = RewardType::MoreFuel;
    StopGlareAnimation();
    EnableAdButton(false, false);
    if (LevelMusicController::I) LevelMusicController::I->PlayClickSound();
    if (resultScreen) resultScreen->EnableGarageButton(false);
    AdManager::ShowRewardedAd();
}

void LevelAdController::OnAdSuccess() {
    if (currentRewardType == RewardType::MoreFuel) {
        // The level controller grants fuel only while its offer is open, so a late success changes
        // nothing.
        if (LevelController::I) LevelController::I->CallRefilFuel();
        return;
    }
    PayDoubleCoins();
}

void LevelAdController::OnAdFail() {
    if (currentRewardType == RewardType::MoreFuel) {
        // FuelCancel closes the fuel window and goes on to GameLost, unless the run has already
        // ended.
        if (LevelController::I) LevelController::I->FuelCancel();
        return;
    }
    if (resultScreen) resultScreen->EnableGarageButton(true);
}

void LevelAdController::RewardedVideoAdRewardedEvent() {
    engine::Log::Info("RewardedVideoAdRewarded");
    OnAdSuccess();
}

void LevelAdController::RewardedVideoAdClosedEvent() {
    engine::Log::Info("Ad closed");
    OnAdFail();
}

void LevelAdController::RewardedVideoAdShowFailedEvent(const std::string& error) {
    engine::Log::Info("RewardedVideoAdShowFailed {}", error);
    OnAdFail();
}

// The end of playback settles nothing: paying waits for the rewarded event, and giving up for the
// closed or show-failed one.
void LevelAdController::RewardedVideoAdEndedEvent() { engine::Log::Info("RewardedVideoAdEnded"); }

}  // namespace game
