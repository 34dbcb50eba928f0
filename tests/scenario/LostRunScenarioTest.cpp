// A lost run in a real level scene as a returning player has it, headless over a fresh store: the car is
// driven off with the gas key and left to roll out, with a pause on the way (the pause key, the resume
// button); too slow without input, the run offers more fuel,
// which the player declines on the screen; the result screen comes in under the stage header of the
// level and section played, counts and pays; the double-coins video pays the coins again; and the exit
// report tells the coins the screen counted and the balance that resulted, before and after the scene
// has gone to the garage.
#include <gtest/gtest.h>

#include <string>

#include "app/RunReport.h"
#include "level/LevelAdController.h"
#include "level/ui/MoreFuelWindow.h"
#include "level/ui/PauseMenu.h"
#include "localization/TextManager.h"
#include "menu/CoinAnimator.h"
#include "scenario/EndOfRunScenarioSupport.h"
#include "state/GameData.h"

namespace {

using game::LevelController;
using game::ResultScreen;

struct Stage {
    int level;
    int section;
};

class LostRunScenarioTest : public scenario_test::PlayerScenarioTest,
                            public ::testing::WithParamInterface<Stage> {
protected:
    void SetUp() override {
        PlayerScenarioTest::SetUp();
        // Past the tutorial, with a balance and the texts of the device's language, as the splash leaves
        // a returning player before the menu sends them to this section.
        game::PrefArrayCodec::SetBool(game::GameDataManager::kShowTutorialKey, false);
        game::GameDataManager::LoadTutorial();
        store->SetInt(game::CoinManager::kCoinsKey, 100);
        store->SetInt(game::GameDataManager::kLevelKey, GetParam().level);
        store->SetInt(game::GameDataManager::kSectionKey, GetParam().section);
        store->SetInt(game::GameDataManager::kCarKey, GetParam().level - 1);
        game::TextManager::InitLanguage();
    }
    static std::string SceneName() {
        return "lvl_" + std::to_string(GetParam().level) + "_" + std::to_string(GetParam().section);
    }
};

TEST_P(LostRunScenarioTest, StuckDeclinedCountedPaidDoubledAndReported) {
    engine->LoadNow(SceneName());
    ASSERT_TRUE(LevelController::I);
    ASSERT_EQ(game::CoinManager::coins, 100);
    RunFor(2.0);  // out of black

    // A short push, then hands off: the car rolls out and stops.
    Key(SDLK_RIGHT, true);
    RunFor(2.5);
    Key(SDLK_RIGHT, false);

    // On the way the pause key freezes the run; the resume button gives it back.
    game::PauseMenu& pause = *Ui().pauseMenu;
    Key(SDLK_ESCAPE, true);
    Key(SDLK_ESCAPE, false);
    Frames(1);
    ASSERT_EQ(pause.state(), game::PauseMenu::State::Paused);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    const float pausedAt = LevelController::I->CarPositionX();
    const float pausedTime = LevelController::I->run.time;
    RunFor(1.0);
    EXPECT_EQ(LevelController::I->CarPositionX(), pausedAt);
    EXPECT_EQ(LevelController::I->run.time, pausedTime);
    Tap(*pause.resumeButton);
    RunFor(0.5);
    EXPECT_EQ(pause.state(), game::PauseMenu::State::Playing);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    game::MoreFuelWindow& offer = *LevelController::I->MoreFuelwindow;
    ASSERT_TRUE(RunUntil([&] { return offer.IsShowing(); }, 15.0)) << "too slow without input";
    EXPECT_FALSE(LevelController::I->run.gameLost) << "the second chance comes first";
    RunFor(1.0);
    Tap(*offer.cancelButton);
    ASSERT_TRUE(LevelController::I->run.gameLost);
    EXPECT_EQ(LevelController::I->run.outcome, game::RunState::Outcome::Lost);
    const float distance = LevelController::I->run.distance;
    EXPECT_GT(distance, 3.0f);

    // The header names the stage played; the coins are paid as the count starts.
    ResultScreen& result = Result();
    ASSERT_FALSE(game::TextManager::stageText.empty());
    EXPECT_EQ(result.resScrn_headerText->text(), game::TextManager::stageText + " " +
                                                     std::to_string(GetParam().level) + "-" +
                                                     std::to_string(GetParam().section));
    ASSERT_TRUE(RunUntil([&] { return result.phase() == ResultScreen::Phase::Counting; }, 3.0));
    const game::GameData& data = game::GameData::Shipped();
    const ResultScreen::RunCoins expected = ResultScreen::CountCoins(
        distance, LevelController::I->run.zombieCoins, LevelController::I->run.averageSpeed,
        data.distanceMultiplier, data.averageSpeedMultiplier, data.GetCarCoinMultiplier(GetParam().level - 1),
        1, false);
    ASSERT_GT(expected.total, 0);
    EXPECT_EQ(game::CoinManager::coins, 100 + expected.total);
    EXPECT_TRUE(result.adController->IsAdActive());

    // Skipped once the figures come in; the final figures and the same balance.
    RunFor(0.2);
    Tap(*result.resultScreenSkipGO->GetComponent<engine::Button>());
    EXPECT_EQ(result.phase(), ResultScreen::Phase::Final);
    EXPECT_EQ(result.resScrn_totalCoinsText->text(), game::CoinAnimator::CoinText(expected.total));
    EXPECT_EQ(game::CoinManager::coins, 100 + expected.total);

    nlohmann::json report = game::RunReport::Build({SceneName(), 0, 0.0, 0.0});
    EXPECT_EQ(report["outcome"], "lost");
    EXPECT_EQ(report["coins"], (nlohmann::json{{"distance", expected.distance},
                                               {"zombies", expected.zombies},
                                               {"speed", expected.averageSpeed},
                                               {"total", expected.total}}));
    EXPECT_EQ(report["balanceBefore"], 100);
    EXPECT_EQ(report["balanceAfter"], 100 + expected.total);
    EXPECT_EQ(report["menuAdReward"], ResultScreen::MenuAdRewardFor(expected.total, false));

    // The double-coins video (answered at once without a platform) pays the run's coins again.
    game::LevelAdController& ad = *result.adController;
    ASSERT_TRUE(ad.adButton->interactable());
    Tap(*ad.adButton);
    RunFor(1.5);
    EXPECT_EQ(result.resScrn_totalCoinsText->text(), game::CoinAnimator::CoinText(2 * expected.total));
    EXPECT_EQ(store->GetInt(game::CoinManager::kCoinsKey), 100 + 2 * expected.total);

    // To the garage; the report outlives the level scene.
    ASSERT_TRUE(result.resScrn_garageButton->interactable());
    Tap(*result.resScrn_garageButton);
    ASSERT_TRUE(RunUntil([] { return ActiveName() == game::SceneController::gameToMenuLoadingScene; }, 2.0));
    report = game::RunReport::Build({ActiveName(), 0, 0.0, 0.0});
    EXPECT_EQ(report["coins"]["total"], expected.total) << "the count, not the doubled balance";
    EXPECT_EQ(report["balanceBefore"], 100);
    EXPECT_EQ(report["balanceAfter"], 100 + 2 * expected.total);
    EXPECT_EQ(report["balanceAfter"], game::CoinManager::coins);
}

INSTANTIATE_TEST_SUITE_P(Stages, LostRunScenarioTest, ::testing::Values(Stage{1, 1}, Stage{2, 3}),
                         [](const ::testing::TestParamInfo<Stage>& info) {
                             return "Level" + std::to_string(info.param.level) + "Section" +
                                    std::to_string(info.param.section);
                         });

}  // namespace
