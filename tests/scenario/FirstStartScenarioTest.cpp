// A first start as a new player meets it, headless over a fresh store and with nothing called by hand:
// the splash hands over to the real tutorial level, which comes out of black and types its story; the
// player skips it and presses next on the screen, the gas hint asks for gas, the car is driven to the
// finish (gas held, and the turbo pressed when the turbo lesson slows the game), the result screen pays
// the tutorial's share of the coins while it counts, and its garage button leads to the game-to-menu
// loading scene to "menu", where the tutorial picture shows over the garage and its garage button leads
// into the garage tutorial. Every press goes through the real buttons: pointer clicks at their place on the
// screen, and the keys bound to the driving buttons.
#include <gtest/gtest.h>

#include <string>

#include "app/Autopilot.h"
#include "app/RunReport.h"
#include "level/LevelAdController.h"
#include "localization/TextManager.h"
#include "menu/CoinAnimator.h"
#include "menu/MenuAdController.h"
#include "menu/MenuController.h"
#include "scenario/EndOfRunScenarioSupport.h"
#include "state/GameData.h"
#include "tutorial/TutorialHints.h"
#include "tutorial/TypeWriterEffect.h"

namespace {

using game::LevelController;
using game::MenuController;
using game::ResultScreen;
using game::TutorialHints;

class FirstStartScenarioTest : public scenario_test::PlayerScenarioTest {
protected:
    static TutorialHints& Hints() { return *TutorialHints::I; }
};

TEST_F(FirstStartScenarioTest, SplashTutorialResultAndTheGarageButtonIntoTheMenusGarageTutorial) {
    engine->LoadNow("splash");
    ASSERT_TRUE(RunUntil([] { return ActiveName() == "lvl_tutorial" && LevelController::I; }, 15.0));
    ASSERT_TRUE(game::GameDataManager::ShowTutorial());
    const int startBalance = game::CoinManager::coins;
    EXPECT_EQ(startBalance, game::GameController::kTutorialCoins);

    // Out of black, the story types itself.
    ASSERT_TRUE(Ui().IntroShowing());
    game::TypeWriterEffect& story = *Hints().introTW;
    ASSERT_TRUE(RunUntil([&] { return story.typing; }, 3.0));
    EXPECT_FALSE(Ui().fader->gameObject().activeSelf());
    ASSERT_TRUE(RunUntil([&] { return story.StepsTaken() > 3; }, 2.0));
    const std::string whole = story.text->text();
    EXPECT_LT(story.text->maxVisibleCharacters, static_cast<int>(whole.size())) << "still typing";

    // Gas under the panel does nothing: the run has not started.
    Key(SDLK_RIGHT, true);
    Frames(5);
    EXPECT_FALSE(LevelController::I->TimerRunning());
    Key(SDLK_RIGHT, false);

    // Skip, then next once it pulses in a second later.
    Tap(*story.skipButton);
    EXPECT_FALSE(story.typing);
    ASSERT_TRUE(RunUntil([&] { return story.nextButton->gameObject().activeInHierarchy(); }, 1.5));
    Frames(2);
    Tap(*story.nextButton);
    ASSERT_TRUE(RunUntil([] { return !Ui().IntroShowing(); }, 1.0));
    EXPECT_FALSE(game::GameDataManager::I->ShowIntro()) << "the intro is stored as seen";
    engine::RichText& gasHint = *Hints().gasHoldText;
    EXPECT_TRUE(TutorialHints::IsAnimating(gasHint));
    ASSERT_TRUE(RunUntil([] { return !Ui().fader->gameObject().activeSelf(); }, 1.5));
    EXPECT_TRUE(Ui().tutorialFader->gameObject().activeSelf()) << "the gas button lit above the dimmer";

    // Driving: the autopilot holds gas (its first press ends the gas hint) and keeps the car level;
    // the turbo lesson waits for a turbo press, which the player gives.
    auto& pilot = engine->PersistentScene().CreateObject("Autopilot").AddComponent<game::Autopilot>();
    Frames(2);
    EXPECT_FALSE(TutorialHints::IsAnimating(gasHint));
    EXPECT_TRUE(LevelController::I->TimerRunning());
    bool lessonSeen = false;
    bool lessonEnded = false;
    ASSERT_TRUE(RunUntil(
        [&] {
            if (!lessonSeen && Ui().SlowMotionActive() &&
                TutorialHints::IsAnimating(*Hints().turboHoldText)) {
                lessonSeen = true;
                Key(SDLK_UP, true);
                Frames(1);
                lessonEnded = !Ui().SlowMotionActive() && !TutorialHints::IsAnimating(*Hints().turboHoldText);
                Key(SDLK_UP, false);
            }
            return LevelController::I->run.gameLost;
        },
        60.0))
        << "the car is at x " << LevelController::I->CarPositionX();
    pilot.gameObject().SetActive(false);
    EXPECT_TRUE(lessonSeen) << "the turbo trigger slowed the game and showed the turbo hint";
    EXPECT_TRUE(lessonEnded) << "the turbo press ended the slow motion and the hint";
    ASSERT_EQ(LevelController::I->run.outcome, game::RunState::Outcome::Won);

    // The result screen comes in and counts; the tutorial's share is paid when the count starts.
    ResultScreen& result = Result();
    EXPECT_EQ(result.resScrn_headerText->text(), game::TextManager::stageCompletedText);
    ASSERT_TRUE(RunUntil([&] { return result.phase() == ResultScreen::Phase::Counting; }, 3.0));
    const game::GameData& data = game::GameData::Shipped();
    const ResultScreen::RunCoins expected = ResultScreen::CountCoins(
        LevelController::I->run.distance, LevelController::I->run.zombieCoins,
        LevelController::I->run.averageSpeed, data.distanceMultiplier, data.averageSpeedMultiplier,
        data.GetCarCoinMultiplier(LevelController::I->run.carIndex), 1, true);
    EXPECT_GT(expected.total, 0);
    EXPECT_EQ(result.totalCoins, expected.total);
    EXPECT_EQ(game::CoinManager::coins, startBalance + expected.total);
    EXPECT_FALSE(result.resScrn_garageButton->interactable()) << "not while counting";
    EXPECT_FALSE(result.adController->IsAdActive()) << "no double-coins offer in the tutorial";
    const engine::Rect window = result.resultScreenWindow->ScreenRect();
    const engine::Rect garage =
        engine::RectTransform::Of(result.resScrn_garageButton->gameObject())->ScreenRect();
    EXPECT_NEAR(garage.x + garage.width * 0.5f, window.x + window.width * 0.5f, 1.0f)
        << "alone, the garage button stands in the middle";

    // Half-way through the distance row the figure is on its way up.
    RunFor(result.distBarfillAmount * 1.5f);
    const std::string midway = result.resScrn_distanceText->text();
    EXPECT_NE(midway, "0 m");
    EXPECT_NE(midway, ResultScreen::FigureText(ResultScreen::Unit::Metres,
                                               static_cast<int>(LevelController::I->run.distance)));
    ASSERT_TRUE(RunUntil([&] { return result.phase() == ResultScreen::Phase::Final; }, 10.0));
    EXPECT_EQ(result.resScrn_totalCoinsText->text(), game::CoinAnimator::CoinText(expected.total));
    EXPECT_FALSE(result.resultScreenSkipGO->activeSelf());
    EXPECT_EQ(game::CoinManager::coins, startBalance + expected.total) << "counting pays nothing more";

    // The garage button: out below the screen, to black, then the loading scene on its way to "menu".
    ASSERT_TRUE(result.resScrn_garageButton->interactable());
    Tap(*result.resScrn_garageButton);
    EXPECT_EQ(result.phase(), ResultScreen::Phase::Leaving);
    ASSERT_TRUE(RunUntil([] { return ActiveName() == game::SceneController::gameToMenuLoadingScene; }, 2.0));
    EXPECT_EQ(game::SceneController::sceneToLoad, "menu");
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);

