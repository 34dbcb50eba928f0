/*
 * Draws one upgrade item from the stored game state and handles the taps that select it. Each
 * refresh reads the current car's level afresh, so a caller changes the state first and refreshes
 * afterwards. The selection itself lives in the panel's activeUpgrade, shared by the whole row; a
 * tap compares it with this item's kind to decide between opening, closing and switching, then
 * drives the window, the menu buttons and the item's own tweens together.
 */
#include "menu/garage/UpgradeUIObject.h"

#include "engine/core/SceneObject.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "localization/TextManager.h"
#include "menu/MenuController.h"
#include "menu/MenuMusicController.h"
#include "menu/UIAnimation.h"
#include "menu/garage/UpgradePanelController.h"
#include "menu/garage/UpgradeSpritesManager.h"
#include "menu/garage/UpgradeWindow.h"
#include "services/SDKManager.h"
#include "state/CoinManager.h"
#include "state/GameData.h"

namespace game {
namespace {

using CarUpgrade = GameDataManager::CarUpgrade;

void SetActive(const engine::Ref<engine::SceneObject>& object, bool active) {
    if (object) object->SetActive(active);
}

bool Tweening(const engine::Ref<engine::RectTransform>& rect) {
    return rect && UIAnimation::IsTweening(*rect);
}

// The item's rectangle to `y` (keeping its x) and `scale`, over the selection's time.
void MoveItem(engine::RectTransform& rect, float y, float scale) {
    engine::TweenShortcuts::DoScale(rect.transform(), scale, UpgradeUIObject::kSelectSeconds);
    // The target x is read once, at the call, so the row must already be laid out and the layout
    // group must no longer be placing the items.
    engine::TweenShortcuts::DoProperty(
        rect, &engine::RectTransform::anchoredPosition, &engine::RectTransform::SetAnchoredPosition,
        engine::Vec2{rect.anchoredPosition().x, y}, UpgradeUIObject::kSelectSeconds);
}

}  // namespace

// Redraws icon, segments and price. With animateLastUpgrade the segment of the level just gained
// also pulses, so the flag belongs after a purchase and stays false for a plain refresh.
void UpgradeUIObject::Set(bool animateLastUpgrade) {
    const GameDataManager* state = GameDataManager::I.Get();
    if (!state) return;
    const int car = state->CarID();
    const int level = state->GetCarUpgradeLevel(car, carUpgrade);
    const int max = state->GetMaxUpdateLevel(carUpgrade);
    SetUpgradeIcon();
    // At level 2 of 5, segments 0 and 1 get the filled sprite and 2 to 4 the empty one. The second
    // bound covers a bar with fewer images than the kind has levels.
    for (int i = 0; i < max && i < static_cast<int>(upgradeBarImgs.size()); ++i) {
        if (engine::Image* bar = upgradeBarImgs[static_cast<size_t>(i)].Get())
            bar->SetSprite(barSprites[i < level ? 0 : 1]);
    }
    // Levels count from 1 and segments from 0, so level 2 pulses segment 1. Level 0 gives -1 and
    // nothing pulses.
    const int newest = level - 1;
    if (animateLastUpgrade && newest >= 0 && newest < static_cast<int>(upgradeBarImgs.size())) {
        if (engine::Image* bar = upgradeBarImgs[static_cast<size_t>(newest)].Get()) {
            // A pulse cut short by the next purchase would leave the segment grown: it starts from rest.
            engine::Transform& segment = bar->transform();
            engine::TweenManager::Get().Kill(engine::TweenId(segment));
            segment.SetLocalScale({1.0f, 1.0f, 1.0f});
            // Two yoyo loops are one trip out and one back, so the segment ends at the scale of 1
            // set just above.
            engine::TweenShortcuts::DoScale(segment, engine::Vec3{kPulseScale, kPulseScale, 0.0f},
                                            kPulseSeconds)
                .SetLoops(2, engine::LoopType::Yoyo);
        }
    }
    SetUpgradePriceColor();
}

void UpgradeUIObject::SetUpgradeIcon() {
    if (!upgradeImg) return;
    const int car = GameDataManager::I ? GameDataManager::I->CarID() : 0;
    const engine::Sprite* icon =
        UpgradeSpritesManager::I ? UpgradeSpritesManager::I->GetSprite(carUpgrade, car) : nullptr;
    upgradeImg->SetSprite(icon);
    // Without an icon (bad content, logged where it was read) the well stays empty rather than white.
    upgradeImg->SetEnabled(icon != nullptr);
}

// Picks one of three looks in a fixed order: maximum, free video, price. The maximum comes first
// so that a kind that can no longer be raised never shows a video badge. Each branch sets both the
// badge and the plate, directly or on the way to it, since the previous look may have left either
// one on.
void UpgradeUIObject::SetUpgradePriceColor() {
    const GameDataManager* state = GameDataManager::I.Get();
    if (!state) return;
    const int car = state->CarID();
    if (!state->CanUpgradeCar(car, carUpgrade)) {
        SetActive(videoImage, false);
        SetActive(maxPlate, true);
        if (upgradePriceText) {
            upgradePriceText->SetText(TextManager::maxText);
            upgradePriceText->SetColor(maxTextColor);
        }
        return;
    }
    SetActive(maxPlate, false);
    const UpgradePanelController* panel = UpgradePanelController::I.Get();
    if (panel && panel->freeUpgrade == carUpgrade && !GameDataManager::ShowTutorial()) {
        // The badge alone; the label stays as it was.
        SetActive(videoImage, true);
        return;
    }
    SetActive(videoImage, false);
    const int price = state->GetNextUpgradePrice(car, carUpgrade);
    if (upgradePriceText) {
        upgradePriceText->SetText(CoinAnimator::CoinText(price, nfi));
        // Exactly enough coins counts as affordable: with 500 coins a price of 500 is drawn solid,
        // a price of 501 at half alpha.
        upgradePriceText->SetColor(basicTextColor.WithAlpha(CoinManager::coins < price ? 0.5f : 1.0f));
    }
}

void UpgradeUIObject::OnClick() {
    // Every tap asks for an interstitial while the cool-down allows one, whatever happens next.
    if (SDKManager* gateway = SDKManager::Instance.Get(); gateway && !gateway->isCd()) {
        gateway->AdHandle(ShowAdType::showNativeInterstitialAd, kInterstitialPosition);
        // Set straight after the request, so that following taps skip the advert for as long as
        // the flag stays set.
        gateway->isCd(true);
    }
    UpgradeWindow* window = UpgradeWindow::I.Get();
    MenuController* menu = MenuController::I.Get();
    UpgradePanelController* panel = UpgradePanelController::I.Get();
    const bool tutorial = GameDataManager::ShowTutorial();
    // Selecting slides the window and the menu's buttons in opposite directions. A tap during
    // either slide is dropped, because it would start a reverse slide against the one still
    // running.
    if (window && Tweening(window->window)) return;
    if (menu && Tweening(menu->playBtnBg)) return;
    // With Fuel already active in the tutorial, another tap would reach the closing branch below
    // and take away the window the player has to buy from.
    if (!panel || (panel->activeUpgrade == CarUpgrade::Fuel && tutorial)) return;

    if (MenuMusicController::I) MenuMusicController::I->PlayClickSound();
    if (tutorial && carUpgrade == CarUpgrade::Fuel && menu)
        SetActive(menu->upgradeTutorialArrowsParenth, false);

    if (panel->activeUpgrade == CarUpgrade::None) {
        // Opening sends the menu buttons out at once and brings the window in after kShowDelay;
        // closing does the reverse. The window is filled before it starts to move, so it never
        // slides in with another kind's text.
        panel->activeUpgrade = carUpgrade;
        if (window) window->SetUpgradeWindow(carUpgrade);
        if (menu) menu->MapAndPlayButtonsOut(0.0f);
        if (window) window->ShowUpgradeWindow(UpgradeWindow::kShowDelay);
        OpenUpgrade();
    } else if (panel->activeUpgrade == carUpgrade) {
        panel->activeUpgrade = CarUpgrade::None;
        if (window) window->HideUpgradeWindow(0.0f);
        if (menu) menu->MapAndPlayButtonsIn(UpgradeWindow::kShowDelay);
        CloseUpgrade();
    } else {
        // Another kind is open: the window stays where it is and shows this one.
        if (UpgradeUIObject* previous = panel->GetUpgradeUIObject(panel->activeUpgrade).Get())
            previous->CloseUpgrade();
        // Overwritten only now, because finding the item to close needs the old kind.
        panel->activeUpgrade = carUpgrade;
        if (window) window->SetUpgradeWindow(carUpgrade);
        OpenUpgrade();
    }
}

void UpgradeUIObject::OpenUpgrade() {
    if (backgroundImg) backgroundImg->SetSprite(backgroundSprites[0]);
    if (rect) {
        // Grown, the item reaches over its neighbours: it draws after them (the row is laid out by now).
        rect->transform().SetAsLastSibling();
        MoveItem(*rect, kSelectedY, kSelectedScale);
    }
}

void UpgradeUIObject::CloseUpgrade() {
    if (backgroundImg) backgroundImg->SetSprite(backgroundSprites[1]);
    if (rect) MoveItem(*rect, kRestingY, 1.0f);
}

// Meant for the selected item: the swell runs from the current scale to 1.3 and settles at 1.2,
// the selected scale, not at 1.
void UpgradeUIObject::BuyAnimation() {
    engine::TweenManager& tweens = engine::TweenManager::Get();
    tweens.Kill(engine::TweenId(gameObject()));
    if (rect) {
        engine::RectTransform& item = *rect;
        tweens.Kill(engine::TweenId(item));
        // Running tweens are dropped under each id they may carry, so a quick second purchase does
        // not have two tweens writing the same scale.
        tweens.Kill(engine::TweenId(item.transform()));
        tweens.NewSequence()
            .Append(engine::TweenShortcuts::DoScale(item.transform(), kBuyScale, kBuySeconds))
            .Append(engine::TweenShortcuts::DoScale(item.transform(), kSelectedScale, kBuySeconds));
    }
    if (glowImg) {
        engine::Graphic& glow = *glowImg;
        tweens.Kill(engine::TweenId(glow));
        // Both fades are built before either plays, so both take their colour from the glow as it
        // is now; only the alpha differs, up to 0.5 and then down to 0.
        auto fade = [&glow](float alpha) {
            return engine::TweenShortcuts::DoProperty(glow, &engine::Graphic::color,
                                                      &engine::Graphic::SetColor,
                                                      glow.color().WithAlpha(alpha), kBuySeconds);
        };
        tweens.NewSequence().Append(fade(kGlowAlpha)).Append(fade(0.0f));
    }
}

// Stops taps only; the item still redraws and animates. Nothing in this class enables the button
// again.
void UpgradeUIObject::Disable() {
    if (button) button->SetEnabled(false);
}

}  // namespace game
