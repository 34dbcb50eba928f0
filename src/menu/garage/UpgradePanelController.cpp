#include "menu/garage/UpgradePanelController.h"

#include "engine/core/Routine.h"

namespace game {
namespace {

// Raises the panel's signal once the frame in which Init ran has ended (its layout pass).
engine::Routine LayoutPass(engine::Ref<UpgradePanelController> panel) {
    co_await engine::Wait::EndOfFrame();
    if (!panel) co_return;
    engine::UiEvent& onInit = panel->OnInit;
    onInit.Invoke();
    onInit.RemoveAllListeners();
}

}  // namespace

void UpgradePanelController::Awake() {
    if (!I) I = this;
}

void UpgradePanelController::OnEnable() {}  // stand-in until the garage is built

void UpgradePanelController::OnDestroy() {
    if (I == this) I = nullptr;
}

void UpgradePanelController::Init() {
    // stand-in until the garage is built: no items yet, only the layout pass's signal.
    activeUpgrade = GameDataManager::CarUpgrade::None;
    StartRoutine(LayoutPass(engine::Ref<UpgradePanelController>(this)));
}

void UpgradePanelController::SetUpgradeUIObjects() {}  // stand-in until the garage is built

engine::Ref<UpgradeUIObject> UpgradePanelController::GetUpgradeUIObject(
    GameDataManager::CarUpgrade upgrade) const {
    const int index = static_cast<int>(upgrade);
    if (index < 0 || index >= static_cast<int>(upgradeUIObjects.size())) return {};
    return upgradeUIObjects[static_cast<size_t>(index)];
}

void UpgradePanelController::SetUpgradeUIObject(GameDataManager::CarUpgrade) {
}  // stand-in until the garage is built

void UpgradePanelController::SetUpgradesPriceColor() {}  // stand-in until the garage is built

void UpgradePanelController::SetElementsAfterCoinsAdded() {}  // stand-in until the garage is built

}  // namespace game
