#include "scenes/menu/MenuTopBarBuilder.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/kit/UiKit.h"
#include "menu/CoinAnimator.h"
#include "menu/MenuAdController.h"
#include "menu/MenuController.h"
#include "menu/MenuTextController.h"
#include "menu/garage/UpgradeWindow.h"
#include "scenes/menu/MenuUiStyle.h"

namespace game {
namespace {

using engine::LabelStyle;
using engine::Place;
using engine::UiKit;
using engine::Vec2;

// Canvas units of the 1920 × 1080 reference. The bar runs across the top of the screen (a little past
// both edges, so its rounded ends never show); its pieces sit on its middle line, 62 below the top:
// settings and coins from the left edge, the coin offer after them, the stage name from the right edge.
constexpr float kBarHeight = 124.0f;
constexpr float kBarOverhang = 40.0f;
constexpr float kMiddle = -62.0f;
constexpr Vec2 kTopLeft{0.0f, 1.0f};
constexpr Vec2 kTopRight{1.0f, 1.0f};
// The pieces stand on the bar, which reaches kBarOverhang past the screen's edges.
constexpr Place kSettingsButton{{124.0f, 124.0f}, kTopLeft, {kBarOverhang + 80.0f, kMiddle}};
constexpr Place kCoinPlate{{360.0f, 96.0f}, kTopLeft, {kBarOverhang + 340.0f, kMiddle}};
// The balance across the plate, the coin icon being the text's own last character.
constexpr Place kCoinText{{310.0f, 80.0f}, {0.5f, 0.5f}, {0.0f, 0.0f}};
constexpr Place kStagePlate{{440.0f, 96.0f}, kTopRight, {-kBarOverhang - 420.0f, kMiddle}};
// Right of the checkered flag that fills the plate's left border (110 pixels).
constexpr Place kStageText{{300.0f, 80.0f}, {0.5f, 0.5f}, {45.0f, 0.0f}};
// The coin offer: a video badge in its left border (124 pixels), the reward right of it.
constexpr Place kOfferButton{{320.0f, 110.0f}, kTopLeft, {kBarOverhang + 710.0f, kMiddle}};
constexpr Place kOfferText{{170.0f, 80.0f}, {0.5f, 0.5f}, {40.0f, 3.0f}};
// The glare sweeps under a mask the size of the button's face, from just left of it to just right.
constexpr Place kGlareMask{{304.0f, 88.0f}, {0.5f, 0.5f}, {0.0f, 4.0f}};
constexpr Place kGlare{{90.0f, 140.0f}, {0.5f, 0.5f}, {-200.0f, 0.0f}};
// The invitation under the offer, over the garage's back wall: two lines for the longer translations.
constexpr Place kOfferCaption{{540.0f, 86.0f}, {0.5f, 0.0f}, {0.0f, -8.0f}, {0.5f, 1.0f}};

constexpr float kCoinPointSize = 44.0f;
constexpr float kStagePointSize = 42.0f;
constexpr float kOfferPointSize = 40.0f;
constexpr float kCaptionPointSize = 28.0f;

}  // namespace

void MenuTopBarBuilder::Build(MenuBuildContext& context) {
    MenuController& controller = *context.controller;
    MenuTextController& texts = *context.texts;
    engine::Transform& canvas = context.barsCanvas->transform();

    engine::RectTransform& bar = UiKit::AddRect(
        canvas, "TopBar",
        {{2.0f * kBarOverhang, kBarHeight}, {0.0f, 1.0f}, {0.0f, 0.0f}, {0.5f, 1.0f}, Vec2{1.0f, 1.0f}});
    engine::Image& barImage = UiKit::AddImage(bar, "menu/top_bar");
    barImage.type = engine::Image::Type::Sliced;
    // Taps on the bar stay on it: the upgrade window drops in from behind it.
    barImage.raycastTarget = true;
    context.menuTopBar = bar;
    // The garage, built before the bar, hangs its upgrade window under it.
    if (context.upgradeWindow) context.upgradeWindow->menuTopBar = bar;
    engine::Transform& top = bar.transform();

    engine::ButtonParts settings = UiKit::AddButton(
        top, "SettingsButton", kSettingsButton,
        {.sprite = "menu/button_settings", .pressedSprite = "menu/button_settings_pressed"});
    engine::Ref<MenuController> menu(controller);
    settings.button.onClick.AddListener([menu] {
        if (menu) menu->SettingsWindowIn();
    });

    engine::RectTransform& coinPlate = UiKit::AddRect(top, "CoinPlate", kCoinPlate);
    UiKit::AddImage(coinPlate, "menu/coin_plate").type = engine::Image::Type::Sliced;
    engine::RichText& coins =
        UiKit::AddText(coinPlate.transform(), "CoinText", kCoinText, MenuUiStyle::Caption(kCoinPointSize));
    controller.coinText = coins;

    engine::RectTransform& stagePlate = UiKit::AddRect(top, "StagePlate", kStagePlate);
    UiKit::AddImage(stagePlate, "menu/stage_plate").type = engine::Image::Type::Sliced;
    engine::RichText& stage =
        UiKit::AddText(stagePlate.transform(), "StageText", kStageText, MenuUiStyle::Caption(kStagePointSize));
    controller.stageText = stage;
    texts.stageText = stage;

    engine::ButtonParts offer = UiKit::AddButton(
        top, "CoinOfferButton", kOfferButton,
        {.sprite = "menu/button_coin_offer",
         .pressedSprite = "menu/button_coin_offer_pressed",
         .label = MenuUiStyle::Caption(kOfferPointSize),
         .labelPlace = kOfferText});
    offer.image.type = engine::Image::Type::Sliced;
    engine::RectTransform& mask = UiKit::AddRect(offer.button.transform(), "GlareMask", kGlareMask);
    mask.gameObject().AddComponent<engine::RectMask>();
    engine::RectTransform& glare = UiKit::AddPicture(mask.transform(), "Glare", "menu/coin_offer_glare", kGlare);
    glare.gameObject().SetActive(false);
    // The reward is written over the glare.
    if (offer.label) UiKit::PlaceAfter(offer.label->transform(), mask.transform());
    engine::LabelStyle captionStyle = MenuUiStyle::Paragraph(kCaptionPointSize);
    captionStyle.alignY = engine::TextAlignY::Top;
    captionStyle.effect = engine::RichText::Effect::Outline;
    captionStyle.effectColor = MenuUiStyle::kInk;
    engine::RichText& caption =
        UiKit::AddText(offer.button.transform(), "AdText", kOfferCaption, captionStyle);
    texts.adText = caption;

    auto& ad = offer.button.gameObject().AddComponent<MenuAdController>();
    ad.adButton = offer.button;
    ad.adRewardText = offer.label;
    ad.adButtonGlare = glare;
    engine::Ref<MenuAdController> adRef(ad);
    offer.button.onClick.AddListener([adRef] {
        if (adRef) adRef->OnAdButtonClick();
    });
    context.adController = ad;

    // Coins of the offer fly over the bar into the balance.
    engine::RectTransform& flying = UiKit::AddStretched(canvas, "FlyingCoins");
    auto& animator = flying.gameObject().AddComponent<CoinAnimator>();
    animator.coinsHolder = flying.gameObject();
    animator.coinTemplate = &CoinAnimator::FlyingCoin;
    animator.nfi = controller.nfi;
    ad.coinAnimator = animator;
}

}  // namespace game
