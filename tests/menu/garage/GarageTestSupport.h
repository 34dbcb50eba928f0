#pragma once
// GarageTest: the real menu scene over a fresh in-memory store, opened the way a returning player meets
// it (tutorial done, a balance and the current car's levels stored before the start-up reads them), with a
// player's taps on the laid-out buttons. Helpers reach the panel's items, the window and the showcase car,
// swap in prices of the test's own, and set the generator so that the next post-upgrade draw is a given
// number.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/content/ContentCache.h"
#include "engine/core/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/ScreenSize.h"
#include "localization/TextManager.h"
#include "menu/CoinAnimator.h"
#include "menu/MenuController.h"
#include "menu/UIAnimation.h"
#include "menu/garage/CarUIObject.h"
#include "menu/garage/UpgradePanelController.h"
#include "menu/garage/UpgradeUIObject.h"
#include "menu/garage/UpgradeWindow.h"
#include "scenario/EndOfRunScenarioSupport.h"
#include "state/GameData.h"

namespace garage_test {

using CarUpgrade = game::GameDataManager::CarUpgrade;
using Look = game::UpgradeWindow::BuyButtonLook;

class GarageTest : public scenario_test::PlayerScenarioTest {
protected:
    // The menu's art and sounds come from the tests' content cache (as for the programs the tests start),
    // so that each test does not rasterise the whole garage again.
    void SetUp() override {
        engine::ContentCache::SetEngineFolder(engine::ContentCache::DefaultFolder());
        PlayerScenarioTest::SetUp();
    }
    void TearDown() override {
        PlayerScenarioTest::TearDown();
        engine::ContentCache::SetEngineFolder("");
    }

    // The menu of a player past the tutorial with `coins` and car `car` at `levels` (CarUpgrade order;
    // empty: none stored), revealed and still.
    void OpenGarage(int coins, const std::vector<int>& levels = {}, int car = 0) {
        game::PrefArrayCodec::SetBool(game::GameDataManager::kShowTutorialKey, false);
        game::GameDataManager::LoadTutorial();
        StoreAndOpen(coins, levels, car);
    }
    // The same for a player who has just finished the tutorial level (its flag still set), past the
    // tutorial's picture: the garage with the arrows on Fuel.
    void OpenTutorialGarage() {
        StoreAndOpen(game::GameController::kTutorialCoins, {}, 0);
        Menu().TutorialLevelImgOut(0.0f);
        ASSERT_TRUE(RunUntil(
            [] {
                return !Menu().tutorialLevelFinishedImg->activeSelf() &&
                       !Menu().topFader->gameObject().activeSelf();
            },
            5.0));
    }

    static game::UpgradePanelController& Panel() { return *game::UpgradePanelController::I; }
    static game::UpgradeWindow& Window() { return *game::UpgradeWindow::I; }
    static game::MenuController& Menu() { return *game::MenuController::I; }
    static game::UpgradeUIObject& Item(CarUpgrade kind) { return *Panel().GetUpgradeUIObject(kind); }
    static game::GameDataManager& State() { return *game::GameDataManager::I; }
    static game::CarUIObject& Showcase() { return *Menu().GetCarUIObject(State().CarID()); }
    static int Level(CarUpgrade kind) { return State().GetCarUpgradeLevel(State().CarID(), kind); }

    // The player taps an item, the buy button or the close button, then waits for the window to stop.
    void TapItem(CarUpgrade kind) {
        Tap(*Item(kind).button);
        WaitForTheWindow();
    }
    void TapBuy() { Tap(*Window().buyButton); }
    // A finger on the screen at (x, y), fractions of its width and height from the top-left corner.
    void TapAt(float x, float y) {
        const engine::Vec2 screen = engine::ScreenSize::Current();
        SDL_Event e{};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = SDL_PRESSED;
        e.button.x = static_cast<int>(x * screen.x);
        e.button.y = static_cast<int>(y * screen.y);
        engine::Input::Get().HandleEvent(e);
        e.type = SDL_MOUSEBUTTONUP;
        e.button.state = SDL_RELEASED;
        engine::Input::Get().HandleEvent(e);
        Frames(1);
    }
    void WaitForTheWindow() {
        ASSERT_TRUE(RunUntil([] { return !game::UIAnimation::IsTweening(*Window().window); }, 2.0));
        // Item moves, the Play and Map buttons and their arrows come to rest too.
        RunFor(0.5);
    }
    static bool WindowShown() { return Window().window->gameObject().activeSelf(); }
    static float WindowY() { return Window().window->anchoredPosition().y; }
    static std::string BuyLabel() { return Window().buyButtonText->text(); }
    static float BuyLabelAlpha() { return Window().buyButtonText->color().a; }
    static bool BuyInteractable() { return Window().buyButton->interactable(); }
    static bool WindowBadge() { return Window().videoImage->activeSelf(); }
    static std::string Price(CarUpgrade kind) { return Item(kind).upgradePriceText->text(); }
    static float PriceAlpha(CarUpgrade kind) { return Item(kind).upgradePriceText->color().a; }
    static bool Badge(CarUpgrade kind) { return Item(kind).videoImage->activeSelf(); }

    // Every price of the shipped record swapped for `price` (the garage reads the record the state
    // manager points at).
    void PricesOf(int price) {
        prices = game::GameData::Shipped();
        for (std::vector<int>* table :
             {&prices.basicTurboUpgradePrices, &prices.basicWheelUpgradePrices, &prices.basicArmorgradePrices,
              &prices.basicWeaponUpgradePrices, &prices.basicFuelUpgradePrices,
              &prices.basicWeightUpgradePrices, &prices.basicEngineUpgradePrices,
              &prices.basicTransmissionUpgradePrices}) {
            table->assign(table->size(), price);
        }
        prices.carUpgradePricesMultipliers.assign(prices.carUpgradePricesMultipliers.size(), 1);
        State().gameData = &prices;
        Panel().SetUpgradeUIObjects();
    }

    // Seeds the generator so that the next post-upgrade draw (an integer from 0 to 10) is `draw`.
    static void NextDrawIs(int draw) {
        for (uint32_t seed = 1; seed < 10000; ++seed) {
            engine::Random::Seed(seed);
            if (engine::Random::Range(0, game::UpgradeWindow::kFreeDrawOutcomes) != draw) continue;
            engine::Random::Seed(seed);
            return;
        }
        FAIL() << "no seed draws " << draw;
    }

    game::GameData prices;

private:
    void StoreAndOpen(int coins, const std::vector<int>& levels, int car) {
        store->SetInt("coins", coins);
        store->SetInt(game::GameDataManager::kCarKey, car);
        if (!levels.empty())
            game::PrefArrayCodec::SetIntArray(game::GameDataManager::UpgradeKey(car), levels);
        // As the program does when it starts in a scene other than the splash.
        game::TextManager::InitLanguage();
        engine->LoadNow("menu");
        ASSERT_TRUE(game::MenuController::I);
        // Revealed: the top fader has lifted off the garage.
        ASSERT_TRUE(RunUntil([] { return !Menu().topFader->gameObject().activeSelf(); }, 5.0));
        ASSERT_TRUE(game::UpgradePanelController::I);
        ASSERT_TRUE(game::UpgradeWindow::I);
    }
};

}  // namespace garage_test
