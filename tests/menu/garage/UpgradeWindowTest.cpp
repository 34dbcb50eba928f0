// The upgrade window as a player meets it in the real garage: the buy button's three looks, a purchase
// and what it changes, the chance of a video offer after every level gained (and the two log lines), the
// free upgrade of the video, the turbo lesson's flag, the levels handed to the showcase car when the
// window closes, the garage tutorial's one purchase, and the window's price written without groups.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/core/Log.h"
#include "engine/prefs/Preferences.h"
#include "engine/ui/TextInfo.h"
#include "menu/garage/GarageTestSupport.h"
#include "scenes/menu/MenuUiStyle.h"
#include "state/GameData.h"

namespace {

using garage_test::CarUpgrade;
using garage_test::Look;

// These tests follow a purchase from the tap on an item to its traces in the balance, the store,
// the item and the window. They usually clear or set the visit's free kind right after the garage
// opens and before the item is tapped, because it decides whether the window shows a price or a
// video. The post-upgrade draw is seeded directly before a buy whose outcome matters. Levels
// gained pile up in the window's purchasedUpgrades across a change of kind, and start again from
// nothing when the window is next opened.
class UpgradeWindowTest : public garage_test::GarageTest {};

// Car 0's shipped prices of the levels a test buys.
int ShippedPrice(CarUpgrade kind, int level) {
    return game::GameData::Shipped().GetUpgradePrice(0, kind, level);
}
// The number is the level the car has before buying: price 0 takes it from 0 to 1, price 1 from 1
// to 2. These constants are set during static initialisation, before any test's SetUp, so
// Shipped() must work without a running engine.
const int kFuelPrice0 = ShippedPrice(CarUpgrade::Fuel, 0);
const int kFuelPrice1 = ShippedPrice(CarUpgrade::Fuel, 1);
const int kEnginePrice0 = ShippedPrice(CarUpgrade::Engine, 0);

TEST_F(UpgradeWindowTest, ABuyWithCoinsTakesThePriceRaisesTheLevelAndRedrawsTheCoinsAndTheItem) {
    OpenGarage(100);
    Panel().freeUpgrade = CarUpgrade::None;
    TapItem(CarUpgrade::Fuel);
    ASSERT_TRUE(WindowShown());
    ASSERT_FALSE(Window().headerText->text().empty());
    EXPECT_EQ(Window().headerText->text(), game::TextManager::GetUpgradeName(CarUpgrade::Fuel));
    EXPECT_EQ(Window().upgradeInfoText->text(), game::TextManager::GetUpgradeInfo(CarUpgrade::Fuel));
    EXPECT_EQ(Window().buyButtonLook(), Look::Price);
    EXPECT_EQ(BuyLabel(), std::to_string(kFuelPrice0) + game::TextManager::coinSpriteTag);
    EXPECT_FALSE(WindowBadge());

    // 10 is the highest draw and brings no video offer, so the button goes on to show the next
    // price.
    NextDrawIs(10);
    TapBuy();
    EXPECT_EQ(game::CoinManager::coins, 100 - kFuelPrice0);
    // Read from the store itself and not from the coin manager, so a balance changed only in
    // memory fails here.
    EXPECT_EQ(store->GetInt("coins", 0), 100 - kFuelPrice0) << "stored at once";
    EXPECT_EQ(Level(CarUpgrade::Fuel), 1);
    // Index 4 is Fuel in the stored array of car 0.
    EXPECT_EQ(game::PrefArrayCodec::GetIntArray(game::GameDataManager::UpgradeKey(0))[4], 1);
    EXPECT_EQ(Menu().coinText->text(), game::CoinAnimator::CoinText(100 - kFuelPrice0));
    EXPECT_EQ(Price(CarUpgrade::Fuel), game::CoinAnimator::CoinText(kFuelPrice1));
    EXPECT_EQ(BuyLabel(), std::to_string(kFuelPrice1) + game::TextManager::coinSpriteTag) << "the next level";
}

TEST_F(UpgradeWindowTest, ABalanceShortOfThePriceShowsItDimmedAndATapBuysNothing) {
    // One coin below the price, the closest balance that must still be refused.
    OpenGarage(kEnginePrice0 - 1);
    Panel().freeUpgrade = CarUpgrade::None;
    TapItem(CarUpgrade::Engine);
    EXPECT_EQ(Window().buyButtonLook(), Look::Price);
    EXPECT_FLOAT_EQ(BuyLabelAlpha(), 0.5f);
    EXPECT_TRUE(BuyInteractable()) << "pressable, but it does nothing";
    TapBuy();
    EXPECT_EQ(game::CoinManager::coins, kEnginePrice0 - 1);
    EXPECT_EQ(Level(CarUpgrade::Engine), 0);
    // Called all the same (a stale click), it checks the balance again.
    Window().BuyUpgrade();
    EXPECT_EQ(Level(CarUpgrade::Engine), 0);
}

// After every level gained an integer from 0 to 10 is drawn: 0–3 offers the next level for a video.
struct DrawCase {
    // The number the generator is made to give, the look the button must then have, and the exact
    // line the draw must log.
    int draw;
    Look look;
    const char* line;
};

class PostUpgradeDrawTest : public UpgradeWindowTest, public testing::WithParamInterface<DrawCase> {};

TEST_P(PostUpgradeDrawTest, TheDrawDecidesWhetherTheNextLevelIsOfferedForAVideo) {
    const DrawCase c = GetParam();
    OpenGarage(100);
    Panel().freeUpgrade = CarUpgrade::None;
    TapItem(CarUpgrade::Fuel);
    // Capturing starts after the window has opened, so the log holds only what the purchase
    // writes.
    engine::LogCapture log;
    NextDrawIs(c.draw);
    TapBuy();
    EXPECT_TRUE(log.Contains(c.line)) << c.line;
    EXPECT_EQ(Window().buyButtonLook(), c.look);
    EXPECT_EQ(WindowBadge(), c.look == Look::Video);
    // The button stays pressable with either look; only a kind at its maximum disables it.
    EXPECT_TRUE(BuyInteractable());
    if (c.look == Look::Video) {
        EXPECT_EQ(BuyLabel(), "");
        // The offer stands in the window only: the coins cannot buy this level here now.
        TapBuy();
        EXPECT_EQ(game::CoinManager::coins, 100 - kFuelPrice0) << "the video was watched instead";
        EXPECT_EQ(Level(CarUpgrade::Fuel), 2);
    } else {
        EXPECT_EQ(BuyLabel(), std::to_string(kFuelPrice1) + game::TextManager::coinSpriteTag);
    }
}

// Both ends of each range: 0 and 3 still offer the video, 4 and 10 do not.
INSTANTIATE_TEST_SUITE_P(Draws, PostUpgradeDrawTest,
                         testing::Values(DrawCase{0, Look::Video, "Free Upgrade: 0"},
                                         DrawCase{3, Look::Video, "Free Upgrade: 3"},
                                         DrawCase{4, Look::Price, "Bad Luck +) : 4"},
                                         DrawCase{10, Look::Price, "Bad Luck +) : 10"}));

TEST_F(UpgradeWindowTest, SwitchingKindsOrReopeningWithdrawsTheVideoOffer) {
    OpenGarage(100);
    Panel().freeUpgrade = CarUpgrade::None;
    TapItem(CarUpgrade::Fuel);
    NextDrawIs(1);
    TapBuy();
    ASSERT_EQ(Window().buyButtonLook(), Look::Video);
    // Going to Engine and back sets the window up for Fuel anew. Fuel is at level 1 by now, so the
    // price that returns is the one for level 1.
    TapItem(CarUpgrade::Engine);
    TapItem(CarUpgrade::Fuel);
    EXPECT_EQ(Window().buyButtonLook(), Look::Price);
    EXPECT_EQ(BuyLabel(), std::to_string(kFuelPrice1) + game::TextManager::coinSpriteTag);
    EXPECT_EQ(Panel().freeUpgrade, CarUpgrade::None) << "never the visit's free kind";
}

TEST_F(UpgradeWindowTest, BuyingTheLastLevelLeavesMaxEvenWhenTheDrawWouldOfferAVideo) {
    // Both draws would offer a video below the maximum, so the result comes from the level and not
    // from the number drawn.
    for (int draw : {0, 3}) {
        // Reopened in each pass, which stores Fuel at 7 of 8 again; without it the second pass
        // would start at 8 with nothing left to buy.
        OpenGarage(1000, {0, 0, 0, 0, 7, 0, 0, 0});
        Panel().freeUpgrade = CarUpgrade::None;
        TapItem(CarUpgrade::Fuel);
        engine::LogCapture log;
        NextDrawIs(draw);
        TapBuy();
        EXPECT_EQ(Level(CarUpgrade::Fuel), 8);
        EXPECT_EQ(Window().buyButtonLook(), Look::Max) << draw;
        EXPECT_EQ(BuyLabel(), "MAX");
        EXPECT_FALSE(BuyInteractable());
        EXPECT_FLOAT_EQ(BuyLabelAlpha(), 0.5f);
        EXPECT_FALSE(WindowBadge());
        // Only the start of the line is searched for, so an offer with any number is caught.
        EXPECT_FALSE(log.ContainsSubstring("Free Upgrade: ")) << draw;
        EXPECT_EQ(Price(CarUpgrade::Fuel), "MAX");
    }
}

TEST_F(UpgradeWindowTest, TheVisitsFreeKindIsTakenForAVideoWithoutCoinsAndThenUsedUp) {
    OpenGarage(100);
    Panel().freeUpgrade = CarUpgrade::Weight;
    // The item was drawn with the kind picked at opening, so it is redrawn for the kind set by
    // hand.
    Panel().SetUpgradesPriceColor();
    TapItem(CarUpgrade::Weight);
    ASSERT_EQ(Window().buyButtonLook(), Look::Video);
    EXPECT_EQ(BuyLabel(), "");
    EXPECT_TRUE(WindowBadge());
    // 9 brings no new offer. With a draw from 0 to 3 the button would show a video again, and the
    // used-up free kind could not be told from a fresh offer.
    NextDrawIs(9);
    TapBuy();  // no advertising component: the video succeeds at once
    EXPECT_EQ(Level(CarUpgrade::Weight), 1);
    EXPECT_EQ(game::CoinManager::coins, 100);
    EXPECT_EQ(Panel().freeUpgrade, CarUpgrade::None);
    EXPECT_EQ(Window().buyButtonLook(), Look::Price);
    EXPECT_FALSE(Badge(CarUpgrade::Weight));
    EXPECT_EQ(Price(CarUpgrade::Weight), game::CoinAnimator::CoinText(ShippedPrice(CarUpgrade::Weight, 1)))
        << "Weight's level 1 price";
}

TEST_F(UpgradeWindowTest, TheFirstTurboPurchaseAsksForTheTurboLessonAndLaterOnesLeaveTheKeyAlone) {
    OpenGarage(1000);
    Panel().freeUpgrade = CarUpgrade::None;
    const char* key = game::GameDataManager::kShowTurboTutorialKey;
    // The key must be absent at first, otherwise the check after the purchase would prove nothing.
    ASSERT_FALSE(store->HasKey(key));
    TapItem(CarUpgrade::Turbo);
    NextDrawIs(5);
    TapBuy();
    EXPECT_TRUE(store->HasKey(key));
    EXPECT_TRUE(game::PrefArrayCodec::GetBool(key));

    // The lesson has shown in a level since: the key holds false, and stays so.
    game::PrefArrayCodec::SetBool(key, false);
    NextDrawIs(5);
    TapBuy();
    EXPECT_EQ(Level(CarUpgrade::Turbo), 2);
    EXPECT_FALSE(game::PrefArrayCodec::GetBool(key));
    // Other kinds never touch it.
    store->DeleteKey(key);
    TapItem(CarUpgrade::Fuel);
    NextDrawIs(5);
    TapBuy();
    EXPECT_FALSE(store->HasKey(key));
}

TEST_F(UpgradeWindowTest, TheLevelsGainedWhileOpenGoToTheShowcaseWhenItClosesAndReopeningStartsAfresh) {
    OpenGarage(1000);
    Panel().freeUpgrade = CarUpgrade::None;
    TapItem(CarUpgrade::Fuel);
    // 6 brings no video offer, so each of the three levels is paid for with coins.
    NextDrawIs(6);
    TapBuy();
    NextDrawIs(6);
    TapBuy();
    // Switching kinds keeps the window open, and the two Fuel levels must survive it.
    TapItem(CarUpgrade::Engine);
    NextDrawIs(6);
    TapBuy();
    const std::map<CarUpgrade, int> gained{{CarUpgrade::Fuel, 2}, {CarUpgrade::Engine, 1}};
    EXPECT_EQ(Window().purchasedUpgrades, gained);

    // Closed (by the close button): when it has gone the showcase car dips.
    engine::RectTransform& body = *Showcase().carBody;
    // The car's height is taken before the window closes, while it is still at rest.
    const float rest = body.anchoredPosition().y;
    Tap(*Window().closeButton);
    // Waits just until the window is hidden. WaitForTheWindow would add another half second, and
    // the moment of the dip could be missed.
    ASSERT_TRUE(RunUntil([] { return !WindowShown(); }, 1.0));
    EXPECT_EQ(Window().purchasedUpgrades, gained) << "handed over as it was";
    RunFor(Showcase().animationTime);
    EXPECT_LT(body.anchoredPosition().y, rest - 20.0f) << "down in its dip";

    TapItem(CarUpgrade::Fuel);
    // The record is emptied on opening, not on closing, which is why it was still whole above.
    EXPECT_TRUE(Window().purchasedUpgrades.empty());
}

TEST_F(UpgradeWindowTest, TheWindowRestsUnderTheTopBarAndWaitsAboveTheScreen) {
    OpenGarage(100);
    const float height = Window().window->Height();
    const float topBar = Window().menuTopBar->Height();
    EXPECT_GT(topBar, 0.0f) << "the top bar's builder hands its bar to the window";
    TapItem(CarUpgrade::Armor);
    // The offset is negative, below the anchor: with a window 500 high and a top bar of 100 it
    // rests at -0.2 * 500 - 100 = -200.
    EXPECT_FLOAT_EQ(WindowY(), -0.2f * height - topBar);
    EXPECT_TRUE(Window().fullScreenButton->gameObject().activeSelf());
    Tap(*Item(CarUpgrade::Armor).button);
    ASSERT_TRUE(RunUntil([] { return !WindowShown(); }, 1.0));
    // With the same height of 500 the hidden window waits at 550, more than its own height above
    // the anchor.
    EXPECT_FLOAT_EQ(WindowY(), 1.1f * height);
    EXPECT_FALSE(Window().fullScreenButton->gameObject().activeSelf());
}

TEST_F(UpgradeWindowTest, ATapBesideTheWindowClosesItAsTheCloseButtonDoes) {
    OpenGarage(100);
    TapItem(CarUpgrade::Tire);
    // Over the garage's floor left of the window, where the Map button was before it left.
    TapAt(0.1f, 0.6f);
    WaitForTheWindow();
    EXPECT_FALSE(WindowShown());
    EXPECT_EQ(Panel().activeUpgrade, CarUpgrade::None);
    EXPECT_FLOAT_EQ(Item(CarUpgrade::Tire).rect->anchoredPosition().y, game::UpgradeUIObject::kRestingY);
}

TEST_F(UpgradeWindowTest, TheWindowWritesThePriceWithoutGroupsAndTheItemWithThem) {
    OpenGarage(20000);
    PricesOf(12500);
    Panel().freeUpgrade = CarUpgrade::None;
    // PricesOf drew the items while the visit's free kind was still set; if that was Transmission,
    // its price would be empty without this redraw.
    Panel().SetUpgradesPriceColor();
    TapItem(CarUpgrade::Transmission);
    EXPECT_EQ(BuyLabel(), "12500 <sprite=0>");
    EXPECT_EQ(Price(CarUpgrade::Transmission), "12 500 <sprite=0>");
}

TEST_F(UpgradeWindowTest, TheGarageTutorialBuysFuelOnceForItsPriceAndLeadsBackToPlay) {
    OpenTutorialGarage();
    // Even when the visit's free kind is Fuel, the tutorial pays for it.
    Panel().freeUpgrade = CarUpgrade::Fuel;
    Panel().SetUpgradesPriceColor();
    EXPECT_FALSE(Badge(CarUpgrade::Fuel));
    EXPECT_EQ(Price(CarUpgrade::Fuel), game::CoinAnimator::CoinText(kFuelPrice0));
    EXPECT_TRUE(Menu().upgradeTutorialArrowsParenth->activeSelf());
    // Play stays locked until the purchase, so the player cannot leave the tutorial early.
    EXPECT_FALSE(Menu().playBtn->interactable());

    TapItem(CarUpgrade::Fuel);
    EXPECT_FALSE(Menu().upgradeTutorialArrowsParenth->activeSelf());
    EXPECT_TRUE(Menu().buyButtonTutorialArrowsParenth->activeSelf());
    // The close button and the full-screen button behind the window are both hidden, which leaves
    // buying as the only way on.
    EXPECT_FALSE(Window().closeButton->gameObject().activeSelf());
    EXPECT_FALSE(Window().fullScreenButton->gameObject().activeSelf());
    EXPECT_EQ(Window().buyButtonLook(), Look::Price);
    EXPECT_EQ(BuyLabel(), std::to_string(kFuelPrice0) + game::TextManager::coinSpriteTag);
    // The close action finds no close button to honour.
    Menu().CloseActualWindow();
    // Long enough for a closing window to have gone, so one that is still shown was not closing.
    RunFor(0.5);
    EXPECT_TRUE(WindowShown());

    // A draw that would offer a video after any other purchase.
    NextDrawIs(0);
    TapBuy();
    EXPECT_EQ(game::CoinManager::coins, game::GameController::kTutorialCoins - kFuelPrice0);
    EXPECT_EQ(Level(CarUpgrade::Fuel), 1);
    EXPECT_NE(Window().buyButtonLook(), Look::Video) << "no offer on the leaving window";
    EXPECT_FALSE(Menu().buyButtonTutorialArrowsParenth->activeSelf());
    EXPECT_TRUE(Menu().playBtn->interactable());
    EXPECT_EQ(Panel().activeUpgrade, CarUpgrade::Fuel) << "kept, so no item reacts any more";
    ASSERT_TRUE(RunUntil([] { return !WindowShown(); }, 1.0));
    // Play and its arrows come back after the window has gone, so they get time to arrive before
    // their position is read.
    RunFor(1.0);
    EXPECT_TRUE(Menu().playBtnBg->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(Menu().playBtnBg->anchoredPosition().y, game::MenuController::kButtonsInY);
    EXPECT_TRUE(Menu().playButtonTutorialArrowsParenth->activeSelf());

    // Nothing else of the garage answers now.
    TapItem(CarUpgrade::Fuel);
    TapItem(CarUpgrade::Engine);
    EXPECT_FALSE(WindowShown());
    EXPECT_EQ(Level(CarUpgrade::Fuel), 1);
}

// Every character of a label inside the label's box, at a size no smaller than the menu's readable least.
void ExpectFits(engine::RichText& label, const std::string& what) {
    const engine::TextInfo& info = label.textInfo();
    const engine::Rect box = engine::RectTransform::Of(label.gameObject())->rect();
    // Without characters the loop below would check nothing and pass. A failed ASSERT leaves only
    // this helper; the calling test goes on to its next label.
    ASSERT_GT(info.characterCount(), 0) << what;
    // The size actually used is checked as well, because text shrunk far enough would fit any box.
    EXPECT_GE(label.resolvedFontSize(), game::MenuUiStyle::kMinPointSize) << what;
    for (const engine::TextInfo::Character& c : info.characters) {
        // Characters that draw nothing, such as spaces, may hang over the edge.
        if (!c.isVisible) continue;
        // Half a unit of slack on each side absorbs rounding in the glyph positions.
        EXPECT_GE(c.bottomLeft.x, box.x - 0.5f) << what;
        EXPECT_LE(c.topRight.x, box.xMax() + 0.5f) << what;
        EXPECT_GE(c.bottomLeft.y, box.y - 0.5f) << what;
        EXPECT_LE(c.topRight.y, box.yMax() + 0.5f) << what;
    }
}

TEST_F(UpgradeWindowTest, EveryNameAndDescriptionFitsItsBoxInAllNineLanguages) {
    OpenGarage(100);
    TapItem(CarUpgrade::Turbo);
    for (int language = 0; language < game::TextManager::kLanguageCount; ++language) {
        game::TextManager::languageIdx = language;
        game::TextManager::ChangeLanguage(language);
        for (int kind = 0; kind < 8; ++kind) {
            // Set directly for each kind without taps, which saves the wait for the window in
            // every combination of language and kind.
            Window().SetUpgradeWindow(static_cast<CarUpgrade>(kind));
            // The new texts need a frame to be laid out before their characters are measured.
            Frames(1);
            // Names the language and the kind in a failure, since one test covers all
            // combinations.
            const std::string what =
                game::TextManager::languages[static_cast<size_t>(language)] + " " + std::to_string(kind);
            ASSERT_FALSE(Window().headerText->text().empty()) << what;
            ExpectFits(*Window().headerText, what + " name");
            ExpectFits(*Window().upgradeInfoText, what + " description");
        }
    }
}

TEST_F(UpgradeWindowTest, TheWindowsTextsFollowALanguageChange) {
    OpenGarage(100);
    TapItem(CarUpgrade::Armor);
    const std::string before = Window().headerText->text();
    Menu().RollLanguageRight();  // from the stored language to another one of the first two
    EXPECT_EQ(Window().headerText->text(), game::TextManager::GetUpgradeName(CarUpgrade::Armor));
    EXPECT_EQ(Window().upgradeInfoText->text(), game::TextManager::GetUpgradeInfo(CarUpgrade::Armor));
    // Without this check the two above would also pass if the language had not changed at all.
    EXPECT_NE(Window().headerText->text(), before);
}

}  // namespace
