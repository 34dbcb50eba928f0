#include "level/ui/ResultScreenBuilder.h"

#include <string>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/kit/UiKit.h"
#include "level/LevelAdController.h"
#include "level/LevelTextController.h"
#include "level/ui/LevelUIController.h"
#include "level/ui/LevelUiStyle.h"
#include "level/ui/ResultScreen.h"
#include "menu/CoinAnimator.h"

namespace game {

namespace {

using engine::Color;
using engine::LabelStyle;
using engine::Place;
using engine::UiKit;
using engine::Vec2;
using Effect = engine::RichText::Effect;

// The window's layout in canvas units (the picture's pixels × kWindowScale). The window picture is
// 600 × 500 pixels and its header band takes the top 114 of them; every piece is placed from the middle
// of the window's top edge, so a y is the (negative) distance below that edge.
constexpr Vec2 kWindowPixels{600.0f, 500.0f};
constexpr Vec2 kTop{0.5f, 1.0f};
constexpr float kHeaderY = -118.0f;
constexpr float kBarY = -300.0f;
constexpr float kRowY[3] = {-400.0f, -490.0f, -580.0f};
constexpr float kTotalY = -668.0f;
constexpr float kOfferTextY = -738.0f;  // its box between the total's and the buttons' tops
constexpr float kButtonsY = -838.0f;
// The offer's area: its top a little above the total's line, on the window's right half.
constexpr float kOfferAreaTop = -660.0f;
constexpr Vec2 kOfferAreaSize{500.0f, 250.0f};
constexpr float kOfferX = 260.0f;
constexpr float kGarageX = -260.0f;

constexpr Place kHeaderEmblem{{150.0f, 150.0f}, kTop, {-470.0f, kHeaderY}};
constexpr Place kHeader{{860.0f, 130.0f}, kTop, {50.0f, kHeaderY}};
constexpr Place kBar{{780.0f, 84.0f}, kTop, {0.0f, kBarY}};
// On the bar's top edge, standing on it; its x follows the best distance.
constexpr Place kBestMarker{{56.0f, 77.0f}, {0.0f, 1.0f}, {}, {0.5f, 0.0f}};
constexpr Place kTotalName{{460.0f, 90.0f}, kTop, {-290.0f, kTotalY}};
constexpr Place kTotalCoins{{440.0f, 90.0f}, kTop, {350.0f, kTotalY}};
constexpr Place kOfferArea{kOfferAreaSize, kTop, {kOfferX, kOfferAreaTop - kOfferAreaSize.y * 0.5f}};
// Inside the offer's area, from its top edge: over the ad button, and as wide as the room above the two
// buttons allows (its left end over the garage button's right end), so that long translations keep a
// readable size.
constexpr Place kInvitation{{600.0f, 50.0f}, kTop, {0.0f, kOfferTextY - kOfferAreaTop}};
constexpr Vec2 kButtonSize{440.0f, 150.0f};
constexpr Place kGarageButton{kButtonSize, kTop, {kGarageX, kButtonsY}};
constexpr Place kAdButton{kButtonSize, kTop, {0.0f, kButtonsY - kOfferAreaTop}};
// On the buttons: the icon near the left end, the label right of the middle, both a little high.
constexpr Place kGarageIcon{{84.0f, 84.0f}, {0.0f, 0.5f}, {70.0f, 4.0f}};
constexpr Place kGarageLabel{{300.0f, 100.0f}, {0.5f, 0.5f}, {40.0f, 4.0f}};
constexpr Place kAdIcon{{92.0f, 92.0f}, {0.0f, 0.5f}, {72.0f, 4.0f}};
constexpr Place kAdLabel{{300.0f, 100.0f}, {0.5f, 0.5f}, {45.0f, 4.0f}};
// At rest just outside the ad button's left edge (the button's mask hides it), tilted.
constexpr Place kGlare{{90.0f, 230.0f}, {0.5f, 0.5f}, {-330.0f, 0.0f}};
constexpr float kGlareTilt = -20.0f;  // degrees
constexpr Color kGlareTint{1.0f, 1.0f, 1.0f, 0.7f};

// A row's columns: icon, name −460…−60, value −45…165, difference 170…340, coins 350…570.
struct Column {
    float x;
    Vec2 size;
};
constexpr Column kIconColumn{-520.0f, {72.0f, 72.0f}};
constexpr Column kNameColumn{-260.0f, {400.0f, 76.0f}};
constexpr Column kValueColumn{60.0f, {210.0f, 76.0f}};
constexpr Column kDiffColumn{255.0f, {170.0f, 76.0f}};
constexpr Column kCoinsColumn{460.0f, {220.0f, 76.0f}};
constexpr Place InRow(Column column, float y) { return Place{column.size, kTop, {column.x, y}}; }

constexpr Color kNeutral = LevelUiStyle::kTextColour;
constexpr Color kNegative = Color::FromHex(0xff6a55);
constexpr Color kPositive = Color::FromHex(0x9be36b);
constexpr Color kCoinColour = Color::FromHex(0xffd54a);
constexpr Color kHeaderColour = LevelUiStyle::kTitleColour;
constexpr Color kBrownOutline{0.35f, 0.12f, 0.02f, 0.9f};

constexpr LabelStyle kHeaderStyle{
    .pointSize = 72.0f, .color = kHeaderColour, .effect = Effect::Outline, .effectColor = kBrownOutline};
constexpr LabelStyle kRowNameStyle{.pointSize = 40.0f, .color = kNeutral, .alignX = engine::TextAlignX::Left};
constexpr LabelStyle kRowValueStyle = LevelUiStyle::Caption(46.0f);
constexpr LabelStyle kRowDiffStyle = LevelUiStyle::Caption(36.0f);
constexpr LabelStyle kRowCoinsStyle{
    .pointSize = 44.0f, .color = kCoinColour, .alignX = engine::TextAlignX::Right};
constexpr LabelStyle kTotalNameStyle{
    .pointSize = 50.0f, .color = kHeaderColour, .alignX = engine::TextAlignX::Left};
constexpr LabelStyle kTotalCoinsStyle{.pointSize = 66.0f,
                                      .color = kCoinColour,
                                      .alignX = engine::TextAlignX::Right,
                                      .effect = Effect::Outline,
                                      .effectColor = {0.3f, 0.15f, 0.0f, 0.9f}};
constexpr LabelStyle kInvitationStyle = LevelUiStyle::Caption(30.0f);
constexpr LabelStyle kGarageLabelStyle = LevelUiStyle::Caption(50.0f);
constexpr LabelStyle kAdLabelStyle{
    .pointSize = 50.0f, .color = kCoinColour, .effect = Effect::Outline, .effectColor = kBrownOutline};

struct Row {
    engine::RichText* name;   // not owning
    engine::RichText* value;  // not owning
    engine::RichText* diff;   // not owning
    engine::RichText* coins;  // not owning
};

Row AddRow(engine::Transform& window, const char* key, const std::string& icon, float y) {
    const std::string base = std::string("Row") + key;
    UiKit::AddPicture(window, base + "Icon", icon, InRow(kIconColumn, y));
    Row row{};
    row.name = &UiKit::AddText(window, base + "Name", InRow(kNameColumn, y), kRowNameStyle);
    row.value = &UiKit::AddText(window, base + "Value", InRow(kValueColumn, y), kRowValueStyle);
    row.diff = &UiKit::AddText(window, base + "Diff", InRow(kDiffColumn, y), kRowDiffStyle);
    row.coins = &UiKit::AddText(window, base + "Coins", InRow(kCoinsColumn, y), kRowCoinsStyle);
    return row;
}


// The header with its emblem, and the distance bar with the best distance on its top edge.
void AddHeaderAndBar(engine::Transform& window, ResultScreen& screen) {
    UiKit::AddPicture(window, "HeaderEmblem", "ui/emblem_result", kHeaderEmblem);
    screen.resScrn_headerText =
        engine::Ref<engine::RichText>(UiKit::AddText(window, "Header", kHeader, kHeaderStyle));

    engine::RectTransform& bar = UiKit::AddRect(window, "DistanceBar", kBar);
    UiKit::AddImage(bar, "ui/distance_bar_frame");
    engine::Image& fill =
        UiKit::AddImage(UiKit::AddStretched(bar.transform(), "Fill"), "ui/distance_bar_fill");
    fill.type = engine::Image::Type::Filled;
    fill.fillOrigin = engine::Image::FillOrigin::Left;
    fill.SetFillAmount(0.0f);
    screen.resScrn_distanceBar = engine::Ref<engine::Image>(fill);
    engine::RectTransform& best = UiKit::AddRect(bar.transform(), "BestDistanceMarker", kBestMarker);
    UiKit::AddImage(best, "ui/distance_marker_best").preserveAspect = true;
    screen.resScrn_bestDistanceMarker = engine::Ref<engine::RectTransform>(best);
}

// The garage button; returns its label.
engine::RichText& AddGarageButton(engine::Transform& window, ResultScreen& screen) {
    engine::ButtonParts garage = UiKit::AddButton(window, "GarageButton", kGarageButton,
                                                  {.sprite = "ui/button_wide_green",
                                                   .icon = "ui/icon_garage",
                                                   .iconPlace = kGarageIcon,
                                                   .label = kGarageLabelStyle,
                                                   .labelPlace = kGarageLabel});
    screen.resScrn_garageButton = engine::Ref<engine::Button>(garage.button);
    screen.resScrn_garageButtonText = engine::Ref<engine::RichText>(garage.label);
    engine::Ref<ResultScreen> screenRef(screen);
    garage.button.onClick.AddListener([screenRef] {
        if (screenRef) screenRef->BackToGarageFromResultScreen();
    });
    return *garage.label;
}

// The double-coins offer: its area, the invitation and the button with its glare; returns the invitation.
engine::RichText& AddOffer(engine::Transform& window, LevelAdController& offer, ResultScreen& screen) {
    engine::RectTransform& area = UiKit::AddRect(window, "AdOffer", kOfferArea);
    screen.resScrn_adGO = engine::Ref<engine::SceneObject>(area.gameObject());
    offer.adBackground = engine::Ref<engine::SceneObject>(area.gameObject());
    engine::RichText& invitation =
        UiKit::AddText(area.transform(), "Invitation", kInvitation, kInvitationStyle);
    engine::ButtonParts ad = UiKit::AddButton(area.transform(), "AdButton", kAdButton,
                                              {.sprite = "ui/button_wide",
                                               .icon = "ui/icon_ad",
                                               .iconPlace = kAdIcon,
                                               .label = kAdLabelStyle,
                                               .labelPlace = kAdLabel});
    engine::Transform& adT = ad.button.transform();
    ad.button.gameObject().AddComponent<engine::RectMask>();
    auto& group = ad.button.gameObject().AddComponent<engine::CanvasGroup>();
    // The glare sweeps under the icon and the label.
    engine::RectTransform& glare = UiKit::AddRect(adT, "Glare", kGlare);
    UiKit::AddImage(glare, "ui/glare_stripe", kGlareTint);
    glare.transform().SetLocalRotation(kGlareTilt);
    glare.gameObject().SetActive(false);
    UiKit::PlaceBefore(glare.transform(), ad.icon->transform());
    offer.adButton = engine::Ref<engine::Button>(ad.button);
    offer.adButtonGroup = engine::Ref<engine::CanvasGroup>(group);
    offer.adButtonGlare = engine::Ref<engine::RectTransform>(glare);
    offer.adButtonText = engine::Ref<engine::RichText>(ad.label);
    engine::Ref<LevelAdController> offerRef(offer);
    ad.button.onClick.AddListener([offerRef] {
        if (offerRef) offerRef->OnAdButtonClick();
    });
    return invitation;
}

}  // namespace

ResultScreenParts ResultScreenBuilder::Build(LevelUIController& ui, LevelTextController* texts) {
    engine::Transform& canvas = ui.gameObject().transform();
    engine::RectTransform& root = UiKit::AddStretched(canvas, "ResultScreen");
    auto& screen = root.gameObject().AddComponent<ResultScreen>();
    auto& offer = root.gameObject().AddComponent<LevelAdController>();
    screen.levelUI = engine::Ref<LevelUIController>(ui);
    screen.adController = engine::Ref<LevelAdController>(offer);
    offer.resultScreen = engine::Ref<ResultScreen>(screen);
    screen.neutralColor = kNeutral;
    screen.negativeColor = kNegative;
    screen.positiveColor = kPositive;

    // --- The window, waiting below the screen ---
    engine::RectTransform& windowRect =
        UiKit::AddRect(root.transform(), "ResultWindow",
                       {kWindowPixels * kWindowScale, {0.5f, 0.5f}, ResultScreen::kHiddenPosition});
    engine::Image& windowImage = UiKit::AddImage(windowRect, "ui/window_result");
    windowImage.raycastTarget = true;  // the level behind takes no presses
    engine::Transform& window = windowRect.transform();
    screen.resultScreenWindow = engine::Ref<engine::RectTransform>(windowRect);

    AddHeaderAndBar(window, screen);
    const Row distance = AddRow(window, "Distance", "ui/icon_distance", kRowY[0]);
    const Row zombies = AddRow(window, "Zombies", "ui/icon_zombie", kRowY[1]);
    const Row speed = AddRow(window, "Speed", "ui/icon_speed", kRowY[2]);
    screen.resScrn_distanceText = engine::Ref<engine::RichText>(distance.value);
    screen.resScrn_distanceDiffText = engine::Ref<engine::RichText>(distance.diff);
    screen.resScrn_distanceCoinsText = engine::Ref<engine::RichText>(distance.coins);
    screen.resScrn_zombiesHitText = engine::Ref<engine::RichText>(zombies.value);
    screen.resScrn_zombiesHitDiffText = engine::Ref<engine::RichText>(zombies.diff);
    screen.resScrn_zombiesHitCoinsText = engine::Ref<engine::RichText>(zombies.coins);
    screen.resScrn_averageSpeedText = engine::Ref<engine::RichText>(speed.value);
    screen.resScrn_averageSpeedDiffText = engine::Ref<engine::RichText>(speed.diff);
    screen.resScrn_averageSpeedCoinsText = engine::Ref<engine::RichText>(speed.coins);

    engine::RichText& totalName = UiKit::AddText(window, "TotalName", kTotalName, kTotalNameStyle);
    screen.resScrn_totalCoinsText =
        engine::Ref<engine::RichText>(UiKit::AddText(window, "TotalCoins", kTotalCoins, kTotalCoinsStyle));
    engine::RichText& garageLabel = AddGarageButton(window, screen);
    engine::RichText& invitation = AddOffer(window, offer, screen);

    // --- Over the window: the skip area while the count runs, and the flying coins ---
    engine::Button& skip = UiKit::AddHitArea(root.transform(), "ResultSkipArea");
    engine::Ref<ResultScreen> screenRef(screen);
    skip.onClick.AddListener([screenRef] {
        if (screenRef) screenRef->SkipResultScreenAnimation();
    });
    screen.resultScreenSkipGO = engine::Ref<engine::SceneObject>(skip.gameObject());
    engine::RectTransform& coins = UiKit::AddStretched(root.transform(), "FlyingCoins");
    auto& animator = coins.gameObject().AddComponent<CoinAnimator>();
    animator.coinsHolder = engine::Ref<engine::SceneObject>(coins.gameObject());
    animator.coinTemplate = &CoinAnimator::FlyingCoin;
    offer.coinAnimator = engine::Ref<CoinAnimator>(animator);

    if (texts) {
        texts->distanceText = engine::Ref<engine::RichText>(distance.name);
        texts->zombieHitsText = engine::Ref<engine::RichText>(zombies.name);
        texts->averageSpeedText = engine::Ref<engine::RichText>(speed.name);
        texts->totalCoinsText = engine::Ref<engine::RichText>(totalName);
        texts->resultGarageText = engine::Ref<engine::RichText>(garageLabel);
        texts->adText = engine::Ref<engine::RichText>(invitation);
    }

    // Nothing can be pressed until the count is over.
    screen.EnableGarageButton(false);
    offer.EnableAdButton(false, false);
    skip.gameObject().SetActive(false);
    windowRect.gameObject().SetActive(false);

    ResultScreenParts parts;
    parts.screen = screenRef;
    parts.offer = engine::Ref<LevelAdController>(offer);
    parts.coinAnimator = engine::Ref<CoinAnimator>(animator);
    return parts;
}

}  // namespace game
