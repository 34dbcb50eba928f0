#include "menu/garage/UpgradeWindow.h"

namespace game {

void UpgradeWindow::Start() {
    if (!I) I = this;
}

void UpgradeWindow::OnDestroy() {
    if (I == this) I = nullptr;
}

// stand-in until the garage is built: every operation below does nothing yet.
void UpgradeWindow::OnEnable() {}
void UpgradeWindow::SetUpgradeWindow(GameDataManager::CarUpgrade upgrade) { carUpgrade = upgrade; }
void UpgradeWindow::SetUpgradeWindowText(GameDataManager::CarUpgrade) {}
void UpgradeWindow::SetUpgradeWindowText() {}
void UpgradeWindow::SetBuyButton() {}
void UpgradeWindow::ShowUpgradeWindow(float) {}
void UpgradeWindow::HideUpgradeWindow(float) {}
void UpgradeWindow::BuyUpgrade() {}
void UpgradeWindow::WatchAdForFreeUpgrade() {}
void UpgradeWindow::FreeUpgrade() {}
void UpgradeWindow::CalculateRandomFreeUpgrade() {}
void UpgradeWindow::AnimateCarUpgrades() {}

}  // namespace game
