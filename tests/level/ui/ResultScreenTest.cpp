// The result screen: its coins (worked example and tutorial share, single-precision truncation), the menu
// ad reward, the timing of the count, skipping, the colours of the differences, the double-coins offer
// (success and failure) and the way back to the garage with its interstitials.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/PlatformBridge.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/RectTransform.h"
#include "level/LevelAdController.h"
#include "level/LevelControllerTestSupport.h"
#include "level/LevelMusicController.h"
#include "level/ui/LevelHud.h"
#include "level/ui/LevelUIController.h"
#include "level/ui/ResultScreen.h"
#include "level/ui/ResultScreenBuilder.h"
#include "localization/TextManager.h"
#include "menu/CoinAnimator.h"
#include "services/AdManager.h"
#include "services/AdTestSupport.h"
#include "services/SDKManager.h"
#include "startup/SceneController.h"
#include "state/CoinManager.h"

namespace {

using game::LevelController;
using game::ResultScreen;

// Moments are checked from 0.02 s either side, such as 0.48 s and 0.52 s around a row that jumps
// at 0.5 s. A step as long as that gap could carry a frame across the moment being tested.
constexpr double kStep = 0.01;  // seconds per frame: fine enough to see each step of the count

// Expected coin labels go through CoinText, so the tests pin down the amount and leave its written
// form to CoinAnimator.
std::string Coins(int n) { return game::CoinAnimator::CoinText(n); }

// Drives one run from start to result screen. SetUp builds the HUD and the screen, StartLevel
// makes the controller that uses them, WinWorkedExample ends the run, and RunToCountStart fixes
// the zero point from which RunUntil measures. A test has to keep that order, because each step
// uses what the one before left behind.
class ResultScreenTest : public level_test::LevelSceneTest {
protected:
    void SetUp() override {
        LevelSceneTest::SetUp();
        // The worked example's economy: 0.2 coins per metre, 2 per km/h, car multiplier 1.5; 500 m sections.
        gameData.distanceMultiplier = 0.2f;
        gameData.averageSpeedMultiplier = 2.0f;
        // Entry 0 alone is set here, so the expected sums hold for a run driven with that car.
        gameData.carCoinMultipliers[0] = 1.5f;
        // The header is compared with literals such as "STAGE 1-1", so these texts are fixed here
        // instead of coming from a language file.
        game::TextManager::stageText = "STAGE";
        game::TextManager::stageCompletedText = "STAGE COMPLETED";
        // The reward and the scene name are static and outlast the fixture object. A value such as
        // the 151 that the 303-coin run stores must not be the starting point of the next test.
        game::AdManager::menuAdReward = game::AdManager::kBaseAdReward;
        game::SceneController::sceneToLoad.clear();
        // The way back to the garage really loads the loading scene, so it has to be in the build
        // list and have a builder. An empty one is enough, as the tests look at no more than the
        // name of the active scene.
        engine::SceneManager::SetBuildList({"test", game::SceneController::gameToMenuLoadingScene});
        engine::SceneManager::RegisterBuilder(game::SceneController::gameToMenuLoadingScene,
                                              [](engine::SceneBuild&) {});
        // The result screen is built onto hud.ui, and BeforeWake later passes the same object to
        // the controller. The HUD therefore comes first, and both must exist before StartLevel.
        hud = game::LevelHud::Build(*scene);
        parts = game::ResultScreenBuilder::Build(*hud.ui, nullptr);
        screen = parts.screen.Get();
        offer = parts.offer.Get();
    }
    void BeforeWake(LevelController& c) override { c.levelUIController = hud.ui; }

    // The level set up and its opening fade over.
    LevelController& StartLevel() {
        LevelController& c = MakeController();
        Frames(200, kStep);
        return c;
    }
    // The worked example: a won run over the whole 500 m section, 7 zombie coins, 30 km/h.
    void WinWorkedExample(LevelController& c) {
        // The zombie figures go in before the section ends, the average speed after it, so that 30
        // km/h stands whatever SectionFinished works out for a run that was not really driven.
        // With the economy above this gives 500 × 0.2 × 1.5 = 150, 7 × 1.5 = 10 and 30 × 2 × 1.5 =
        // 90 coins.
        LevelController::I->run.zombieCoins = 7;
        LevelController::I->run.zombiesHit = 4;
        c.SectionFinished();
        LevelController::I->run.averageSpeed = 30.0f;
        screen->ShowSectionFinishedRS(0.0f);
    }
    // Frames until the count has started (the skip becomes possible); false if it never does.
    bool RunToCountStart(double limit = 5.0) {
        // The limit is counted in steps, about 500 frames for 5 s, so a screen that gets stuck
        // fails the test instead of hanging it.
        for (double t = 0.0; t < limit && !screen->canSkip; t += kStep) Frames(1, kStep);
        // Read in the frame that turned canSkip on, and set even when the limit ran out. Callers
        // assert the result before they trust any time measured from here.
        countStart = engine::Time::unscaledTimeAsDouble();
        return screen->canSkip;
    }
    double SinceCountStart() const { return engine::Time::unscaledTimeAsDouble() - countStart; }
    // The argument is a moment after the start of the count, not a duration: RunUntil(0.5)
    // followed by RunUntil(2.05) runs about 155 further frames, and a moment already past runs
    // none. The 1e-9 absorbs the rounding of many added 0.01 steps, which could otherwise cost one
    // frame too many.
    void RunUntil(double sinceCountStart) {
        while (SinceCountStart() < sinceCountStart - 1e-9) Frames(1, kStep);
    }
    std::string Text(const engine::Ref<engine::RichText>& label) const { return label->text(); }
    // The sign tells the layout: negative when the button makes room for the offer, 0 when it
    // stands alone in the middle.
    float GarageButtonX() const {
        return engine::RectTransform::Of(screen->resScrn_garageButton->gameObject())->anchoredPosition().x;
    }

