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
struct Sprite;
}  // namespace engine

namespace game {

// UpgradeUIObject: an upgrade item and its animations.
class UpgradeUIObject : public engine::Behaviour {
public:
    // The item's anchored y at rest and while selected (canvas units), its scale while selected, and the
    // seconds either move takes.
    static constexpr float kRestingY = -140.0f;
    static constexpr float kSelectedY = -80.0f;
    static constexpr float kSelectedScale = 1.2f;
    static constexpr float kSelectSeconds = 0.2f;
    // A purchase: the item swells to kBuyScale and back to the selected scale, kBuySeconds each way,
    // while the glow flashes to kGlowAlpha and out.
    static constexpr float kBuyScale = 1.3f;
    static constexpr float kBuySeconds = 0.1f;
    static constexpr float kGlowAlpha = 0.5f;
    // The newest filled segment pulses to this scale and back once, kPulseSeconds each way.
    static constexpr float kPulseScale = 2.0f;
    static constexpr float kPulseSeconds = 0.1f;
    // The interstitial a tap asks for: a native interstitial at this position.
    static constexpr int kInterstitialPosition = 3;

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
    // The gold plate behind "MAX" on the price strip; shown only at the kind's maximum.
    engine::Ref<engine::SceneObject> maxPlate;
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
