#pragma once
// UpgradeWindow: the garage's purchase window for one upgrade kind of the current car. It drops in when
// an item is selected, shows the kind's name and description and one buy button (buy for coins, take the
// next level free for a video, or nothing at the maximum). When it closes, the levels gained while it was
// open play on the showcase car. Published as I (the first one wins).
#include <map>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "state/GameDataManager.h"

namespace engine {
class Button;
class RectTransform;
class RichText;
class SceneObject;
}  // namespace engine

namespace game {

// UpgradeWindow: the purchase window and its buy button's states.
class UpgradeWindow : public engine::Behaviour {
public:
    static inline engine::Ref<UpgradeWindow> I;

    engine::Ref<engine::RectTransform> menuTopBar;
    engine::Ref<engine::RectTransform> window;
    engine::Ref<engine::RichText> headerText;
    engine::Ref<engine::RichText> upgradeInfoText;
    engine::Ref<engine::RichText> buyButtonText;
    // Hidden during the garage tutorial; the menu's close action closes the window only while it shows.
    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::Button> buyButton;
    engine::Ref<engine::Button> fullScreenButton;
    GameDataManager::CarUpgrade carUpgrade = GameDataManager::CarUpgrade::None;
    // Levels gained per kind since the window was last shown.
    std::map<GameDataManager::CarUpgrade, int> purchasedUpgrades;
    engine::Ref<engine::SceneObject> videoImage;

    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

    void SetUpgradeWindow(GameDataManager::CarUpgrade upgrade);
    void SetUpgradeWindowText(GameDataManager::CarUpgrade upgrade);
    void SetUpgradeWindowText();
    void SetBuyButton();
    void ShowUpgradeWindow(float delay);
    void HideUpgradeWindow(float delay);
    void BuyUpgrade();
    void WatchAdForFreeUpgrade();
    void FreeUpgrade();
    void CalculateRandomFreeUpgrade();
    void AnimateCarUpgrades();
};

}  // namespace game
