#pragma once
// UpgradeUIObject: one item of the garage's upgrade row: the kind's icon at the car's level, a bar of
// level segments, and the price of the next level (or "MAX", or a video badge when the kind is this
// visit's free upgrade). Tapping it selects it and opens the upgrade window; tapping it again closes it.
#include <array>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "menu/CoinAnimator.h"
#include "state/GameDataManager.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class RichText;
class SceneObject;
class Sprite;
}  // namespace engine

namespace game {

// UpgradeUIObject: an upgrade item and its animations.
class UpgradeUIObject : public engine::Behaviour {
public:
    GameDataManager::CarUpgrade carUpgrade = GameDataManager::CarUpgrade::None;
    std::vector<engine::Ref<engine::Image>> upgradeBarImgs;
    engine::Ref<engine::Image> backgroundImg;
    engine::Ref<engine::Image> upgradeImg;
    engine::Ref<engine::Image> glowImg;
    engine::Ref<engine::RichText> upgradePriceText;
    engine::Ref<engine::RectTransform> rect;
    // Element 0 a filled segment, element 1 an empty one.
    std::array<const engine::Sprite*, 2> barSprites{};  // not owning
    // Element 0 the selected background, element 1 the normal one.
    std::array<const engine::Sprite*, 2> backgroundSprites{};  // not owning
    engine::Ref<engine::Button> button;
    engine::Color basicTextColor;
    engine::Color maxTextColor;
    engine::Ref<engine::SceneObject> videoImage;
    CoinAnimator::NumberFormat nfi;

    void Set(bool animateLastUpgrade);
    void SetUpgradeIcon();
    void SetUpgradePriceColor();
    void OnClick();
    void OpenUpgrade();
    void CloseUpgrade();
    void BuyAnimation();
    void Disable();
};

}  // namespace game
