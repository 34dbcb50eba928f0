// The level's rewarded-video offer: set-up by tutorial or not, the button's looks only while the offer is
// active, the glare's sweep and rest, and the outcomes of the publisher's videos for more fuel and for
// coins (the publisher's library has none, so asking fails at once).
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenManager.h"
#include "level/LevelAdController.h"
#include "level/LevelControllerTestSupport.h"
#include "level/ui/LevelHud.h"
#include "level/ui/LevelUIController.h"
#include "level/ui/ResultScreen.h"
#include "level/ui/ResultScreenBuilder.h"
#include "menu/CoinAnimator.h"
#include "services/AdManager.h"

namespace {

using game::LevelAdController;

// Length of one simulated frame in seconds; RunFor(0.6) takes about 60 of them.
constexpr double kStep = 0.01;

// Builds the HUD and the result screen but no LevelController. Tests in which an outcome touches
// the run create one with MakeController, and BeforeWake hands it the HUD built here.
class LevelAdControllerTest : public level_test::LevelSceneTest {
protected:
    void SetUp() override {
        LevelSceneTest::SetUp();
        // The result screen is built onto the HUD's UI, so the HUD comes first, and both need the
        // scene that the base set-up provides.
        hud = game::LevelHud::Build(*scene);
        parts = game::ResultScreenBuilder::Build(*hud.ui, nullptr);
        offer = parts.offer.Get();
        screen = parts.screen.Get();
    }
    void BeforeWake(game::LevelController& c) override { c.levelUIController = hud.ui; }
    void RunFor(double seconds) {
        // Unscaled time keeps the loop moving even if the game's time scale is zero. The 1e-9
        // absorbs rounding in the summed steps: without it, 60 steps adding up to slightly less
        // than 0.6 would cost a 61st frame.
        const double start = engine::Time::unscaledTimeAsDouble();
        while (engine::Time::unscaledTimeAsDouble() - start < seconds - 1e-9) Frames(1, kStep);
    }
    engine::RectTransform& Glare() { return *offer->adButtonGlare; }

