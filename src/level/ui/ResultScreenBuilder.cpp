#include "level/ui/ResultScreenBuilder.h"

#include <string>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"
#include "level/LevelAdController.h"
#include "level/LevelTextController.h"
#include "level/ui/LevelUIController.h"
#include "level/ui/ResultScreen.h"
#include "level/ui/ResultScreenWidgets.h"
#include "menu/CoinAnimator.h"

namespace game {

namespace {

using engine::Color;
using engine::Vec2;
using W = ResultScreenWidgets;

// The window picture is 600 × 500 pixels; its header band takes the top 114 of them.
constexpr Vec2 kWindowPixels{600.0f, 500.0f};
constexpr Vec2 kTop{0.5f, 1.0f};
constexpr float kHeaderY = -118.0f;  // canvas units from the window's top edge
constexpr float kBarY = -300.0f;
constexpr float kRowY[3] = {-400.0f, -490.0f, -580.0f};
constexpr float kTotalY = -668.0f;
constexpr float kOfferTextY = -752.0f;
constexpr float kButtonsY = -838.0f;
constexpr Vec2 kButtonSize{440.0f, 150.0f};
constexpr Vec2 kCoinSize{64.0f, 64.0f};

constexpr Color kNeutral = W::kTextColour;
constexpr Color kNegative = Color::FromHex(0xff6a55);
constexpr Color kPositive = Color::FromHex(0x9be36b);
constexpr Color kCoinColour = Color::FromHex(0xffd54a);
constexpr Color kHeaderColour = Color::FromHex(0xfff4c2);

struct Row {
    engine::RichText* name;   // not owning
    engine::RichText* value;  // not owning
    engine::RichText* diff;   // not owning
    engine::RichText* coins;  // not owning
};

Row AddRow(engine::Transform& window, const char* key, const std::string& icon, float y) {
    const std::string base = std::string("Row") + key;
    W::AddPicture(window, base + "Icon", icon, {72.0f, 72.0f}, kTop, {-520.0f, y});
    Row row{};
    row.name = &W::AddLabel(W::AddRect(window, base + "Name", {400.0f, 76.0f}, kTop, {-260.0f, y}), 40.0f,
                            kNeutral, engine::TextAlignX::Left);
    // Columns: name −460…−60, value −45…165, difference 170…340, coins 350…570 (canvas units).
    row.value = &W::AddLabel(W::AddRect(window, base + "Value", {210.0f, 76.0f}, kTop, {60.0f, y}), 46.0f);
    row.diff = &W::AddLabel(W::AddRect(window, base + "Diff", {170.0f, 76.0f}, kTop, {255.0f, y}), 36.0f);
    row.coins = &W::AddLabel(W::AddRect(window, base + "Coins", {220.0f, 76.0f}, kTop, {460.0f, y}), 44.0f,
                             kCoinColour, engine::TextAlignX::Right);
    return row;
}

engine::SceneObject& MakeCoin(engine::Scene& scene, engine::Transform* parent) {
    engine::SceneObject& coin = scene.CreateObject("FlyingCoin", parent);
    auto& rect = coin.AddComponent<engine::RectTransform>();
    rect.SetSizeDelta(kCoinSize);
    W::AddImage(rect, "ui/coin_icon");
    return coin;
}

}  // namespace

ResultScreenParts ResultScreenBuilder::Build(LevelUIController& ui, LevelTextController* texts) {
    engine::Transform& canvas = ui.gameObject().transform();
    engine::RectTransform& root = W::AddStretched(canvas, "ResultScreen");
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
        W::AddRect(root.transform(), "ResultWindow", kWindowPixels * kWindowScale, {0.5f, 0.5f},
                   ResultScreen::kHiddenPosition);
    engine::Image& windowImage = W::AddImage(windowRect, "ui/window_result");
    windowImage.raycastTarget = true;  // the level behind takes no presses
    engine::Transform& window = windowRect.transform();
    screen.resultScreenWindow = engine::Ref<engine::RectTransform>(windowRect);

    W::AddPicture(window, "HeaderEmblem", "ui/emblem_result", {150.0f, 150.0f}, kTop, {-470.0f, kHeaderY});
    screen.resScrn_headerText = engine::Ref<engine::RichText>(
        W::AddLabel(W::AddRect(window, "Header", {860.0f, 130.0f}, kTop, {50.0f, kHeaderY}), 72.0f,
                    kHeaderColour, engine::TextAlignX::Center, engine::RichText::Effect::Outline));
    screen.resScrn_headerText->effectColor = Color{0.35f, 0.12f, 0.02f, 0.9f};

    // Distance bar with the best distance on its top edge.
    engine::RectTransform& bar = W::AddRect(window, "DistanceBar", {780.0f, 84.0f}, kTop, {0.0f, kBarY});
    W::AddImage(bar, "ui/distance_bar_frame");
    engine::Image& fill = W::AddImage(W::AddStretched(bar.transform(), "Fill"), "ui/distance_bar_fill");
    fill.type = engine::Image::Type::Filled;
    fill.fillOrigin = engine::Image::FillOrigin::Left;
    fill.SetFillAmount(0.0f);
    screen.resScrn_distanceBar = engine::Ref<engine::Image>(fill);
    engine::RectTransform& best =
        W::AddRect(bar.transform(), "BestDistanceMarker", {56.0f, 77.0f}, {0.0f, 1.0f}, {}, {0.5f, 0.0f});
    W::AddImage(best, "ui/distance_marker_best").preserveAspect = true;
    screen.resScrn_bestDistanceMarker = engine::Ref<engine::RectTransform>(best);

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

    engine::RichText& totalName =
        W::AddLabel(W::AddRect(window, "TotalName", {460.0f, 90.0f}, kTop, {-290.0f, kTotalY}), 50.0f,
                    kHeaderColour, engine::TextAlignX::Left);
    engine::RichText& total =
        W::AddLabel(W::AddRect(window, "TotalCoins", {440.0f, 90.0f}, kTop, {350.0f, kTotalY}), 66.0f,
                    kCoinColour, engine::TextAlignX::Right, engine::RichText::Effect::Outline);
    total.effectColor = Color{0.3f, 0.15f, 0.0f, 0.9f};
    screen.resScrn_totalCoinsText = engine::Ref<engine::RichText>(total);

    // Garage button.
    engine::Button& garage =
        W::AddButton(window, "GarageButton", "ui/button_wide_green", kButtonSize, kTop, {-260.0f, kButtonsY});
    engine::Transform& garageT = garage.transform();
    W::AddPicture(garageT, "Icon", "ui/icon_garage", {84.0f, 84.0f}, {0.0f, 0.5f}, {70.0f, 4.0f});
    engine::RichText& garageLabel =
        W::AddLabel(W::AddRect(garageT, "Label", {300.0f, 100.0f}, {0.5f, 0.5f}, {40.0f, 4.0f}), 50.0f);
    screen.resScrn_garageButton = engine::Ref<engine::Button>(garage);
    screen.resScrn_garageButtonText = engine::Ref<engine::RichText>(garageLabel);
    engine::Ref<ResultScreen> screenRef(screen);
    garage.onClick.AddListener([screenRef] {
        if (screenRef) screenRef->BackToGarageFromResultScreen();
    });

    // The double-coins offer: its area, the invitation and the button with its glare.
    constexpr float kAreaTop = -660.0f;
    engine::RectTransform& area =
        W::AddRect(window, "AdOffer", {500.0f, 250.0f}, kTop, {260.0f, kAreaTop - 125.0f});
    screen.resScrn_adGO = engine::Ref<engine::SceneObject>(area.gameObject());
    offer.adBackground = engine::Ref<engine::SceneObject>(area.gameObject());
    engine::RichText& invitation = W::AddLabel(
        W::AddRect(area.transform(), "Invitation", {500.0f, 50.0f}, kTop, {0.0f, kOfferTextY - kAreaTop}),
        30.0f);
    engine::Button& adButton = W::AddButton(area.transform(), "AdButton", "ui/button_wide", kButtonSize, kTop,
                                            {0.0f, kButtonsY - kAreaTop});
    engine::Transform& adT = adButton.transform();
    adButton.gameObject().AddComponent<engine::RectMask>();
    auto& group = adButton.gameObject().AddComponent<engine::CanvasGroup>();
    // At rest just outside the button's left edge (the mask hides it), tilted.
    engine::RectTransform& glare = W::AddRect(adT, "Glare", {90.0f, 230.0f}, {0.5f, 0.5f}, {-330.0f, 0.0f});
    W::AddImage(glare, "ui/glare_stripe", Color{1.0f, 1.0f, 1.0f, 0.7f});
    glare.transform().SetLocalRotation(-20.0f);
    glare.gameObject().SetActive(false);
    W::AddPicture(adT, "Icon", "ui/icon_ad", {92.0f, 92.0f}, {0.0f, 0.5f}, {72.0f, 4.0f});
    engine::RichText& adLabel =
        W::AddLabel(W::AddRect(adT, "Label", {300.0f, 100.0f}, {0.5f, 0.5f}, {45.0f, 4.0f}), 50.0f,
                    kCoinColour, engine::TextAlignX::Center, engine::RichText::Effect::Outline);
    adLabel.effectColor = Color{0.35f, 0.12f, 0.02f, 0.9f};
    offer.adButton = engine::Ref<engine::Button>(adButton);
    offer.adButtonGroup = engine::Ref<engine::CanvasGroup>(group);
    offer.adButtonGlare = engine::Ref<engine::RectTransform>(glare);
    offer.adButtonText = engine::Ref<engine::RichText>(adLabel);
    engine::Ref<LevelAdController> offerRef(offer);
    adButton.onClick.AddListener([offerRef] {
        if (offerRef) offerRef->OnAdButtonClick();
    });

    // --- Over the window: the skip area while the count runs, and the flying coins ---
    engine::Button& skip = W::AddInvisibleButton(root.transform(), "ResultSkipArea");
    skip.onClick.AddListener([screenRef] {
        if (screenRef) screenRef->SkipResultScreenAnimation();
    });
    screen.resultScreenSkipGO = engine::Ref<engine::SceneObject>(skip.gameObject());
    engine::RectTransform& coins = W::AddStretched(root.transform(), "FlyingCoins");
    auto& animator = coins.gameObject().AddComponent<CoinAnimator>();
    animator.coinsHolder = engine::Ref<engine::SceneObject>(coins.gameObject());
    animator.coinTemplate = &MakeCoin;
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
    parts.offer = offerRef;
    parts.coinAnimator = engine::Ref<CoinAnimator>(animator);
    return parts;
}

}  // namespace game
