// The end of a run in a real level scene, as a player goes through it: drive off, pause and resume, get
// stuck, decline more fuel, watch the result screen count and pay, double the coins with a video, go back
// to the garage through the loading scene; and a restart from the pause menu that reloads the level
// without counting anything.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/prefs/Preferences.h"
#include "level/LevelAdController.h"
#include "level/LevelController.h"
#include "level/LevelTextController.h"
#include "level/ui/LevelUIController.h"
#include "level/ui/PauseMenu.h"
#include "level/ui/PauseMenuBuilder.h"
#include "level/ui/ResultScreen.h"
#include "level/ui/ResultScreenBuilder.h"
#include "menu/CoinAnimator.h"
#include "scenes/LevelScene.h"
#include "scenes/SceneList.h"
#include "services/AdManager.h"
#include "services/SDKManager.h"
#include "startup/SceneController.h"
#include "state/CoinManager.h"
#include "state/GameData.h"
#include "state/GameDataManager.h"
#include "state/StateTestSupport.h"
#include "tutorial/TurboTutorialWindowBuilder.h"
#include "tutorial/TutorialHintsBuilder.h"
#include "vehicle/CarController.h"
#include "vehicle/CarLoader.h"

namespace {

using game::LevelController;

constexpr double kStep = 1.0 / 60.0;

// What the level interface's build gives the run's end: the windows, as the level scenes carry them.
struct EndOfRunParts {
    engine::Ref<game::LevelUIController> ui;
    engine::Ref<game::ResultScreen> result;
    engine::Ref<game::LevelAdController> offer;
    engine::Ref<game::PauseMenu> pause;
};

class EndOfRunScenarioTest : public ::testing::Test {
protected:
    void SetUp() override {
        state_test::ResetClassWideValues(*store);
        game::PrefArrayCodec::SetBool(game::GameDataManager::kShowTutorialKey, false);
        game::GameDataManager::LoadTutorial();
        store->SetInt(game::CoinManager::kCoinsKey, 100);
        game::SceneController::sceneToLoad.clear();
        game::AdManager::menuAdReward = game::AdManager::kBaseAdReward;

        engine = std::make_unique<engine::Engine>();
        game::LevelScene::AddBuildStep("scenarioCar", [](engine::Scene& scene, game::LevelSceneParts&) {
            scene.CreateObject("CarLoader").AddComponent<game::CarLoader>();
        });
        game::SceneList::Register();
        engine->LoadNow("lvl_1_1");
        FindParts();
        // The launch's gateway, from the persistent root; without a platform a video succeeds at once.
        gateway = game::SDKManager::Instance;
    }
    void TearDown() override {
        engine.reset();
        game::LevelScene::RemoveBuildStep("scenarioCar");
    }
    // The windows of the level scene now open, as its build made them.
    void FindParts() {
        engine::Scene& level = engine::SceneManager::activeScene();
        game::LevelUIController& ui = *level.Find("LevelCanvas")->GetComponent<game::LevelUIController>();
        parts.ui = engine::Ref<game::LevelUIController>(ui);
        parts.result = ui.resultScreen;
        parts.pause = ui.pauseMenu;
        parts.offer = parts.result ? parts.result->adController : nullptr;
    }
    void RunFor(double seconds) {
        const double start = engine::Time::unscaledTimeAsDouble();
        while (engine::Time::unscaledTimeAsDouble() - start < seconds - 1e-9) engine->Frame(kStep);
    }
    game::CarController& Car() { return *LevelController::I->carController; }