    game::LevelHudParts hud;
    game::ResultScreenParts parts;
    ResultScreen* screen = nullptr;            // not owning
    game::LevelAdController* offer = nullptr;  // not owning
    double countStart = 0.0;
};

// --- Coins ---

TEST(ResultScreenCoins, WorkedExampleAndItsTutorialShare) {
    // The arguments are metres, zombie coins, km/h, coins per metre, coins per km/h, car
    // multiplier, coin doubler and the tutorial flag. The distance comes to 500 × 0.2 × 1.5 and
    // the speed to 30 × 2 × 1.5.
    const ResultScreen::RunCoins won = ResultScreen::CountCoins(500.0f, 7, 30.0f, 0.2f, 2.0f, 1.5f, 1, false);
    EXPECT_EQ(won.distance, 150);
    EXPECT_EQ(won.zombies, 10);  // 1.5 × 7 = 10.5, truncated
    EXPECT_EQ(won.averageSpeed, 90);
    EXPECT_EQ(won.total, 250);

    const ResultScreen::RunCoins tutorial =
        ResultScreen::CountCoins(500.0f, 7, 30.0f, 0.2f, 2.0f, 1.5f, 1, true);
    EXPECT_EQ(tutorial.distance, 52);  // 150 × 0.35 = 52.5
    EXPECT_EQ(tutorial.zombies, 3);    // 10 × 0.3
    EXPECT_EQ(tutorial.averageSpeed, 54);
    // The total is the sum of the truncated rows, 52 + 3 + 54, so the three figures on the screen
    // add up to the one below them.
    EXPECT_EQ(tutorial.total, 109);
}

// The first case depends on the precision: 10 × 0.7f is about 6.9999999 in double and would
// truncate to 6, but rounds to exactly 7 as a float. Widening a product to double would therefore
// change what a run pays by a coin.
TEST(ResultScreenCoins, ProductsAreSinglePrecisionAndTruncated) {
    // 0.1f is a little above 0.1 and 0.7f a little below 0.7: float products land on either side of the
    // whole numbers that exact arithmetic gives, and truncation keeps that side.
    EXPECT_EQ(ResultScreen::CountCoins(10.0f, 0, 0.0f, 0.7f, 0.0f, 1.0f, 1, false).distance, 7);
    EXPECT_EQ(ResultScreen::CountCoins(3.0f, 0, 0.0f, 0.1f, 0.0f, 10.0f, 1, false).distance, 3);
    // 99.9 gives 99, which rounding to the nearest whole number would turn into 100.
    EXPECT_EQ(ResultScreen::CountCoins(99.9f, 0, 0.0f, 1.0f, 0.0f, 1.0f, 1, false).distance, 99);
    // Zombie coins: the whole-number product with the doubler first, then the car multiplier.
    EXPECT_EQ(ResultScreen::CountCoins(0.0f, 3, 0.0f, 0.0f, 0.0f, 1.5f, 2, false).zombies, 9);
    EXPECT_EQ(ResultScreen::CountCoins(0.0f, 0, 41.3f, 0.0f, 1.0f, 1.0f, 1, false).averageSpeed, 41);
}

TEST(ResultScreenCoins, MenuAdRewardIsHalfTheTotalWhenThatBeatsTheBase) {
    struct Case {
        int total;
        bool levelUp;
        int reward;
    };
    // Half the total is a whole-number division and has to exceed the base of 150. 301 halves to
    // 150 and changes nothing, 302 is the first total to raise the reward, and 303 also gives 151.
    // After a level-up the base stands even for 5000 coins.
    const Case cases[] = {{0, false, 150},   {300, false, 150}, {301, false, 150}, {302, false, 151},
                          {303, false, 151}, {303, true, 150},  {5000, true, 150}, {5000, false, 2500}};
    for (const Case& c : cases) {
        EXPECT_EQ(ResultScreen::MenuAdRewardFor(c.total, c.levelUp), c.reward) << c.total << " " << c.levelUp;
    }
}

// --- The count ---

TEST_F(ResultScreenTest, WorkedExamplePaysAtTheStartAndCountsForSevenSeconds) {
    LevelController& c = StartLevel();
    // A balance that is not zero shows that the run is added to it: 40 + 250 = 290.
    game::CoinManager::coins = 40;
    WinWorkedExample(c);
    EXPECT_EQ(Text(screen->resScrn_headerText), "STAGE COMPLETED");
    EXPECT_EQ(game::CoinManager::coins, 40) << "nothing is paid before the count";

    ASSERT_TRUE(RunToCountStart());
    EXPECT_EQ(game::CoinManager::coins, 290);
    // The stored balance is checked as well as the one in memory: both hold the full sum before
    // the first figure moves, so leaving during the count costs the player nothing.
    EXPECT_EQ(Store().GetInt(game::CoinManager::kCoinsKey), 290);
    EXPECT_EQ(Text(screen->resScrn_distanceText), "0 m") << "paid before any figure shows";
    EXPECT_EQ(screen->distanceCoins, 150);
    EXPECT_EQ(screen->zombieCoins, 10);
    EXPECT_EQ(screen->averageSpeedCoins, 90);
    EXPECT_EQ(screen->totalCoins, 250);
    // The bar fill is distance over section length, 500 / 500, and it stretches the whole count.
    // At 1 the bar takes 1 s, each of the three rows 1 s, the total 1.5 s, and three pauses of 0.5
    // s lie between them: 1 + 3 + 1.5 + 1.5 = 7 s.
    EXPECT_FLOAT_EQ(screen->distBarfillAmount, 1.0f);
    EXPECT_FLOAT_EQ(screen->CountSeconds(), 7.0f);
    EXPECT_LT(GarageButtonX(), 0.0f) << "beside the offer";
    // The section advanced the progress: a level-up always sets the base reward (and 125 would not beat it).
    EXPECT_TRUE(game::GameController::isLevelUp);
    EXPECT_EQ(game::AdManager::menuAdReward, 150);
    EXPECT_EQ(Store().GetInt(game::AdManager::kMenuAdRewardKey), 150);

    // Rows one after another: distance from 1 s, zombies from 2.5 s, speed from 4 s, total from 5.5 s.
    RunUntil(0.5);
    // The wide bounds leave the easing of the bar open. They ask just that it is under way while
    // the distance still reads 0.
    EXPECT_GT(screen->resScrn_distanceBar->fillAmount(), 0.3f);
    EXPECT_LT(screen->resScrn_distanceBar->fillAmount(), 0.99f);
    EXPECT_EQ(Text(screen->resScrn_distanceText), "0 m");
    // The distance row ends at 2 s. The extra 0.05 s lets the last frame of the row land before
    // its final figures are read, and the next row has not begun yet.
    RunUntil(2.05);
    EXPECT_EQ(Text(screen->resScrn_distanceText), "500 m");
    EXPECT_EQ(Text(screen->resScrn_distanceCoinsText), Coins(150));
    EXPECT_EQ(Text(screen->resScrn_zombiesHitText), "0");
    RunUntil(3.55);
    EXPECT_EQ(Text(screen->resScrn_zombiesHitText), "4");
    EXPECT_EQ(Text(screen->resScrn_zombiesHitCoinsText), Coins(10));
    EXPECT_EQ(Text(screen->resScrn_averageSpeedText), "0 km/h");
    RunUntil(5.05);
    EXPECT_EQ(Text(screen->resScrn_averageSpeedText), "30 km/h");
    EXPECT_EQ(Text(screen->resScrn_averageSpeedCoinsText), Coins(90));
    EXPECT_EQ(Text(screen->resScrn_totalCoinsText), Coins(0));
    // Just short of the end the total is still counting, so the garage button has to stay locked
    // and the skip object active. Both change over once the 7 s are up.
    RunUntil(6.9);
    EXPECT_NE(Text(screen->resScrn_totalCoinsText), Coins(250));
    EXPECT_FALSE(screen->resScrn_garageButton->interactable());
    EXPECT_TRUE(screen->resultScreenSkipGO->activeSelf());
    RunUntil(7.05);
    EXPECT_EQ(Text(screen->resScrn_totalCoinsText), Coins(250));
    EXPECT_EQ(Text(offer->adButtonText), "+" + Coins(250));
    EXPECT_TRUE(screen->resScrn_garageButton->interactable());
    EXPECT_FLOAT_EQ(screen->resScrn_garageButtonText->color().a, 1.0f);
    EXPECT_TRUE(offer->adButton->interactable());
    EXPECT_TRUE(offer->GlareMoving());
    EXPECT_FALSE(screen->resultScreenSkipGO->activeSelf());
    EXPECT_EQ(game::CoinManager::coins, 290) << "the count itself pays nothing more";
}

TEST_F(ResultScreenTest, CoinRowsTickTheCoinSoundWhileTheyCount) {
    game::LevelMusicController& audio =
        game::LevelMusicController::AddTo(scene->CreateObject("LevelMusicController"), "farmland");
    audio.musicSource->SetMute(true);
    LevelController& c = StartLevel();
    WinWorkedExample(c);
    ASSERT_TRUE(RunToCountStart());
    RunUntil(0.9);  // the bar fills without a sound
    EXPECT_FALSE(audio.soundSource->isPlaying());
    RunUntil(1.05);  // the distance coins count
    EXPECT_TRUE(audio.soundSource->isPlaying());
    // Between the rows (the distance row ends at 2 s, the zombies row starts at 2.5 s): quiet again once
    // the last coin sound is over.
    ASSERT_LT(audio.coin1->Length(), 0.45);
    // A coin sound started in the last frame of the row, at about 2 s, has 0.47 s to die away,
    // more than the 0.45 s asserted above. The check must also come before 2.5 s, when the next
    // row starts ticking.
    RunUntil(2.47);
    EXPECT_FALSE(audio.soundSource->isPlaying());
    RunUntil(2.6);  // the zombie coins
    EXPECT_TRUE(audio.soundSource->isPlaying());
}

TEST_F(ResultScreenTest, TutorialRunPaysItsShareWithoutTheOffer) {
    state->SetTutorial(true);
    LevelController& c = StartLevel();
    WinWorkedExample(c);
    ASSERT_TRUE(RunToCountStart());
    EXPECT_EQ(screen->distanceCoins, 52);
    EXPECT_EQ(screen->zombieCoins, 3);
    EXPECT_EQ(screen->averageSpeedCoins, 54);
    EXPECT_EQ(screen->totalCoins, 109);
    EXPECT_EQ(game::CoinManager::coins, 109);
    // Without an offer the screen must not leave a gap for it, so the position of the garage
    // button is checked together with it.
    EXPECT_FALSE(offer->IsAdActive()) << "no double-coins offer in the tutorial";
    EXPECT_EQ(GarageButtonX(), 0.0f) << "alone, the garage button stands in the middle";
    RunUntil(7.1);
    EXPECT_EQ(Text(screen->resScrn_totalCoinsText), Coins(109));
    EXPECT_TRUE(screen->resScrn_garageButton->interactable());
    EXPECT_FALSE(offer->GlareMoving());
}

TEST_F(ResultScreenTest, LostRunAtTheStartJumpsEachRowAtItsStartTime) {
    LevelController& c = StartLevel();
    c.secondChance = false;
    LevelController::I->run.zombiesHit = 4;
    LevelController::I->run.zombieCoins = 6;
    c.GameLost();  // the car never left the start: 0 m
    ASSERT_EQ(LevelController::I->run.distance, 0.0f);
    // Written after GameLost, as in WinWorkedExample, and before the screen opens. It adds 12 × 2
    // × 1.5 = 36 coins to the 6 × 1.5 = 9 for the zombies.
    LevelController::I->run.averageSpeed = 12.0f;
    screen->ShowGameLostRS();
    EXPECT_EQ(Text(screen->resScrn_headerText), "STAGE 1-1");
    ASSERT_TRUE(RunToCountStart());
    EXPECT_FLOAT_EQ(screen->distBarfillAmount, 0.0f);
    // With a fill of 0 every stretch that scales with the distance shrinks to nothing. What
    // remains is the three pauses of 0.5 s, which puts the zombies at 0.5 s, the speed at 1 s and
    // the total at 1.5 s.
    EXPECT_FLOAT_EQ(screen->CountSeconds(), 1.5f);
    EXPECT_EQ(screen->totalCoins, 9 + 36);

    Frames(1, kStep);
    EXPECT_EQ(Text(screen->resScrn_distanceText), "0 m");
    EXPECT_EQ(Text(screen->resScrn_distanceCoinsText), Coins(0));
    RunUntil(0.48);
    EXPECT_EQ(Text(screen->resScrn_zombiesHitText), "0");
    RunUntil(0.52);
    EXPECT_EQ(Text(screen->resScrn_zombiesHitText), "4");
    EXPECT_EQ(Text(screen->resScrn_zombiesHitDiffText), "+4");
    EXPECT_EQ(Text(screen->resScrn_zombiesHitCoinsText), Coins(9));
    EXPECT_EQ(Text(screen->resScrn_averageSpeedText), "0 km/h");
    RunUntil(0.98);
    EXPECT_EQ(Text(screen->resScrn_averageSpeedText), "0 km/h");
    RunUntil(1.02);
    EXPECT_EQ(Text(screen->resScrn_averageSpeedText), "12 km/h");
    EXPECT_EQ(Text(screen->resScrn_averageSpeedCoinsText), Coins(36));
    EXPECT_EQ(Text(screen->resScrn_totalCoinsText), Coins(0));
    EXPECT_FALSE(screen->resScrn_garageButton->interactable());
    RunUntil(1.48);
    EXPECT_EQ(Text(screen->resScrn_totalCoinsText), Coins(0));
    RunUntil(1.52);
    EXPECT_EQ(Text(screen->resScrn_totalCoinsText), Coins(45));
    EXPECT_TRUE(screen->resScrn_garageButton->interactable());
}

TEST_F(ResultScreenTest, LostRunOfThreeHundredAndThreeCoinsSetsAMenuRewardOfHalf) {
    LevelController& c = StartLevel();
    c.secondChance = false;
    PlaceCarAt(kStartX + 1000.0f);            // 1000 m × 0.2 × 1.5 = 300 coins
    LevelController::I->run.zombieCoins = 2;  // 1.5 × 2 = 3
    c.GameLost();
    screen->ShowGameLostRS();
    ASSERT_TRUE(RunToCountStart());
    EXPECT_EQ(screen->totalCoins, 303);
    // 1000 m over a section of 500 m.
    EXPECT_FLOAT_EQ(screen->distBarfillAmount, 2.0f) << "not clamped: the count takes twice as long";
    EXPECT_FALSE(game::GameController::isLevelUp);
    // Half of 303 is 151 in whole numbers, one more than the base, and it counts here because the
    // lost run brought no level-up.
    EXPECT_EQ(game::AdManager::menuAdReward, 151);
    EXPECT_EQ(Store().GetInt(game::AdManager::kMenuAdRewardKey), 151);
}

TEST_F(ResultScreenTest, ComesInAfterTheFadeWithAnInterstitialAndASecondCallChangesNothing) {
    // The list is shared because the bridge takes over the activity that writes to it, while the
    // test goes on reading. Each platform call arrives as text with its argument.
    auto calls = std::make_shared<std::vector<std::string>>();
    engine::PlatformBridge::Get().SetActivity(std::make_unique<testing_support::RecordingActivity>(calls));
    scene->CreateObject("Gateway").AddComponent<game::SDKManager>();
    LevelController& c = StartLevel();
    // Drops whatever starting the level recorded, so the list holds just what the result screen
    // asks for.
    calls->clear();
    WinWorkedExample(c);
    const double shown = engine::Time::unscaledTimeAsDouble();
    EXPECT_FALSE(screen->resultScreenWindow->gameObject().activeSelf());
    while (engine::Time::unscaledTimeAsDouble() - shown < 1.38) Frames(1, kStep);
    EXPECT_FALSE(screen->resultScreenWindow->gameObject().activeSelf());
    EXPECT_TRUE(calls->empty());
    while (engine::Time::unscaledTimeAsDouble() - shown < 1.42) Frames(1, kStep);
    EXPECT_NEAR(hud.ui->fader->color().a, ResultScreen::kFaderAlpha, 1e-4);
    EXPECT_TRUE(screen->resultScreenWindow->gameObject().activeSelf());
    EXPECT_TRUE(screen->resultScreenSkipGO->activeSelf());
    EXPECT_EQ(*calls, std::vector<std::string>{"showNativeInterstitialAd(4)"});
    EXPECT_FALSE(screen->canSkip) << "the window is still sliding in";

    // The window has been in for about 0.02 s. If this call started the entrance again, the count
    // would begin more than 3 s after the first call instead of 1.75 s, and the header would name
    // a lost stage.
    screen->ShowGameLostRS();  // a late second end of the run
    ASSERT_TRUE(RunToCountStart());
    // No frame has run since countStart was taken, so the sum is the time from the first call to
    // the start of the count: 1.4 s of fade and about 0.35 s of sliding in.
    EXPECT_NEAR(SinceCountStart() + (countStart - shown), 1.75, 0.03);
    EXPECT_EQ(screen->resultScreenWindow->anchoredPosition(), ResultScreen::kShownPosition);
    EXPECT_EQ(Text(screen->resScrn_headerText), "STAGE COMPLETED");
    EXPECT_EQ(game::CoinManager::coins, 250) << "paid once";
}

// --- Skipping ---

TEST_F(ResultScreenTest, SkippingBeforeTheSlideInDoesNothing) {
    LevelController& c = StartLevel();
    WinWorkedExample(c);
    Frames(50, kStep);  // fading
    screen->SkipResultScreenAnimation();
    // 1.5 s after the call: past the fade, which ends at 1.4 s, and before the count at 1.75 s.
    Frames(100, kStep);  // sliding in
    screen->SkipResultScreenAnimation();
    EXPECT_EQ(screen->phase(), ResultScreen::Phase::Entering);
    // The coins are paid when the count starts. A skip that took effect now would have to show
    // final figures for coins not yet paid.
    EXPECT_EQ(game::CoinManager::coins, 0);
    EXPECT_EQ(Text(screen->resScrn_distanceText), "0 m");
    EXPECT_FALSE(screen->resScrn_garageButton->interactable());
    ASSERT_TRUE(RunToCountStart()) << "the screen comes in as if nothing was pressed";
    EXPECT_EQ(game::CoinManager::coins, 250);
}

TEST_F(ResultScreenTest, SkippingShowsTheFinalFiguresAndLeavesTheBalance) {
    LevelController& c = StartLevel();
    WinWorkedExample(c);
    ASSERT_TRUE(RunToCountStart());
    RunUntil(1.3);
    const int balance = game::CoinManager::coins;
    ASSERT_EQ(balance, 250);
    // Pressed in the middle of the distance coins. The figures below are read without running
    // another frame, so the skip has to write them all inside the click.
    screen->resultScreenSkipGO->GetComponent<engine::Button>()->onClick.Invoke();

    EXPECT_FLOAT_EQ(screen->resScrn_distanceBar->fillAmount(), 1.0f);
    EXPECT_EQ(Text(screen->resScrn_distanceText), "500 m");
    EXPECT_EQ(Text(screen->resScrn_distanceDiffText), "+500 m");
    EXPECT_EQ(Text(screen->resScrn_distanceCoinsText), Coins(150));
    EXPECT_EQ(Text(screen->resScrn_zombiesHitText), "4");
    EXPECT_EQ(Text(screen->resScrn_zombiesHitDiffText), "+4");
    EXPECT_EQ(Text(screen->resScrn_zombiesHitCoinsText), Coins(10));
    EXPECT_EQ(Text(screen->resScrn_averageSpeedText), "30 km/h");
    EXPECT_EQ(Text(screen->resScrn_averageSpeedDiffText), "+30 km/h");
    EXPECT_EQ(Text(screen->resScrn_averageSpeedCoinsText), Coins(90));
    EXPECT_EQ(Text(screen->resScrn_totalCoinsText), Coins(250));
    EXPECT_EQ(Text(offer->adButtonText), "+" + Coins(250));
    EXPECT_TRUE(screen->resScrn_garageButton->interactable());
    EXPECT_TRUE(offer->adButton->interactable());
    EXPECT_FALSE(screen->resultScreenSkipGO->activeSelf());
    EXPECT_EQ(game::CoinManager::coins, balance);

    // The full count would have ended at 7 s. Running past that shows that no leftover tween
    // writes an older figure over the final ones.
    RunUntil(8.0);  // nothing of the count is left to overwrite the figures
    EXPECT_EQ(Text(screen->resScrn_totalCoinsText), Coins(250));
    EXPECT_EQ(Text(screen->resScrn_zombiesHitText), "4");
    EXPECT_TRUE(offer->GlareMoving());
    EXPECT_EQ(game::CoinManager::coins, balance);
}

TEST_F(ResultScreenTest, DifferencesTakeTheirColoursAndOnlyAGainHasAPlus) {
    LevelController& c = StartLevel();
    // Stored bests of this section: a longer distance, as many zombies, a slower speed.
    state->SetBestDistance(620.5f, 1, 1);
    state->SetMostZombiesHit(4.0f, 1, 1);
    state->SetBestAvgSpeed(25.0f, 1, 1);
    WinWorkedExample(c);
    // The colours and prefixes are settled when the screen opens, before the count starts. The
    // differences are 500 − 620.5 = −120.5 m, 4 − 4 = 0 zombies and 30 − 25 = 5 km/h.
    EXPECT_EQ(screen->resScrn_distanceDiffText->color(), screen->negativeColor);
    EXPECT_EQ(screen->resScrn_zombiesHitDiffText->color(), screen->neutralColor);
    EXPECT_EQ(screen->resScrn_averageSpeedDiffText->color(), screen->positiveColor);
    // A loss needs no prefix, since the minus sign comes with the number itself.
    EXPECT_EQ(screen->distDiffPrefix, "");
    EXPECT_EQ(screen->zombiesHitPrefix, "") << "a difference of exactly 0 has no '+'";
    EXPECT_EQ(screen->avgSpeedPrefix, "+");
    // The best-distance marker at 620.5 of 500 m along the 780-unit bar.
    EXPECT_NEAR(screen->resScrn_bestDistanceMarker->anchoredPosition().x, 780.0f / 500.0f * 620.5f, 0.01f);

    ASSERT_TRUE(RunToCountStart());
    RunUntil(7.1);
    // The half metre is dropped: −120.5 is shown as −120, not −121.
    EXPECT_EQ(Text(screen->resScrn_distanceDiffText), "-120 m");
    EXPECT_EQ(Text(screen->resScrn_zombiesHitDiffText), "0");
    EXPECT_EQ(Text(screen->resScrn_averageSpeedDiffText), "+5 km/h");
}

// --- Double coins ---

TEST_F(ResultScreenTest, DoubleCoinsPayTheRunTwiceAndFlyFromTheButtonToTheTotal) {
    scene->CreateObject("Gateway").AddComponent<game::SDKManager>();  // off the platform: the video succeeds
    LevelController& c = StartLevel();
    game::CoinManager::coins = 1000;
    WinWorkedExample(c);
    ASSERT_TRUE(RunToCountStart());
    RunUntil(7.1);
    ASSERT_EQ(game::CoinManager::coins, 1250);

    offer->adButton->onClick.Invoke();
    // The video succeeds within the click, so the second 250 coins are on the balance before the
    // first coin flies. The flight afterwards changes labels and leaves the balance alone.
    EXPECT_EQ(game::CoinManager::coins, 1500) << "the run's coins a second time";
    EXPECT_FALSE(offer->adButton->interactable());
    EXPECT_FLOAT_EQ(offer->adButtonGroup->alpha(), 0.5f);
    EXPECT_FALSE(offer->GlareMoving());
    EXPECT_TRUE(screen->resScrn_garageButton->interactable());
    ASSERT_TRUE(parts.coinAnimator->IsFlying());

    // 250 coins: six coins 0.1 s apart, the counts from 0.65 s to 1.15 s.
    const double clicked = engine::Time::unscaledTimeAsDouble();
    // Collects each new text of the total label, one entry per change. The counts last half a
    // second, about 50 frames, so a smooth count leaves far more than ten entries and a jump just
    // one or two.
    std::vector<std::string> totals;
    while (engine::Time::unscaledTimeAsDouble() - clicked < 1.3) {
        Frames(1, kStep);
        if (totals.empty() || totals.back() != Text(screen->resScrn_totalCoinsText)) {
            totals.push_back(Text(screen->resScrn_totalCoinsText));
        }
    }
    EXPECT_EQ(totals.back(), Coins(500));
    EXPECT_GT(totals.size(), 10u) << "the total counts up rather than jumping";
    EXPECT_EQ(Text(offer->adButtonText), Coins(0)) << "the button's coins counted down";
    EXPECT_FALSE(parts.coinAnimator->IsFlying());
    EXPECT_EQ(game::CoinManager::coins, 1500);
    EXPECT_EQ(Store().GetInt(game::CoinManager::kCoinsKey), 1500);
}

TEST_F(ResultScreenTest, FailedDoubleCoinsGiveTheGarageBackAndLeaveTheOfferDimmed) {
    auto calls = std::make_shared<std::vector<std::string>>();
    engine::PlatformBridge::Get().SetActivity(std::make_unique<testing_support::RecordingActivity>(calls));
    scene->CreateObject("Gateway").AddComponent<game::SDKManager>();
    LevelController& c = StartLevel();
    WinWorkedExample(c);
    ASSERT_TRUE(RunToCountStart());
    RunUntil(7.1);
    // The interstitial shown with the window is already on the list, so it is cleared to leave the
    // click's own call.
    calls->clear();

    offer->adButton->onClick.Invoke();
    EXPECT_EQ(*calls, std::vector<std::string>{"showRewardVideo(2)"});
    EXPECT_FALSE(screen->resScrn_garageButton->interactable()) << "no leaving while the video plays";
    EXPECT_FLOAT_EQ(screen->resScrn_garageButtonText->color().a, 0.5f);

    // With an activity set, the outcome arrives as a message and the offer waits for it. The
    // "param" of 2 is the number that showRewardVideo was called with.
    engine::PlatformBridge::Get().SendMessage(game::SDKManager::kObjectName, "onAdFailed",
                                              R"({"type":"40","param":"2","msg":"no fill"})");
    Frames(2, kStep);
    EXPECT_TRUE(screen->resScrn_garageButton->interactable());
    EXPECT_FLOAT_EQ(screen->resScrn_garageButtonText->color().a, 1.0f);
    // A failed video still uses up the offer: the garage button comes back, the ad button does
    // not.
    EXPECT_FALSE(offer->adButton->interactable());
    EXPECT_FLOAT_EQ(offer->adButtonGroup->alpha(), 0.5f);
    EXPECT_FALSE(offer->GlareMoving());
    EXPECT_EQ(game::CoinManager::coins, 250);
    EXPECT_EQ(Text(screen->resScrn_totalCoinsText), Coins(250));
}

// --- Back to the garage ---

TEST_F(ResultScreenTest, BackToTheGarageGoesThroughTheLoadingSceneWithAnInterstitialEverySecondTime) {
    auto calls = std::make_shared<std::vector<std::string>>();
    engine::PlatformBridge::Get().SetActivity(std::make_unique<testing_support::RecordingActivity>(calls));
    game::SDKManager& gateway = scene->CreateObject("Gateway").AddComponent<game::SDKManager>();
    // Makes the coming return the second one, which is the one with an interstitial.
    gateway.backEndNum = 1;  // one return earlier in this launch
    LevelController& c = StartLevel();
    WinWorkedExample(c);
    ASSERT_TRUE(RunToCountStart());
    RunUntil(7.1);
    // Leaves slow motion running, so that the return has to set the time scale back to 1 before
    // another scene takes over.
    engine::Time::SetTimeScale(0.15f);
    calls->clear();

    screen->resScrn_garageButton->onClick.Invoke();
    EXPECT_FALSE(screen->resScrn_garageButton->interactable());
    EXPECT_FALSE(offer->adButton->interactable());
    // If this call counted, backEndNum would reach 3 and the list could hold a second
    // advertisement.
    screen->BackToGarageFromResultScreen();  // a second press changes nothing
    const double pressed = engine::Time::unscaledTimeAsDouble();
    while (engine::Time::unscaledTimeAsDouble() - pressed < 0.4) Frames(1, kStep);
    EXPECT_EQ(gateway.backEndNum, 2);
    EXPECT_EQ(*calls, std::vector<std::string>{"showNativeInterstitialAd(3)"});
    EXPECT_FALSE(screen->resultScreenWindow->gameObject().activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    // After 0.4 s the window is gone and the interstitial requested, but the old scene is still
    // active. The change of scene follows before 0.7 s.
    EXPECT_EQ(engine::SceneManager::activeScene().name(), "test");

    while (engine::Time::unscaledTimeAsDouble() - pressed < 0.7) Frames(1, kStep);
    // The loading scene becomes active while the name of the real target waits in sceneToLoad.
    EXPECT_EQ(game::SceneController::sceneToLoad, "menu");
    EXPECT_EQ(engine::SceneManager::activeScene().name(), game::SceneController::gameToMenuLoadingScene);
}

TEST_F(ResultScreenTest, TheFirstReturnToTheGarageShowsNoInterstitial) {
    auto calls = std::make_shared<std::vector<std::string>>();
    engine::PlatformBridge::Get().SetActivity(std::make_unique<testing_support::RecordingActivity>(calls));
    game::SDKManager& gateway = scene->CreateObject("Gateway").AddComponent<game::SDKManager>();
    LevelController& c = StartLevel();
    WinWorkedExample(c);
    ASSERT_TRUE(RunToCountStart());
    screen->SkipResultScreenAnimation();
    calls->clear();
    screen->BackToGarageFromResultScreen();
    // 0.45 s is a little longer than the 0.4 s after which the test above finds its interstitial,
    // so an empty list means that none was requested.
    Frames(45, kStep);
    EXPECT_EQ(gateway.backEndNum, 1);
    EXPECT_TRUE(calls->empty());
}

// The figures carry the units of the player's language from the shipped texts (Russian writes its own).
TEST(ResultScreenUnitsTest, FiguresCarryTheUnitsOfThePlayersLanguage) {
    // The texts are static, so the destructor reloads those of languageIdx when the test ends,
    // including after a failed check.
    struct Back {
        ~Back() { game::TextManager::ChangeLanguage(game::TextManager::languageIdx); }
    } back;
    struct Case {
        int language;
        const char* metres;
        const char* speed;
    };
    // The м and the км/ч of the second case are Cyrillic letters, so a Latin m in their place
    // would fail the comparison although it looks the same.
    for (const Case& c : {Case{2, "+250 m", "32 km/h"}, Case{8, "+250 м", "32 км/ч"}}) {
        game::TextManager::ChangeLanguage(c.language);
        EXPECT_EQ(game::ResultScreen::FigureText(game::ResultScreen::Unit::Metres, 250, "+"), c.metres);
        // Called without a prefix, the figure stands alone; the "+" above comes from the caller
        // and not from the sign of the number.
        EXPECT_EQ(game::ResultScreen::FigureText(game::ResultScreen::Unit::Speed, 32), c.speed);
    }
}

}  // namespace
