// The garage's upgrade row in the real menu: one item per kind with its icon, a segment per level and its
// price (grouped, dimmed while the balance falls short), the video badge of the visit's free kind, "MAX",
// selecting and switching items, taps during the window's move, the interstitial every tap asks for, and
// keys and pads reaching every item and the buy button.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/render/SpriteLibrary.h"
#include "engine/ui/FocusNavigator.h"
#include "menu/garage/GarageTestSupport.h"
#include "menu/garage/UpgradeSpritesManager.h"
#include "scenes/MenuScene.h"
#include "scenes/menu/MenuBuildContext.h"
#include "services/SDKManager.h"
#include "state/GameData.h"

namespace {

using garage_test::CarUpgrade;
using garage_test::Look;

// Tests here load the real menu, act on it with taps or key presses, and read the result back from
// the items, the window and the stored levels. Each test that buys a level first sets the panel's
// freeUpgrade to None, because the kind picked as the garage opens would be paid for by a video
// instead of coins. It then seeds the draw right before the purchase, since anything else that
// used the generator in between could change the result. Expected sprites, positions and scales
// are taken from the objects and constants of the menu itself, so the tests follow a change of art
// or layout.
class UpgradePanelTest : public garage_test::GarageTest {};

// Segments are compared by sprite pointer, with item 0's pair standing for the whole row: element
// 0 is the filled segment, element 1 the empty one. This holds only while the items share the same
// sprites.
const engine::Sprite* Filled() { return game::UpgradePanelController::I->upgradeUIObjects[0]->barSprites[0]; }
const engine::Sprite* Empty() { return game::UpgradePanelController::I->upgradeUIObjects[0]->barSprites[1]; }

// The loop index doubles as the enum value, the index into the panel's list and the index into
// kMaxUpdateLevels, so the three must keep the same order.
TEST_F(UpgradePanelTest, TheRowHoldsOneItemPerKindInOrderWithASegmentPerLevel) {
    OpenGarage(100);
    ASSERT_EQ(Panel().upgradeUIObjects.size(), 8u);
    for (int kind = 0; kind < 8; ++kind) {
        const game::UpgradeUIObject& item = *Panel().upgradeUIObjects[static_cast<size_t>(kind)];
        EXPECT_EQ(static_cast<int>(item.carUpgrade), kind);
        EXPECT_EQ(static_cast<int>(item.upgradeBarImgs.size()),
                  game::GameDataManager::kMaxUpdateLevels[kind]);
        EXPECT_NE(item.upgradeImg->sprite(), nullptr) << kind;
        // Laid out once, then free to move: at rest in a row from left to right.
        EXPECT_FLOAT_EQ(item.rect->anchoredPosition().y, game::UpgradeUIObject::kRestingY);
        if (kind > 0) {
            EXPECT_GT(item.rect->ScreenRect().x, Panel().upgradeUIObjects[kind - 1]->rect->ScreenRect().x);
        }
    }
    // With the layout group switched off, a selected item can rise to kSelectedY without being
    // laid out again.
    EXPECT_FALSE(Panel().upgradeUIObjectHLG->enabled());
}

TEST_F(UpgradePanelTest, EngineThreeOfSixShowsThreeFilledSegmentsAndTheFourthPulsesOnceAfterAPurchase) {
    // Levels are stored in CarUpgrade order, so the 3 at index 6 belongs to Engine.
    OpenGarage(1000, {0, 0, 0, 0, 0, 0, 3, 0});
    Panel().freeUpgrade = CarUpgrade::None;
    const auto& bars = Item(CarUpgrade::Engine).upgradeBarImgs;
    ASSERT_EQ(bars.size(), 6u);
    // At level 3 of 6, segments 0 to 2 are filled and 3 to 5 are empty.
    for (size_t i = 0; i < bars.size(); ++i) EXPECT_EQ(bars[i]->sprite(), i < 3 ? Filled() : Empty()) << i;

    TapItem(CarUpgrade::Engine);
    // 8 lies outside the draws that offer a video (0 to 3), so the purchase ends without an offer.
    NextDrawIs(8);
    TapBuy();
    // Going from level 3 to 4 fills the segment at index 3, the old level being the index of the
    // new segment.
    EXPECT_EQ(bars[3]->sprite(), Filled());
    EXPECT_EQ(bars[4]->sprite(), Empty());
    float largest = 1.0f;
    // The predicate never returns true, so the run lasts the full 0.25 s and samples the scale on
    // the way. Starting from 1.0, a pulse that never happened leaves the maximum at 1.0 and fails
    // the check below.
    RunUntil(
        [&] {
            largest = std::max(largest, bars[3]->transform().LocalScale().x);
            return false;
        },
        0.25);
    EXPECT_GT(largest, 1.8f) << "grew to about twice its size";
    EXPECT_FLOAT_EQ(bars[3]->transform().LocalScale().x, 1.0f) << "and came back";
    EXPECT_FLOAT_EQ(bars[2]->transform().LocalScale().x, 1.0f) << "only the newest one pulses";
}

TEST_F(UpgradePanelTest, APriceTheBalanceDoesNotReachIsDimmedUntilTheCoinsArrive) {
    // One coin short of the price set on the next line, so that a single coin crosses the limit.
    OpenGarage(999);
    PricesOf(1000);
    Panel().freeUpgrade = CarUpgrade::None;
    // The free kind picked at opening may be Armor, whose item would then carry the badge and an
    // empty price. The prices are therefore redrawn after the field is cleared and before anything
    // is read.
    Panel().SetUpgradesPriceColor();
    EXPECT_EQ(Price(CarUpgrade::Armor), "1 000 <sprite=0>");
    EXPECT_FLOAT_EQ(PriceAlpha(CarUpgrade::Armor), 0.5f);
    // 999 + 1 equals the price of 1000 exactly: a balance equal to the price is enough.
    game::CoinManager::AddCoins(1);
    Menu().UpdateCoinText();  // which recolours the prices
    EXPECT_FLOAT_EQ(PriceAlpha(CarUpgrade::Armor), 1.0f);
}

TEST_F(UpgradePanelTest, CoinsAddedWhileTheWindowIsOpenMakeItsPriceBuyable) {
    OpenGarage(10);
    PricesOf(1000);
    Panel().freeUpgrade = CarUpgrade::None;
    TapItem(CarUpgrade::Armor);
    ASSERT_FLOAT_EQ(BuyLabelAlpha(), 0.5f);
    // 10 + 990 = 1000, again just the price. The window stays open, so its label has to be
    // refreshed in place by the call below, without a new tap on the item.
    game::CoinManager::AddCoins(990);
    Panel().SetElementsAfterCoinsAdded();
    EXPECT_FLOAT_EQ(BuyLabelAlpha(), 1.0f);
    NextDrawIs(8);
    TapBuy();
    EXPECT_EQ(Level(CarUpgrade::Armor), 1);
}

TEST_F(UpgradePanelTest, TheVisitsFreeKindIsAKindThatCanStillBeRaisedAndShowsOnlyItsBadge) {
    OpenGarage(100, {8, 3, 3, 3, 0, 3, 6, 6});
    // Only Fuel is left to raise: the visit's free kind can be nothing else.
    EXPECT_EQ(Panel().freeUpgrade, CarUpgrade::Fuel);
    EXPECT_TRUE(Badge(CarUpgrade::Fuel));
    EXPECT_EQ(Price(CarUpgrade::Fuel), "") << "the badge alone on the strip";
    for (CarUpgrade kind : {CarUpgrade::Turbo, CarUpgrade::Engine}) {
        EXPECT_FALSE(Badge(kind));
        EXPECT_EQ(Price(kind), "MAX");
        EXPECT_TRUE(Item(kind).maxPlate->activeSelf());
    }
}

TEST_F(UpgradePanelTest, WithEveryKindAtItsMaximumEveryItemSaysMaxAndNoneShowsTheBadge) {
    OpenGarage(100, {8, 3, 3, 3, 8, 3, 6, 6});
    for (int kind = 0; kind < 8; ++kind) {
        const auto k = static_cast<CarUpgrade>(kind);
        EXPECT_EQ(Price(k), "MAX") << kind;
        EXPECT_FALSE(Badge(k)) << kind;
        // The colour is compared as a whole, alpha included, so a "MAX" label must not be dimmed
        // like a price out of reach.
        EXPECT_EQ(Item(k).upgradePriceText->color(), Item(k).maxTextColor);
    }
    // An item at its maximum still opens the window; only the buy button is shut off.
    TapItem(CarUpgrade::Weapon);
    EXPECT_EQ(Window().buyButtonLook(), Look::Max);
    EXPECT_EQ(BuyLabel(), "MAX");
    EXPECT_FALSE(BuyInteractable());
    EXPECT_FALSE(WindowBadge());
}

TEST_F(UpgradePanelTest, TappingTireWhileArmorIsOpenSwitchesTheWindowWithoutMovingIt) {
    OpenGarage(100);
    Panel().freeUpgrade = CarUpgrade::None;
    TapItem(CarUpgrade::Armor);
    ASSERT_EQ(Panel().activeUpgrade, CarUpgrade::Armor);
    // Read after TapItem has waited for the window to stop, so this is its resting height.
    const float y = WindowY();
    const engine::Vec3 armorScale = Item(CarUpgrade::Armor).transform().LocalScale();
    EXPECT_FLOAT_EQ(armorScale.x, game::UpgradeUIObject::kSelectedScale);
    EXPECT_FLOAT_EQ(Item(CarUpgrade::Armor).rect->anchoredPosition().y, game::UpgradeUIObject::kSelectedY);

    // A bare Tap, because TapItem waits until the window is still and would hide a move started by
    // the switch.
    Tap(*Item(CarUpgrade::Tire).button);
    EXPECT_FALSE(game::UIAnimation::IsTweening(*Window().window)) << "the window stays where it is";
    RunFor(0.3);
    EXPECT_FLOAT_EQ(WindowY(), y);
    EXPECT_EQ(Panel().activeUpgrade, CarUpgrade::Tire);
    EXPECT_EQ(Window().headerText->text(), game::TextManager::GetUpgradeName(CarUpgrade::Tire));
    EXPECT_EQ(Window().upgradeInfoText->text(), game::TextManager::GetUpgradeInfo(CarUpgrade::Tire));
    // The arguments are car 0, the kind and the current level 0, which gives the price of the step
    // from 0 to 1.
    EXPECT_EQ(BuyLabel(), std::to_string(game::GameData::Shipped().GetUpgradePrice(0, CarUpgrade::Tire, 0)) +
                              game::TextManager::coinSpriteTag)
        << "Tire's first level";
    EXPECT_FLOAT_EQ(Item(CarUpgrade::Armor).rect->anchoredPosition().y, game::UpgradeUIObject::kRestingY);
    EXPECT_FLOAT_EQ(Item(CarUpgrade::Armor).transform().LocalScale().x, 1.0f);
    // Element 1 is the background of an unselected item, element 0 that of the selected one.
    EXPECT_EQ(Item(CarUpgrade::Armor).backgroundImg->sprite(), Item(CarUpgrade::Armor).backgroundSprites[1]);
    EXPECT_FLOAT_EQ(Item(CarUpgrade::Tire).rect->anchoredPosition().y, game::UpgradeUIObject::kSelectedY);
    EXPECT_EQ(Item(CarUpgrade::Tire).backgroundImg->sprite(), Item(CarUpgrade::Tire).backgroundSprites[0]);

    // Tire again closes the window and brings Play and Map back.
    TapItem(CarUpgrade::Tire);
    EXPECT_FALSE(WindowShown());
    EXPECT_EQ(Panel().activeUpgrade, CarUpgrade::None);
    EXPECT_FLOAT_EQ(Menu().playBtnBg->anchoredPosition().y, game::MenuController::kButtonsInY);
}

TEST_F(UpgradePanelTest, ATapWhileTheWindowMovesIsIgnoredButStillAsksForAnInterstitial) {
    OpenGarage(100);
    game::SDKManager& gateway = *game::SDKManager::Instance;
    ASSERT_FALSE(gateway.isCd());
    // Tap runs no wait for the window, which leaves it in motion for the second tap.
    Tap(*Item(CarUpgrade::Fuel).button);
    EXPECT_TRUE(gateway.isCd()) << "the first tap asked for one and started the cool-down";
    ASSERT_TRUE(game::UIAnimation::IsTweening(*Window().window));
    // The first tap has already set the flag. Cleared by hand, it can be set again only by a new
    // request, which makes the second tap's request visible.
    gateway.isCd(false);
    Tap(*Item(CarUpgrade::Engine).button);
    EXPECT_TRUE(gateway.isCd()) << "asked for again before the tap was turned away";
    EXPECT_EQ(Panel().activeUpgrade, CarUpgrade::Fuel);
    WaitForTheWindow();
    EXPECT_EQ(Window().headerText->text(), game::TextManager::GetUpgradeName(CarUpgrade::Fuel));
    EXPECT_FLOAT_EQ(Item(CarUpgrade::Engine).rect->anchoredPosition().y, game::UpgradeUIObject::kRestingY);
}

TEST_F(UpgradePanelTest, InTheGarageTutorialOnlyFuelAnswersAndASecondTapIsIgnored) {
    OpenTutorialGarage();
    TapItem(CarUpgrade::Engine);
    EXPECT_FALSE(WindowShown());
    TapItem(CarUpgrade::Fuel);
    ASSERT_TRUE(WindowShown());
    // Outside the tutorial a second tap on the open item closes the window.
    TapItem(CarUpgrade::Fuel);
    EXPECT_TRUE(WindowShown()) << "the tutorial's window stays until the purchase";
}

TEST_F(UpgradePanelTest, KeysReachEveryItemAndTheBuyButton) {
    OpenGarage(100);
    Panel().freeUpgrade = CarUpgrade::None;
    engine::FocusNavigator& focus = *game::MenuScene::LastBuilt()->focus;
    // The first key shows the garage's default (Play); down from it into the row, then along the row to
    // its right end and back to its left end.
    std::set<const engine::Button*> seen;
    // Press and release each get a frame of their own, and the button focused afterwards is
    // recorded. Nothing is recorded while no button has the focus.
    auto press = [&](SDL_Keycode key) {
        Key(key, true);
        Frames(1);
        Key(key, false);
        Frames(1);
        if (focus.focused()) seen.insert(focus.focused());
    };
    press(SDLK_DOWN);
    ASSERT_EQ(focus.focused(), Menu().playBtn.Get());
    press(SDLK_DOWN);
    // Eight items need seven steps from end to end, so seven to the right reach the right end from
    // any starting item, and seven back pass over the whole row.
    for (int i = 0; i < 7; ++i) press(SDLK_RIGHT);
    for (int i = 0; i < 7; ++i) press(SDLK_LEFT);
    for (int kind = 0; kind < 8; ++kind)
        EXPECT_TRUE(seen.contains(Item(static_cast<CarUpgrade>(kind)).button.Get())) << kind;

    // Enter on Weight opens its window; up from the row reaches the buy button, Enter buys.
    ASSERT_EQ(focus.focused(), Item(CarUpgrade::Turbo).button.Get());
    // Weight is kind 5 and Turbo kind 0, hence five steps.
    for (int i = 0; i < 5; ++i) press(SDLK_RIGHT);
    ASSERT_EQ(focus.focused(), Item(CarUpgrade::Weight).button.Get());
    press(SDLK_RETURN);
    WaitForTheWindow();
    ASSERT_EQ(Panel().activeUpgrade, CarUpgrade::Weight);
    // Other buttons may lie between the row and the buy button, so the way up stops as soon as the
    // button is reached and gives up after four presses.
    for (int i = 0; i < 4 && focus.focused() != Window().buyButton.Get(); ++i) press(SDLK_UP);
    ASSERT_EQ(focus.focused(), Window().buyButton.Get());
    NextDrawIs(8);
    press(SDLK_RETURN);
    EXPECT_EQ(Level(CarUpgrade::Weight), 1);
}

// The icon of a kind for the car's level: element n of the car's list is level n's icon, the last one for
// the levels beyond; an empty list gives the kind's default icon.
struct IconCase {
    // Stored as the car's level before the garage opens; GetSprite reads it from the state and
    // does not take it as an argument.
    int tireLevel;
    int icon;  // index into the test's list of three
};

class TireIconTest : public UpgradePanelTest, public testing::WithParamInterface<IconCase> {};

TEST_P(TireIconTest, AListOfThreeTireIconsGivesTheThirdFromLevelTwoOn) {
    OpenGarage(100, {0, GetParam().tireLevel, 0, 0, 0, 0, 0, 0});
    game::UpgradeSpritesManager& icons = *game::UpgradeSpritesManager::I;
    // The three names differ, so a wrong index gives a different sprite. With a level of 3 the
    // lookup stops at index 2, the armor icon.
    const std::vector<std::string> three = {"ui/upgrade_tire0", "ui/upgrade_tire2", "ui/upgrade_armor3"};
    // Replaced after the menu has loaded and read through GetSprite directly, as the items on
    // screen are not redrawn here.
    icons.upgradeSprites[0].wheelSprites = three;
    EXPECT_EQ(icons.GetSprite(CarUpgrade::Tire, 0),
              engine::SpriteLibrary::Current().Get(three[static_cast<size_t>(GetParam().icon)]));
    // An empty list: the kind's default icon.
    icons.upgradeSprites[0].fuelSprites.clear();
    // defaultSprites is indexed by kind, and 4 is Fuel.
    EXPECT_EQ(icons.GetSprite(CarUpgrade::Fuel, 0),
              engine::SpriteLibrary::Current().Get(icons.defaultSprites[4]));
    EXPECT_EQ(icons.GetSprite(CarUpgrade::None, 0), nullptr);
}

// Levels 0, 1 and 2 pick the element of the same index. Level 3, Tire's maximum, is past the end
// of the list and stays on index 2.
INSTANTIATE_TEST_SUITE_P(Levels, TireIconTest,
                         testing::Values(IconCase{0, 0}, IconCase{1, 1}, IconCase{2, 2}, IconCase{3, 2}));

TEST_F(UpgradePanelTest, TheItemsIconFollowsTheCarsTireLevel) {
    OpenGarage(1000, {0, 1, 0, 0, 0, 0, 0, 0});
    Panel().freeUpgrade = CarUpgrade::None;
    EXPECT_EQ(Item(CarUpgrade::Tire).upgradeImg->sprite(),
              engine::SpriteLibrary::Current().Get("ui/upgrade_tire1"));
    TapItem(CarUpgrade::Tire);
    NextDrawIs(8);
    TapBuy();
    // The purchase raises Tire from 1 to 2 and must redraw the item itself, since the garage is
    // not reopened.
    EXPECT_EQ(Item(CarUpgrade::Tire).upgradeImg->sprite(),
              engine::SpriteLibrary::Current().Get("ui/upgrade_tire2"));
}

}  // namespace
