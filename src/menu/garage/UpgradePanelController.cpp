#include "menu/garage/UpgradePanelController.h"

#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "menu/garage/UpgradeUIObject.h"
#include "menu/garage/UpgradeWindow.h"

namespace game {
namespace {

using CarUpgrade = GameDataManager::CarUpgrade;

}  // namespace

void UpgradePanelController::Awake() {
    if (!I) I = this;
}

void UpgradePanelController::OnEnable() {
    GameDataManager* state = GameDataManager::I.Get();
    if (!state) return;
    state->LoadUpgradeLevels();
    // The kinds of the current car that can still be raised, in item order; one of them is this visit's
    // free upgrade. None left: the free kind stays as it was, and only a kind that can be raised is ever
    // honoured.
    const int car = state->CarID();
    std::vector<CarUpgrade> open;
    for (int kind = 0; kind < GameDataManager::kUpgradeKindCount; ++kind) {
        if (state->CanUpgradeCar(car, static_cast<CarUpgrade>(kind)))
            open.push_back(static_cast<CarUpgrade>(kind));
    }
    if (!open.empty())
        freeUpgrade = open[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(open.size())))];
}

void UpgradePanelController::OnDestroy() {
    if (I == this) I = nullptr;
}

void UpgradePanelController::Init() {
    activeUpgrade = CarUpgrade::None;
    SetUpgradeUIObjects();
    StartRoutine(LayoutPass());
}

// A member rather than a free function taking the panel: clang 14 cannot assemble that coroutine in the
// fuzz build ("Cannot represent a difference across sections").
engine::Routine UpgradePanelController::LayoutPass() {
    const engine::Ref<UpgradePanelController> self(this);
    co_await engine::Wait::EndOfFrame();
    if (!self) co_return;
    if (upgradeUIObjectHLG) upgradeUIObjectHLG->SetEnabled(false);
    OnInit.Invoke();
    OnInit.RemoveAllListeners();
}

void UpgradePanelController::SetUpgradeUIObjects() {
    const bool tutorial = GameDataManager::ShowTutorial();
    for (const auto& item : upgradeUIObjects) {
        if (!item) continue;
        item->Set(false);
        // The garage tutorial buys Fuel and nothing else.
        if (tutorial && item->carUpgrade != CarUpgrade::Fuel) item->Disable();
    }
}

engine::Ref<UpgradeUIObject> UpgradePanelController::GetUpgradeUIObject(CarUpgrade upgrade) const {
    const int index = static_cast<int>(upgrade);
    if (index < 0 || index >= static_cast<int>(upgradeUIObjects.size())) return {};
    return upgradeUIObjects[static_cast<size_t>(index)];
}

void UpgradePanelController::SetUpgradeUIObject(CarUpgrade upgrade) {
    if (UpgradeUIObject* item = GetUpgradeUIObject(upgrade).Get()) item->Set(false);
}

void UpgradePanelController::SetUpgradesPriceColor() {
    for (const auto& item : upgradeUIObjects) {
        if (item) item->SetUpgradePriceColor();
    }
}

void UpgradePanelController::SetElementsAfterCoinsAdded() {
    SetUpgradesPriceColor();
    if (activeUpgrade != CarUpgrade::None && UpgradeWindow::I)
        UpgradeWindow::I->SetUpgradeWindow(activeUpgrade);
}

}  // namespace game