    // The exit report, built after the level scene has gone, tells the same coins.
    const nlohmann::json report = game::RunReport::Build({ActiveName(), 0, 0.0, 0.0});
    EXPECT_EQ(report["coins"]["total"], expected.total);
    EXPECT_EQ(report["coins"]["distance"], expected.distance);
    EXPECT_EQ(report["balanceBefore"], startBalance);
    EXPECT_EQ(report["balanceAfter"], game::CoinManager::coins);
    EXPECT_EQ(report["menuAdReward"], ResultScreen::MenuAdRewardFor(expected.total, false));

    // The menu: the tutorial picture over the garage, no coin offer, Play and Map out of use; its garage
    // button pulses in and leads into the garage tutorial.
    ASSERT_TRUE(RunUntil([] { return ActiveName() == "menu" && MenuController::I; }, 5.0));
    MenuController& menu = *MenuController::I;
    ASSERT_TRUE(RunUntil([&] { return !menu.topFader->gameObject().activeSelf(); }, 4.0));
    ASSERT_TRUE(menu.tutorialLevelFinishedImg->activeSelf());
    EXPECT_EQ(menu.coinText->text(), game::CoinAnimator::CoinText(game::CoinManager::coins));
    EXPECT_FALSE(menu.playBtn->interactable());
    EXPECT_FALSE(menu.mapBtn->interactable());
    EXPECT_FALSE(game::MenuAdController::I->adButton->gameObject().activeInHierarchy());
    ASSERT_TRUE(RunUntil([&] { return menu.tutorialGarageBtn->gameObject().activeSelf(); }, 3.0));
    Tap(*menu.tutorialGarageBtn);
    ASSERT_TRUE(RunUntil([&] { return !menu.tutorialLevelFinishedImg->activeSelf(); }, 3.0));
    ASSERT_TRUE(RunUntil([&] { return !menu.topFader->gameObject().activeSelf(); }, 2.0));
    EXPECT_TRUE(game::GameDataManager::ShowTutorial()) << "the garage tutorial is on";
    EXPECT_FALSE(game::GameDataManager::I->ShowIntro());
    // The garage's own part (only Fuel reacting, its arrows) belongs to the upgrade panel.
}

}  // namespace
