#pragma once
// UpgradeWindow: the garage's purchase window for one upgrade kind of the current car. It drops in when
// an item is selected, shows the kind's name and description and one buy button (buy for coins, take the
// next level free for a video, or nothing at the maximum). After every level gained there is a chance of
// 4 in 11 that the next level of the same kind is offered for a video while the window keeps showing
// that kind. When it closes, the levels gained while it was open play on the showcase car. Published as
// I (the first one to start wins).
#include <array>
#include <map>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "state/GameDataManager.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class RichText;
class SceneObject;
struct Sprite;
}  // namespace engine

namespace game {

// UpgradeWindow: the purchase window and its buy button's states.
class UpgradeWindow : public engine::Behaviour {
public:
    // Seconds the panel waits before the window drops in (the Play and Map buttons leave meanwhile).
    static constexpr float kShowDelay = 0.45f;
    // At rest the window's top lies this fraction of its height below the top bar; hidden, its anchored
    // y is this fraction of its height above the top.
    static constexpr float kShownGapFraction = 0.2f;
    static constexpr float kHiddenFraction = 1.1f;
    // The rewarded video of the free upgrade: at this position.
    static constexpr int kRewardedVideoPosition = 2;
    // After a level is gained an integer is drawn from 0 to kFreeDrawOutcomes − 1; below kFreeDrawBelow
    // the next level is offered for a video.
    static constexpr int kFreeDrawOutcomes = 11;
    static constexpr int kFreeDrawBelow = 4;
    // The label's alpha on a button that does nothing when tapped (too dear, or at the maximum).
    static constexpr float kDimmedAlpha = 0.5f;

    // What the buy button offers, and so which picture it wears.
    enum class BuyButtonLook { Price = 0, Video = 1, Max = 2 };
    struct ButtonSprites {
        const engine::Sprite* normal = nullptr;   // not owning: the sprite library's
        const engine::Sprite* pressed = nullptr;  // not owning; null: the button's tint shows the press
    };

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
    // The buy button's picture, and what it wears in each look (by BuyButtonLook).
    engine::Ref<engine::Image> buyButtonImage;
    std::array<ButtonSprites, 3> buyButtonSprites{};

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

    BuyButtonLook buyButtonLook() const { return look; }

private:
    // Puts the buy button in a look: its picture, the badge, the label's text and alpha, whether it can be
    // pressed; its click action is set by the caller.
    void ShowBuyButton(BuyButtonLook buttonLook, const std::string& label, bool interactable, float alpha);
    // What the purchase and the free upgrade share once the level is stored: the map's car picture, the
    // button, the item and the turbo lesson's flag.
    void ShowLevelGained(GameDataManager::CarUpgrade kind);
    void ShowPressed(bool held);

    BuyButtonLook look = BuyButtonLook::Price;
    int languageListener = 0;
    int pressListener = 0;
    int releaseListener = 0;
};

}  // namespace game