    std::unique_ptr<engine::Preferences> store = engine::Preferences::InMemory();
    state_test::CurrentStore current{*store};
    std::unique_ptr<engine::Engine> engine;
    EndOfRunParts parts;
    engine::Ref<game::SDKManager> gateway;
};

TEST_F(EndOfRunScenarioTest, DriveGetStuckCountDoubleAndGoBackToTheGarage) {
    ASSERT_TRUE(LevelController::I);
    ASSERT_TRUE(LevelController::I->carController);
    ASSERT_TRUE(gateway);
    ASSERT_EQ(game::CoinManager::coins, 100);
    RunFor(2.0);  // the level comes out of black

    // Off we go.
    parts.ui->GasDown();
    RunFor(4.0);
    parts.ui->GasUp();
    const float driven = Car().transform().Position().x;
    ASSERT_GT(driven - LevelController::I->startPosition->transform().Position().x, 5.0f);

    // A pause stops the car where it is.
    parts.pause->pauseButton->onClick.Invoke();
    const float paused = Car().transform().Position().x;
    RunFor(2.0);
    EXPECT_EQ(Car().transform().Position().x, paused);
    parts.pause->resumeButton->onClick.Invoke();
    RunFor(0.5);
    ASSERT_EQ(engine::Time::timeScale(), 1.0f);

    // Stuck for good: the more-fuel offer is declined and the run ends; the interface shows its result.
    LevelController& level = *LevelController::I;
    level.GameLost();
    ASSERT_TRUE(level.MoreFuelWindowShowing());
    level.FuelCancel();
    ASSERT_TRUE(LevelController::I->run.gameLost);
    ASSERT_EQ(parts.result->phase(), game::ResultScreen::Phase::Entering);
    const float distance = LevelController::I->run.distance;
    ASSERT_GT(distance, 5.0f);

    RunFor(2.0);  // fade and slide-in: the count has started and paid
    EXPECT_TRUE(parts.result->canSkip);

    // What the shipped economy pays for this run, from its figures as they were frozen at its end.
    const game::GameData& data = game::GameData::Shipped();
    const game::ResultScreen::RunCoins expected = game::ResultScreen::CountCoins(
        distance, LevelController::I->run.zombieCoins, LevelController::I->run.averageSpeed,
        data.distanceMultiplier, data.averageSpeedMultiplier,
        data.GetCarCoinMultiplier(LevelController::I->run.carIndex), 1, false);
    ASSERT_GT(expected.total, 0);
    EXPECT_EQ(game::CoinManager::coins, 100 + expected.total);
    RunFor(parts.result->CountSeconds() + 0.1);
    EXPECT_EQ(parts.result->resScrn_totalCoinsText->text(), game::CoinAnimator::CoinText(expected.total));
    EXPECT_EQ(game::AdManager::menuAdReward, game::ResultScreen::MenuAdRewardFor(expected.total, false));
    EXPECT_EQ(store->GetInt(game::RunState::kNumberOfAttemptsKey), 1);

    // Double coins.
    ASSERT_TRUE(parts.offer->adButton->interactable());
    parts.offer->adButton->onClick.Invoke();
    RunFor(1.3);
    EXPECT_EQ(game::CoinManager::coins, 100 + 2 * expected.total);
    EXPECT_EQ(parts.result->resScrn_totalCoinsText->text(), game::CoinAnimator::CoinText(2 * expected.total));
    EXPECT_EQ(store->GetInt(game::CoinManager::kCoinsKey), 100 + 2 * expected.total);

    // Back to the garage through the game-to-menu loading scene.
    parts.result->resScrn_garageButton->onClick.Invoke();
    RunFor(0.8);
    EXPECT_EQ(game::SceneController::sceneToLoad, "menu");
    EXPECT_EQ(engine::SceneManager::activeScene().name(), game::SceneController::gameToMenuLoadingScene);
    ASSERT_TRUE(gateway);
    EXPECT_EQ(gateway->backEndNum, 1);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(EndOfRunScenarioTest, RestartFromThePauseMenuReloadsTheLevelAndCountsNothing) {
    RunFor(2.0);
    parts.ui->GasDown();
    RunFor(2.0);
    const engine::Scene* first = &engine::SceneManager::activeScene();
    const engine::Ref<game::LevelAdController> firstOffer = parts.offer;

    parts.pause->CallPauseMenu();
    RunFor(0.5);
    parts.pause->restartButton->onClick.Invoke();
    RunFor(1.0);
    const engine::Scene& again = engine::SceneManager::activeScene();
    EXPECT_NE(&again, first);
    EXPECT_EQ(again.name(), "lvl_1_1");
    EXPECT_EQ(game::SceneController::sceneToLoad, "") << "straight back, no loading scene";
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(store->HasKey(game::RunState::kNumberOfAttemptsKey));
    EXPECT_FALSE(store->HasKey(LevelController::kPrevDistanceKey));
    EXPECT_EQ(game::CoinManager::coins, 100);

    // The new scene has its own interface, offer and run.
    ASSERT_TRUE(LevelController::I);
    EXPECT_FALSE(LevelController::I->run.gameLost);
    EXPECT_FALSE(firstOffer) << "the first scene's offer went with it";
    ASSERT_TRUE(game::LevelAdController::I);
    FindParts();
    EXPECT_EQ(game::LevelAdController::I.Get(), parts.offer.Get());
    EXPECT_EQ(parts.result->phase(), game::ResultScreen::Phase::Hidden);
}

}  // namespace