    game::LevelHudParts hud;
    game::ResultScreenParts parts;
    LevelAdController* offer = nullptr;    // not owning
    game::ResultScreen* screen = nullptr;  // not owning
};

TEST_F(LevelAdControllerTest, ThePublishedOfferIsTheFirstOne) {
    EXPECT_EQ(LevelAdController::I.Get(), offer);
    EXPECT_TRUE(offer->adButtonText->gameObject().activeSelf());
}

// SetAdUI is called again after the tutorial flag changes, and that call takes the offer away. The
// old "+12" text is the witness that a later write was ignored.
TEST_F(LevelAdControllerTest, TheOfferIsGoneInTheTutorialAndShowsNoCoinsOtherwise) {
    offer->SetAdUI();
    EXPECT_TRUE(offer->IsAdActive());
    EXPECT_EQ(offer->adButtonText->text(), game::CoinAnimator::CoinText(0));
    offer->SetAdButtonText("+12 <sprite=0>");
    EXPECT_EQ(offer->adButtonText->text(), "+12 <sprite=0>");

    state->SetTutorial(true);
    offer->SetAdUI();
    EXPECT_FALSE(offer->IsAdActive());
    offer->SetAdButtonText("+99 <sprite=0>");
    EXPECT_EQ(offer->adButtonText->text(), "+12 <sprite=0>") << "no writing on an absent offer";
    offer->EnableAdButton(true, false);
    EXPECT_FALSE(offer->adButton->interactable()) << "nor enabling it";
}

// The first argument sets whether the button can be pressed and its group's alpha, 1 or 0.5; the
// second hides the button. Hiding wins: (true, true) leaves nothing to see.
TEST_F(LevelAdControllerTest, EnablingSetsTheButtonAndItsGroupAndCanHideIt) {
    offer->SetAdUI();
    offer->EnableAdButton(true, false);
    EXPECT_TRUE(offer->adButton->interactable());
    EXPECT_FLOAT_EQ(offer->adButtonGroup->alpha(), 1.0f);
    offer->EnableAdButton(false, false);
    EXPECT_FALSE(offer->adButton->interactable());
    EXPECT_FLOAT_EQ(offer->adButtonGroup->alpha(), 0.5f);
    EXPECT_TRUE(offer->adButton->gameObject().activeSelf());
    offer->EnableAdButton(true, true);
    EXPECT_FALSE(offer->adButton->gameObject().activeSelf());
}

// The checks fall at 0.6 s (mid-sweep), 1.25 s (just arrived), 3.15 s (still resting) and 3.25 s.
// The second pass starts at 1.2 + 2 = 3.2 s, so at the last check it is 0.05 s old and still left
// of the centre.
TEST_F(LevelAdControllerTest, TheGlareSweepsInOnePointTwoSecondsRestsTwoAndStartsAgain) {
    offer->SetAdUI();
    const engine::Vec2 p = Glare().anchoredPosition();
    // The sweep runs from p.x to its mirror image -p.x, so the comparisons below make sense only
    // if the glare starts left of zero.
    ASSERT_LT(p.x, 0.0f);
    offer->StartGlareAnimation();
    EXPECT_TRUE(Glare().gameObject().activeSelf());
    EXPECT_EQ(offer->glareStartPosition, p);
    RunFor(0.6);
    EXPECT_GT(Glare().anchoredPosition().x, p.x);
    EXPECT_LT(Glare().anchoredPosition().x, -p.x);
    RunFor(0.65);
    EXPECT_NEAR(Glare().anchoredPosition().x, -p.x, 0.01f);
    RunFor(1.9);
    EXPECT_NEAR(Glare().anchoredPosition().x, -p.x, 0.01f) << "resting on the far side";
    RunFor(0.1);  // 3.25 s: the next pass has begun from the rest position
    EXPECT_LT(Glare().anchoredPosition().x, 0.0f);

    // Were the start position taken again in mid-sweep, stopping would put the glare back at the
    // wrong place.
    offer->StartGlareAnimation();  // already moving: no second glare
    EXPECT_EQ(offer->glareStartPosition, p);
    offer->StopGlareAnimation();
    EXPECT_FALSE(offer->GlareMoving());
    EXPECT_FALSE(Glare().gameObject().activeSelf());
    EXPECT_EQ(Glare().anchoredPosition(), p);
    // Half a second more shows that no tween is left behind to move the glare after the stop.
    RunFor(0.5);
    EXPECT_EQ(Glare().anchoredPosition(), p);
}

TEST_F(LevelAdControllerTest, NoGlareOnAnAbsentOfferAndStoppingFirstKeepsItsPlace) {
    const engine::Vec2 p = Glare().anchoredPosition();
    offer->StopGlareAnimation();  // before it ever ran
    EXPECT_EQ(Glare().anchoredPosition(), p);
    state->SetTutorial(true);
    offer->SetAdUI();
    offer->StartGlareAnimation();
    EXPECT_FALSE(offer->GlareMoving());
    EXPECT_FALSE(Glare().gameObject().activeSelf());
}

// The first GameLost only opens the fuel window. No frame runs after the click, so the failure
// must close the window and end the run as lost within that same call.
TEST_F(LevelAdControllerTest, AMoreFuelVideoOfThePublisherFailsAtOnceAndTheRunEnds) {
    game::LevelController& c = MakeController();
    c.GameLost();  // the second chance
    ASSERT_TRUE(c.MoreFuelWindowShowing());
    offer->OnMoreFuelAdButtonClick();
    EXPECT_EQ(offer->currentRewardType, LevelAdController::RewardType::MoreFuel);
    EXPECT_FALSE(c.MoreFuelWindowShowing());
    EXPECT_TRUE(game::LevelController::I->run.gameLost);
    EXPECT_EQ(c.run.outcome, game::RunState::Outcome::Lost);
}

// The reward type is set and the event called by hand, because a click here would fail before any
// reward could arrive.
TEST_F(LevelAdControllerTest, ARewardedMoreFuelVideoRefuels) {
    engine::LogCapture log;
    game::LevelController& c = MakeController();
    c.GameLost();
    offer->currentRewardType = LevelAdController::RewardType::MoreFuel;
    offer->RewardedVideoAdRewardedEvent();
    EXPECT_TRUE(log.Contains("RewardedVideoAdRewarded"));
    EXPECT_FALSE(c.MoreFuelWindowShowing());
    EXPECT_FALSE(game::LevelController::I->run.gameLost) << "the run goes on";
}

// The garage button is disabled again before each event, so each one is judged by its own effect:
// closed and failed give it back, ended does not. Unlike a failed fuel video, a failed coin video
// leaves the run alone.
TEST_F(LevelAdControllerTest, OutcomesOfCoinVideosOnlyGiveTheGarageBack) {
    engine::LogCapture log;
    MakeController();
    offer->currentRewardType = LevelAdController::RewardType::Coins;
    screen->EnableGarageButton(false);
    offer->RewardedVideoAdClosedEvent();
    EXPECT_TRUE(log.Contains("Ad closed"));
    EXPECT_TRUE(screen->resScrn_garageButton->interactable());

    screen->EnableGarageButton(false);
    offer->RewardedVideoAdShowFailedEvent("no fill");
    EXPECT_TRUE(log.Contains("RewardedVideoAdShowFailed no fill"));
    EXPECT_TRUE(screen->resScrn_garageButton->interactable());

    screen->EnableGarageButton(false);
    offer->RewardedVideoAdEndedEvent();
    EXPECT_TRUE(log.Contains("RewardedVideoAdEnded"));
    EXPECT_FALSE(screen->resScrn_garageButton->interactable()) << "an ended video decides nothing";
    EXPECT_FALSE(game::LevelController::I->run.gameLost);
}

}  // namespace
