#pragma once
// UpgradePanelController: the garage's row of eight upgrade items for the current car, one per upgrade
// kind in CarUpgrade order. It remembers the selected kind (activeUpgrade) and the kind offered free for
// a video in this visit of the menu (freeUpgrade), recolours the prices when the balance changes, and
// reports to the menu once its layout pass is done (OnInit, one of the menu's two initialisation
// signals). Published as I (the first one wins).
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/UiEvent.h"
#include "state/GameDataManager.h"

namespace engine {
class HorizontalLayoutGroup;
}

namespace game {

class UpgradeUIObject;

// UpgradePanelController: the upgrade row, its selection and its free-upgrade kind.
class UpgradePanelController : public engine::Behaviour {
public:
    static inline engine::Ref<UpgradePanelController> I;

    // Lays the items out once; disabled after the first laid-out frame so the items can move freely.
    engine::Ref<engine::HorizontalLayoutGroup> upgradeUIObjectHLG;
    // Element i is the item of kind i.
    std::vector<engine::Ref<UpgradeUIObject>> upgradeUIObjects;
    GameDataManager::CarUpgrade activeUpgrade = GameDataManager::CarUpgrade::None;
    // Invoked once after the layout pass, then cleared.
    engine::UiEvent OnInit;
    GameDataManager::CarUpgrade freeUpgrade = GameDataManager::CarUpgrade::None;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    void Init();
    void SetUpgradeUIObjects();
    engine::Ref<UpgradeUIObject> GetUpgradeUIObject(GameDataManager::CarUpgrade upgrade) const;
    void SetUpgradeUIObject(GameDataManager::CarUpgrade upgrade);
    void SetUpgradesPriceColor();
    void SetElementsAfterCoinsAdded();

private:
    // Waits out the frame in which Init ran (the row is laid out in it), then lets the items move freely
    // and raises OnInit once.
    engine::Routine LayoutPass();
};

}  // namespace game
