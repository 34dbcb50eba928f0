/*
 * Runs the purchase side of the garage: it shows the selected kind, lets the player pay with coins
 * or a rewarded video, and passes the levels gained on to the showcase car. The button's meaning
 * is held in its click listener, which is cleared and attached anew whenever the offer changes.
 * Both ways of paying raise the level first, then refresh the views that depend on it, then draw
 * for another free upgrade. Gains are counted while the window is open and played on the car once
 * it has slid out.
 */
#include "menu/garage/UpgradeWindow.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/prefs/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "localization/TextManager.h"
#include "menu/MenuController.h"
#include "menu/MenuMusicController.h"
#include "menu/MenuTextController.h"
#include "menu/UIAnimation.h"
#include "menu/garage/CarUIObject.h"
#include "menu/garage/UpgradePanelController.h"
#include "menu/garage/UpgradeUIObject.h"
#include "menu/map/MapController.h"
#include "services/SDKManager.h"
#include "state/CoinManager.h"
#include "state/GameData.h"
#include "state/PrefArrayCodec.h"

namespace game {
namespace {

using CarUpgrade = GameDataManager::CarUpgrade;

void SetActive(const engine::Ref<engine::SceneObject>& object, bool active) {
    if (object) object->SetActive(active);
}

void PlayKatching() {
    if (MenuMusicController::I) MenuMusicController::I->PlayKatchingSound();
}

}  // namespace

void UpgradeWindow::Start() {
    if (!I) I = this;
    SetActive(videoImage, false);
    // The listener id doubles as a guard against attaching the pair twice. The callbacks hold a
    // Ref and test it, since the button may still call them after this window is gone.
    if (buyButton && !pressListener) {
        engine::Ref<UpgradeWindow> self(this);
        pressListener = buyButton->onPress.AddListener([self] {
            if (self) self->ShowPressed(true);
        });
        releaseListener = buyButton->onRelease.AddListener([self] {
            if (self) self->ShowPressed(false);
        });
    }
}

void UpgradeWindow::OnEnable() {
    // Enabling can happen many times, but one subscription is enough. It is kept while the window
    // is disabled and given up only in OnDestroy, so a language change also reaches a hidden
    // window.
    if (languageListener) return;
    engine::Ref<UpgradeWindow> self(this);
    languageListener = MenuTextController::OnLanguageChange.AddListener([self] {
        if (self) self->SetUpgradeWindowText();
    });
}

void UpgradeWindow::OnDestroy() {
    if (languageListener) MenuTextController::OnLanguageChange.RemoveListener(languageListener);
    languageListener = 0;
    if (I == this) I = nullptr;
}

void UpgradeWindow::SetUpgradeWindow(CarUpgrade upgrade) {
    // Stored before the button is set up, because SetBuyButton and the click actions take the kind
    // from this field.
    carUpgrade = upgrade;
    SetUpgradeWindowText(upgrade);
    SetBuyButton();
}

void UpgradeWindow::SetUpgradeWindowText(CarUpgrade upgrade) {
    if (headerText) headerText->SetText(TextManager::GetUpgradeName(upgrade));
    if (upgradeInfoText) upgradeInfoText->SetText(TextManager::GetUpgradeInfo(upgrade));
}

// The language listener's entry: it rewrites the texts for the panel's selected kind and does
// nothing while no kind is selected.
void UpgradeWindow::SetUpgradeWindowText() {
    const UpgradePanelController* panel = UpgradePanelController::I.Get();
    if (panel && panel->activeUpgrade != CarUpgrade::None) SetUpgradeWindowText(panel->activeUpgrade);
}

void UpgradeWindow::ShowBuyButton(BuyButtonLook buttonLook, const std::string& label, bool interactable,
                                  float alpha) {
    // Remembered so that ShowPressed swaps between the two faces of the same look. A look without
    // a normal sprite leaves the current picture in place.
    look = buttonLook;
    if (buyButtonImage) {
        if (const engine::Sprite* face = buyButtonSprites[static_cast<size_t>(look)].normal)
            buyButtonImage->SetSprite(face);
    }
    SetActive(videoImage, look == BuyButtonLook::Video);
    if (buyButtonText) {
        buyButtonText->SetText(label);
        // The label keeps the colour the scene gave it; only its alpha says whether a tap does anything.
        buyButtonText->SetColor(buyButtonText->color().WithAlpha(alpha));
    }
    if (buyButton) buyButton->SetInteractable(interactable);
}

void UpgradeWindow::ShowPressed(bool held) {
    if (!buyButtonImage) return;
    const ButtonSprites& sprites = buyButtonSprites[static_cast<size_t>(look)];
    // A look without a pressed face keeps its normal one while held.
    const engine::Sprite* face = held && sprites.pressed ? sprites.pressed : sprites.normal;
    if (face) buyButtonImage->SetSprite(face);
}

// Derives the whole button from the current state, so it has to run again after any change of
// kind, level or balance. The cases go from free video to maximum to price, and the old listener
// is removed first, so that a press never carries out two offers.
void UpgradeWindow::SetBuyButton() {
    if (buyButton) buyButton->onClick.RemoveAllListeners();
    const GameDataManager* state = GameDataManager::I.Get();
    if (!state) return;
    const int car = state->CarID();
    const bool canRaise = state->CanUpgradeCar(car, carUpgrade);
    const UpgradePanelController* panel = UpgradePanelController::I.Get();
    engine::Ref<UpgradeWindow> self(this);
    if (canRaise && panel && panel->freeUpgrade == carUpgrade && !GameDataManager::ShowTutorial()) {
        ShowBuyButton(BuyButtonLook::Video, "", true, 1.0f);
        if (buyButton)
            buyButton->onClick.AddListener([self] {
                if (self) self->WatchAdForFreeUpgrade();
            });
        return;
    }
    if (!canRaise) {
        ShowBuyButton(BuyButtonLook::Max, TextManager::maxText, false, kDimmedAlpha);
        return;
    }
    const int price = state->GetNextUpgradePrice(car, carUpgrade);
    // Without group separators here; the panel's items write the same price grouped.
    const std::string label = std::to_string(price) + TextManager::coinSpriteTag;
    const bool affordable = CoinManager::IsEnoughCoins(price);
    // Too dear: the button stays pressable but does nothing.
    ShowBuyButton(BuyButtonLook::Price, label, true, affordable ? 1.0f : kDimmedAlpha);
    // An affordable price is the only case here that attaches a purchase. The action reads the
    // kind and the price again through the state when it runs.
    if (affordable && buyButton)
        buyButton->onClick.AddListener([self] {
            if (self) self->BuyUpgrade();
        });
}

void UpgradeWindow::ShowUpgradeWindow(float delay) {
    // The record covers one opening of the window; levels from an earlier opening have already
    // been handed to the car and would play again.
    purchasedUpgrades.clear();
    const bool tutorial = GameDataManager::ShowTutorial();
    if (fullScreenButton) fullScreenButton->gameObject().SetActive(!tutorial);
    if (window) {
        const float topBar = menuTopBar ? menuTopBar->Height() : 0.0f;
        // The target lies below the anchor by a share of the window's own height plus the top bar.
        // Were the share 0.1, a window 400 high under a bar of 100 would stop at y = -140.
        UIAnimation::MoveInRect(*window, {0.0f, -kShownGapFraction * window->Height() - topBar}, delay);
    }
    if (tutorial) {
        if (MenuController::I) SetActive(MenuController::I->buyButtonTutorialArrowsParenth, true);
        if (closeButton) closeButton->gameObject().SetActive(false);
    }
}

void UpgradeWindow::HideUpgradeWindow(float delay) {
    if (fullScreenButton) fullScreenButton->gameObject().SetActive(false);
    if (!window) return;
    engine::Ref<UpgradeWindow> self(this);
    // The car's animation is the slide's completion action, so it starts when the window has
    // cleared the view. It reads purchasedUpgrades at that moment, not when the hiding begins.
    UIAnimation::MoveOutRect({0.0f, kHiddenFraction * window->Height()}, *window, delay, [self] {
        if (self) self->AnimateCarUpgrades();
    });
}

// Pays with coins. The level and balance change before any view is touched, because each refresh
// below reads them back from the state.
void UpgradeWindow::BuyUpgrade() {
    GameDataManager* state = GameDataManager::I.Get();
    if (!state) return;
    const CarUpgrade kind = carUpgrade;
    // The state checks the maximum and the balance again, so a stale click buys nothing.
    if (!state->BuyCarUpgradeLevel(state->CarID(), kind)) return;
    // A second tap cannot buy twice.
    if (buyButton) buyButton->onClick.RemoveAllListeners();
    PlayKatching();
    if (MenuController::I) MenuController::I->UpdateCoinText();
    ShowLevelGained(kind);

    if (GameDataManager::ShowTutorial()) {
        // The garage tutorial's one purchase: back to Play, nothing else reacts until the menu is left.
        MenuController* menu = MenuController::I.Get();
        if (menu) {
            if (menu->playBtn) menu->playBtn->SetInteractable(true);
            SetActive(menu->buyButtonTutorialArrowsParenth, false);
            menu->MapAndPlayButtonsIn(kShowDelay);
        }
        if (UpgradePanelController* panel = UpgradePanelController::I.Get()) {
            if (UpgradeUIObject* item = panel->GetUpgradeUIObject(kind).Get()) {
                item->Disable();
                item->CloseUpgrade();
            }
        }
        HideUpgradeWindow(0.0f);
        // The window is on its way out: no video offer on it.
        ++purchasedUpgrades[kind];
        return;
    }
    ++purchasedUpgrades[kind];
    // Has to follow ShowLevelGained: the SetBuyButton inside it would otherwise replace a video
    // offer that was just drawn.
    CalculateRandomFreeUpgrade();
}

void UpgradeWindow::WatchAdForFreeUpgrade() {
    SDKManager* gateway = SDKManager::Instance.Get();
    if (!gateway) {
        engine::Log::Warning("UpgradeWindow: no advertising gateway; no free upgrade video");
        return;
    }
    engine::Ref<UpgradeWindow> self(this);
    // No failure action: a video that does not complete changes nothing.
    gateway->AdHandle(ShowAdType::showRewardVideo, kRewardedVideoPosition, [self] {
        if (self) self->FreeUpgrade();
    });
}

void UpgradeWindow::FreeUpgrade() {
    // Whichever offer led here, this visit's free kind is used up.
    if (UpgradePanelController* panel = UpgradePanelController::I.Get())
        panel->freeUpgrade = CarUpgrade::None;
    if (buyButton) buyButton->onClick.RemoveAllListeners();
    PlayKatching();
    const CarUpgrade kind = carUpgrade;
    GameDataManager* state = GameDataManager::I.Get();
    if (!state) return;
    const int car = state->CarID();
    // The increase reports nothing here, so the levels before and after are compared: 3 to 4
    // counts as a gain, while a level that stays put adds no entry for the car to play.
    const int before = state->GetCarUpgradeLevel(car, kind);
    state->IncreaseCarUpdateLevel(car, kind, 1);
    ShowLevelGained(kind);
    // Only a level that was really gained plays on the showcase car.
    if (state->GetCarUpgradeLevel(car, kind) > before) ++purchasedUpgrades[kind];
    CalculateRandomFreeUpgrade();
}

// The refresh shared by both ways of paying. It expects the new level to be stored already and
// brings the map's car, the buy button and the row into line with it.
void UpgradeWindow::ShowLevelGained(CarUpgrade kind) {
    if (MapController::I && GameDataManager::I)
        MapController::I->SetMapCarUIObject(GameDataManager::I->CarID());
    SetBuyButton();
    if (UpgradePanelController* panel = UpgradePanelController::I.Get()) {
        if (UpgradeUIObject* item = panel->GetUpgradeUIObject(kind).Get()) {
            item->Set(true);
            item->BuyAnimation();
        }
        // The whole row is recoloured, not just the bought item, because a smaller balance can put
        // other kinds out of reach.
        panel->SetUpgradesPriceColor();
    }
    // The first Turbo level asks for the turbo lesson in the next level; once the key exists the lesson
    // owns it.
    if (kind == CarUpgrade::Turbo && engine::Preferences::HasCurrent() &&
        !engine::Preferences::Current().HasKey(GameDataManager::kShowTurboTutorialKey)) {
        PrefArrayCodec::SetBool(GameDataManager::kShowTurboTutorialKey, true);
    }
}

void UpgradeWindow::CalculateRandomFreeUpgrade() {
    // The upper bound is exclusive, so kFreeDrawBelow of the kFreeDrawOutcomes values win. Were
    // they 3 and 10, draws 0 to 2 would win and 3 to 9 lose. A losing draw leaves the button as
    // SetBuyButton made it.
    const int draw = engine::Random::Range(0, kFreeDrawOutcomes);
    if (draw >= kFreeDrawBelow) {
        engine::Log::Info("Bad Luck +) : {}", draw);
        return;
    }
    if (buyButton) buyButton->onClick.RemoveAllListeners();
    const GameDataManager* state = GameDataManager::I.Get();
    // A winning draw is void once the kind is at its maximum; the button shows that instead of a
    // video that could raise nothing.
    if (!state || !state->CanUpgradeCar(state->CarID(), carUpgrade)) {
        ShowBuyButton(BuyButtonLook::Max, TextManager::maxText, false, kDimmedAlpha);
        return;
    }
    engine::Log::Info("Free Upgrade: {}", draw);
    // This offer lives in the button alone. freeUpgrade is not set, so the row shows no badge for
    // it, and the next SetBuyButton, for instance when another kind is selected, replaces it.
    ShowBuyButton(BuyButtonLook::Video, "", true, 1.0f);
    engine::Ref<UpgradeWindow> self(this);
    if (buyButton)
        buyButton->onClick.AddListener([self] {
            if (self) self->WatchAdForFreeUpgrade();
        });
}

// Hands the car everything gained since the window opened in one go, so several purchases play
// together. Without a menu, or a picture for the current car, nothing is played.
void UpgradeWindow::AnimateCarUpgrades() {
    const MenuController* menu = MenuController::I.Get();
    if (!menu || !GameDataManager::I) return;
    const int car = GameDataManager::I->CarID();
    if (CarUIObject* showcase = menu->GetCarUIObject(car).Get())
        showcase->AnimatePurchasedUpgrades(purchasedUpgrades, car);
}

}  // namespace game
