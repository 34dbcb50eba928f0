#include "menu/MenuAdController.h"

namespace game {

void MenuAdController::Awake() {
    if (!I) I = this;
}

void MenuAdController::OnDestroy() {
    if (I == this) I = nullptr;
}

// Stand-ins until step 2 of the menu.
void MenuAdController::SetAdButton() {}
void MenuAdController::EnableAdButton(bool) {}
void MenuAdController::StartAdBtnAnimation() {}
void MenuAdController::StopAdBtnAnimation() {}
bool MenuAdController::GlareMoving() const { return false; }
void MenuAdController::OnAdButtonClick() {}
void MenuAdController::OnFreeUpgradeButtonClick() {}
void MenuAdController::RewardedVideoAdRewardedEvent() {}
void MenuAdController::RewardedVideoAdClosedEvent() {}
void MenuAdController::RewardedVideoAdShowFailedEvent(const std::string&) {}
void MenuAdController::RewardedVideoAdEndedEvent() {}
void MenuAdController::PayMenuReward(bool) {}

}  // namespace game
