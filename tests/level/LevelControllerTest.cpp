// The level controller's run: set-up, timer, measurement, the second chance, the finish with its progress
// rules, best results, statistics, the attempt counter and the analytics records.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "level/LevelControllerTestSupport.h"
#include "services/SDKManager.h"
#include "state/AchievementsManager.h"
#include "state/CoinManager.h"

namespace {

using game::GameDataManager;
using game::LevelController;

// Fixture for the controller's own tests. MakeController builds the controller on an inactive
// object, calls BeforeWake, then activates it, so leftOverFigures must be set before
// MakeController; setting it later changes nothing.
class LevelControllerTest : public level_test::LevelSceneTest {
protected:
    // A missing key also reads as 0, so a test that must tell "never written" from "cleared" asks
    // the store with HasKey as well.
    int Attempts() const { return store->GetInt(game::RunState::kNumberOfAttemptsKey, 0); }
    // Ends a run as lost: the first stop opens the offer, cancelling it ends the run.
    void LoseRun(LevelController& controller) {
        // The order matters. The first GameLost only spends the second chance and opens the
        // window; FuelCancel then closes it and ends the run. Both calls come in the same frame,
        // so no game time passes between them.
        controller.GameLost();
        controller.FuelCancel();
    }
    // Seconds of game time in frames of 1/60 s, a little more so a whole second is surely over.
    void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60.0) + 3); }
    // Figures of an earlier run, left in the run state before the controller wakes.
    void BeforeWake(LevelController& c) override {
        if (!leftOverFigures) return;
        c.run.distance = 12.0f;
        c.run.averageSpeed = 3.0f;
        c.run.zombiesHit = 4;
        c.run.zombieCoins = 9;
        c.run.gameLost = true;
    }
    bool leftOverFigures = false;
};

TEST_F(LevelControllerTest, InitPlacesTheCarAtTheStartAndResetsTheRunFigures) {
    leftOverFigures = true;
    // Level 2 of the Weight upgrade selects entry 2 of the weightCoefs {1.0, 1.5, 2.0, 2.5}, the
    // 2.0 that is expected of obstacleWeightsCoef further down. Level 0 would give 1.0, so the
    // check proves that the stored upgrade was read.
    state->IncreaseCarUpdateLevel(0, GameDataManager::CarUpgrade::Weight, 2);

    LevelController& controller = MakeController();

    EXPECT_EQ(LevelController::I.Get(), &controller);
    EXPECT_EQ(game::RunLink::State(), &controller.run) << "the live controller publishes its run";
    EXPECT_EQ(controller.carController.Get(), car);
    // The fixture never positions the car itself, so an x of 10 can only come from the controller
    // moving it to the start marker.
    EXPECT_FLOAT_EQ(car->transform().Position().x, kStartX);
    EXPECT_FLOAT_EQ(car->FuelAmount(), 10.0f);  // SetCar ran
    EXPECT_FLOAT_EQ(LevelController::I->run.obstacleWeightsCoef, 2.0f);
    EXPECT_EQ(LevelController::I->run.distance, 0.0f);
    EXPECT_EQ(LevelController::I->run.averageSpeed, 0.0f);
    EXPECT_EQ(LevelController::I->run.zombiesHit, 0);
    EXPECT_EQ(LevelController::I->run.zombieCoins, 0);
    EXPECT_FALSE(LevelController::I->run.gameLost);
    EXPECT_FALSE(game::RunLink::GameLostFlag());
    EXPECT_TRUE(controller.secondChance);
    EXPECT_EQ(controller.run.outcome, game::RunState::Outcome::Unfinished);
}

TEST_F(LevelControllerTest, ASecondControllerDoesNotReplaceTheLiveOne) {
    LevelController& first = MakeController();
    // This controller wakes while the first is still live, so it must leave both the static
    // reference and the published run alone. Its own ZombieHit below must not change which run
    // RunLink hands out.
    LevelController& second = MakeController();
    EXPECT_EQ(LevelController::I.Get(), &first);
    second.ZombieHit(0);
    EXPECT_EQ(game::RunLink::State(), &first.run) << "the live run is the live controller's";
}

TEST_F(LevelControllerTest, ItsRunGoesWithTheController) {
    LevelController& controller = MakeController();
    controller.ZombieHit(1);
    // Proves that the hit reached the published run first; otherwise the zero after the
    // destruction would also pass for a controller that had never published anything.
    ASSERT_EQ(game::RunLink::Current().zombiesHit, 1);
    engine::Destroy(controller.gameObject());
    Frames(1);
    EXPECT_EQ(game::RunLink::State(), nullptr);
    // With no run published, Current still gives readable figures, all at their starting values,
    // so readers need no null check of their own. State is the call that returns null.
    EXPECT_EQ(game::RunLink::Current().zombiesHit, 0);
    game::RunLink::ZombieHit(0);  // a zombie of a level that is gone reaches nobody
}

TEST_F(LevelControllerTest, ZombieHitsCountByKindAndInAll) {
    LevelController& controller = MakeController();
    controller.ZombieHit(0);
    controller.ZombieHit(0);
    controller.ZombieHit(2);
    controller.ZombieHit(3);
    // 4 is the first index past the four kinds and -1 the last one below them. Neither may touch
    // the array or the total, which stays at 2 + 0 + 1 + 1 = 4.
    controller.ZombieHit(4);  // no such kind: ignored
    controller.ZombieHit(-1);
    EXPECT_EQ(controller.run.zombiesHitCounter, (std::array<int, 4>{2, 0, 1, 1}));
    EXPECT_EQ(LevelController::I->run.zombiesHit, 4);
}

// --- Timer and measurement ---

TEST_F(LevelControllerTest, FortyMetresInFourSecondsIsTwentyFiveKmPerHour) {
    LevelController& controller = MakeController();
    controller.StartTimer();
    // Seconds(4.0) runs 4 * 60 + 3 = 243 frames. The timer counts whole seconds, so the three
    // spare frames leave no fraction and the time can be compared exactly with 4.
    Seconds(4.0);
    EXPECT_EQ(controller.run.time, 4.0f);
    // The car has no physics here, so its x is simply set. The distance is taken when the run
    // ends: 50 - 10 = 40 m, and 40 / 4 * 2.5 gives the average speed of 25.
    PlaceCarAt(kStartX + 40.0f);
    LoseRun(controller);
    EXPECT_FLOAT_EQ(LevelController::I->run.distance, 40.0f);
    EXPECT_FLOAT_EQ(LevelController::I->run.averageSpeed, 25.0f);
}

TEST_F(LevelControllerTest, ARunShorterThanOneSecondHasNoAverageSpeed) {
    LevelController& controller = MakeController();
    controller.StartTimer();
    // Thirty frames are half a second, so the timer has not completed a single second and the run
    // time is still 0. The distance is measured all the same; only the speed, which would divide
    // by that time, stays at 0.
    Frames(30);
    PlaceCarAt(kStartX + 8.0f);
    LoseRun(controller);
    EXPECT_EQ(controller.run.time, 0.0f);
    EXPECT_FLOAT_EQ(LevelController::I->run.distance, 8.0f);
    EXPECT_EQ(LevelController::I->run.averageSpeed, 0.0f);
}

TEST_F(LevelControllerTest, AverageSpeedFormula) {
    EXPECT_FLOAT_EQ(LevelController::AverageSpeed(40.0f, 4.0f), 25.0f);
    EXPECT_FLOAT_EQ(LevelController::AverageSpeed(500.0f, 50.0f), 25.0f);
    EXPECT_EQ(LevelController::AverageSpeed(40.0f, 0.0f), 0.0f);
    // A time below one second gives 0 even though it could be divided by; the plain formula would
    // return 40 / 0.5 * 2.5 = 200 for a very short run.
    EXPECT_EQ(LevelController::AverageSpeed(40.0f, 0.5f), 0.0f);
}

TEST_F(LevelControllerTest, ALostRunMeasuresFromTheStartEitherWay) {
    LevelController& controller = MakeController();
    // The car ends at x = 4 with the start at 10. The lost run reports the absolute difference, 6,
    // so a car that rolled backwards never gets a negative distance.
    PlaceCarAt(kStartX - 6.0f);  // rolled back behind the start
    LoseRun(controller);
    EXPECT_FLOAT_EQ(LevelController::I->run.distance, 6.0f);
}

TEST_F(LevelControllerTest, AWonRunMeasuresTheWholeSectionWhereverTheCarIs) {
    LevelController& controller = MakeController();
    controller.StartTimer();
    Seconds(10.0);
    // Measured by the car's position this would be 537 m. A win takes the distance between the two
    // markers, 510 - 10 = 500, so overshooting the line adds neither distance nor speed.
    PlaceCarAt(kFinishX + 37.0f);
    controller.SectionFinished();
    EXPECT_FLOAT_EQ(LevelController::I->run.distance, kFinishX - kStartX);
    EXPECT_FLOAT_EQ(LevelController::I->run.averageSpeed, 500.0f * 2.5f / 10.0f);
}

TEST_F(LevelControllerTest, TheTimerCountsWholeSecondsOfScaledTime) {
    LevelController& controller = MakeController();
    controller.StartTimer();
    engine::Time::SetTimeScale(0.5f);
    // The 243 frames at half speed make about 2.03 seconds of scaled time, of which two whole
    // seconds are counted. TearDown puts the time scale back to 1 for the next test.
    Seconds(4.0);  // two seconds of game time
    EXPECT_EQ(controller.run.time, 2.0f);
}

TEST_F(LevelControllerTest, TheTimerStopsWithTheRun) {
    LevelController& controller = MakeController();
    controller.StartTimer();
    Seconds(2.0);
    LoseRun(controller);
    Seconds(3.0);
    EXPECT_EQ(controller.run.time, 2.0f);
    EXPECT_FALSE(controller.TimerRunning());
}

TEST_F(LevelControllerTest, TheTimerGoesOnAcrossARefuelOneSecondPerSecond) {
    game::SDKManager::AddTo(scene->CreateObject("SDKManager"));
    LevelController& controller = MakeController();
    controller.StartTimer();
    Seconds(3.0);
    controller.GameLost();  // the offer opens; the run goes on
    ASSERT_TRUE(window->IsShowing());
    // Time keeps counting while the offer is open. The spare frames of the three Seconds calls in
    // this test add up to 9, or 0.15 s, too few to produce an extra second.
    Seconds(1.0);
    EXPECT_EQ(controller.run.time, 4.0f);
    controller.FuelContinue();  // the video succeeds at once without a platform side
    ASSERT_FALSE(window->IsShowing());
    // The timer is already running when this press asks for it, so the request must not start a
    // second count beside the first. With two counts the next two seconds would add 4 and the time
    // would read 8 instead of 6.
    car->GasDown();  // the first gas press after the refuel asks for the timer again
    EXPECT_EQ(controller.run.time, 4.0f);
    Seconds(2.0);
    EXPECT_EQ(controller.run.time, 6.0f);
}

// --- Second chance ---

TEST_F(LevelControllerTest, TheFirstStopOnlyOpensTheMoreFuelWindow) {
    LevelController& controller = MakeController();
    PlaceCarAt(kStartX + 30.0f);
    engine::LogCapture log;
    // The run stays open after this call: the car is 30 m out, yet distance, previous distance and
    // attempts are not written, because measuring and storing belong to the real end of the run.
    controller.GameLost();
    EXPECT_TRUE(log.Contains("GameLost"));
    EXPECT_TRUE(window->IsShowing());
    EXPECT_FALSE(controller.secondChance);
    EXPECT_FALSE(LevelController::I->run.gameLost);
    EXPECT_EQ(controller.run.outcome, game::RunState::Outcome::Unfinished);
    EXPECT_EQ(Attempts(), 0);
    EXPECT_FALSE(store->HasKey(LevelController::kPrevDistanceKey));
    EXPECT_EQ(LevelController::I->run.distance, 0.0f);

    // The second chance is already spent at this point, so the open window is all that keeps this
    // call from ending the run. A stop that is reported again and again must not take the player's
    // choice away.
    controller.GameLost();  // ignored while the window shows
    EXPECT_FALSE(LevelController::I->run.gameLost);
    EXPECT_EQ(Attempts(), 0);
}

TEST_F(LevelControllerTest, CancellingTheOfferEndsTheRunWithOneAttempt) {
    LevelController& controller = MakeController();
    PlaceCarAt(kStartX + 30.0f);
    controller.GameLost();
    controller.FuelCancel();
    EXPECT_FALSE(window->IsShowing());
    EXPECT_TRUE(LevelController::I->run.gameLost);
    EXPECT_TRUE(game::RunLink::GameLostFlag());
    EXPECT_EQ(controller.run.outcome, game::RunState::Outcome::Lost);
    EXPECT_EQ(Attempts(), 1);
    EXPECT_FLOAT_EQ(LevelController::I->run.distance, 30.0f);
    EXPECT_FLOAT_EQ(state->GetBestDistance(1, 1), 30.0f);

    controller.GameLost();  // the run is over: nothing more is counted
    controller.SectionFinished();
    EXPECT_EQ(Attempts(), 1);
    EXPECT_EQ(controller.run.outcome, game::RunState::Outcome::Lost);
    EXPECT_EQ(state->SectionID(), 1);
}

TEST_F(LevelControllerTest, AcceptingTheOfferRefuelsTheCarAndTheRunGoesOn) {
    game::SDKManager::AddTo(scene->CreateObject("SDKManager"));
    LevelController& controller = MakeController();
    controller.GameLost();
    // The car starts with a full tank of 10, and a quarter of that is added: 10 + 2.5 = 12.5. The
    // refuel is not capped at the tank size.
    window->OnAcceptPressed();
    EXPECT_FALSE(window->IsShowing());
    EXPECT_FLOAT_EQ(car->FuelAmount(), 12.5f);  // a quarter tank on top
    // Being set again makes the next gas press count as a first start, which is why the timer has
    // to bear being asked for twice in one run.
    EXPECT_TRUE(car->firstStart);
    EXPECT_FALSE(LevelController::I->run.gameLost);
    EXPECT_EQ(Attempts(), 0);

    controller.GameLost();  // stuck again: no second offer, the run ends
    EXPECT_FALSE(window->IsShowing());
    EXPECT_TRUE(LevelController::I->run.gameLost);
    EXPECT_EQ(Attempts(), 1);
}

TEST_F(LevelControllerTest, ALateVideoAnswerAfterTheRunEndedChangesNothing) {
    LevelController& controller = MakeController();
    LoseRun(controller);
    const float fuel = car->FuelAmount();
    // This is the call that refuels the car once a video was watched. The answer can come at any
    // time, so it has to check for itself that the run is still open.
    controller.CallRefilFuel();
    EXPECT_TRUE(LevelController::I->run.gameLost);
    EXPECT_FLOAT_EQ(car->FuelAmount(), fuel);
    EXPECT_FALSE(window->IsShowing());
}

TEST_F(LevelControllerTest, AStopAfterTheFinishOpensNoOffer) {
    LevelController& controller = MakeController();
    controller.SectionFinished();
    // The second chance was never used in this run, so it is the finished run, not a spent offer,
    // that must keep the window shut.
    controller.GameLost();
    EXPECT_FALSE(window->IsShowing());
    EXPECT_EQ(controller.run.outcome, game::RunState::Outcome::Won);
}

// A car that runs dry keeps rolling: the offer opened on the way, and the line ends the run as won. The
// finished run closes the offer, and neither the window's buttons nor a video's answer reopen or refuel it.
TEST_F(LevelControllerTest, AnOfferStillOpenAtTheFinishLineClosesAndCannotReopenTheRun) {
    game::SDKManager::AddTo(scene->CreateObject("SDKManager"));
    LevelController& controller = MakeController();
    controller.GameLost();
    ASSERT_TRUE(window->IsShowing());
    controller.SectionFinished();
    EXPECT_FALSE(window->IsShowing()) << "the finished run closes the offer";
    const float fuel = car->FuelAmount();

    window->OnAcceptPressed();  // a click that was on its way, and every other way back in
    controller.FuelContinue();
    controller.CallRefilFuel();
    controller.FuelCancel();
    controller.GameLost();
    EXPECT_FALSE(window->IsShowing());
    // gameLost is true after a win as well: it tells that the run is over, not how it went. Code
    // that needs to know the result must read outcome.
    EXPECT_TRUE(controller.run.gameLost);
    EXPECT_TRUE(game::RunLink::GameLostFlag());
    EXPECT_EQ(controller.run.outcome, game::RunState::Outcome::Won);
    EXPECT_FLOAT_EQ(car->FuelAmount(), fuel);
    // The section moved on by exactly one, so none of the late calls above ran the finish a second
    // time, and the late cancel added no attempt.
    EXPECT_EQ(state->SectionID(), 2);
    EXPECT_EQ(Attempts(), 0);
}

// The same for a run that ended as lost while the window was still up (the car's own checker, say).
TEST_F(LevelControllerTest, NoCallAfterALostRunRefuelsTheCar) {
    game::SDKManager::AddTo(scene->CreateObject("SDKManager"));
    LevelController& controller = MakeController();
    LoseRun(controller);
    const float fuel = car->FuelAmount();
    controller.FuelContinue();
    controller.FuelCancel();
    EXPECT_TRUE(controller.run.gameLost);
    EXPECT_FLOAT_EQ(car->FuelAmount(), fuel);
    EXPECT_EQ(controller.run.outcome, game::RunState::Outcome::Lost);
    EXPECT_EQ(Attempts(), 1);
}

// The figures are frozen when the run ends, won or lost: the result screen pays what they were then.
class HitsAfterTheEndTest : public LevelControllerTest, public ::testing::WithParamInterface<bool> {};

TEST_P(HitsAfterTheEndTest, CountNothing) {
    LevelController& controller = MakeController();
    controller.ZombieHit(1);
    if (GetParam()) {
        controller.SectionFinished();
    } else {
        LoseRun(controller);
    }
    controller.ZombieHit(0);
    // The same hit by the static route that a zombie uses. Both ways in must respect the end of
    // the run, so only the one hit from before it remains, in the total and in its kind.
    game::RunLink::ZombieHit(2);
    EXPECT_EQ(controller.run.zombiesHit, 1);
    EXPECT_EQ(controller.run.zombiesHitCounter,
              (std::array<int, game::RunState::kZombieTypeCount>{0, 1, 0, 0}));
}

INSTANTIATE_TEST_SUITE_P(WonOrLost, HitsAfterTheEndTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Won" : "Lost"; });

TEST_F(LevelControllerTest, TheCarsStopsReachTheControllerThroughItsLink) {
    LevelController& controller = MakeController();
    game::RunLink::GameLost();
    EXPECT_TRUE(window->IsShowing());
    controller.FuelCancel();
    EXPECT_TRUE(game::RunLink::GameLostFlag());
}

TEST_F(LevelControllerTest, TheFinishLineEndsTheRunAsWon) {
    LevelController& controller = MakeController();
    game::RunLink::SectionFinished();
    EXPECT_EQ(controller.run.outcome, game::RunState::Outcome::Won);
    EXPECT_EQ(state->SectionID(), 2);
}

// --- Progress at the finish ---

struct ProgressCase {
    // Becomes the suffix of the test's name, so it must be unique in the table and hold only
    // characters that GoogleTest accepts there, with no spaces or dashes.
    const char* name;
    int level;
    int section;
    bool finishedBefore;
    int expectedLevel;
    int expectedSection;
    // Car ids start at 0 while levels start at 1, so the car that belongs to level n has id n - 1.
    int expectedCar;
    bool expectedFinished;
    bool expectedLevelUp;
    int expectedAttempts;  // the counter starts at 4
};

class LevelControllerProgressTest : public LevelControllerTest,
                                    public ::testing::WithParamInterface<ProgressCase> {};

TEST_P(LevelControllerProgressTest, FinishingASection) {
    const ProgressCase& c = GetParam();
    state->SetActualLevelID(c.level);
    state->SetActualSectionID(c.section);
    state->SetCarID(c.level - 1);
    // Unlocks only the cars up to the current level. When a win leads to the next level, the car
    // expected there is still locked, so the later IsCarUnlocked check depends on the finish
    // having unlocked it.
    for (int carId = 0; carId < c.level; ++carId) state->UnlockCar(carId);
    // Every car's upgrade key exists, as in any game that was played to its end in this version.
    for (int carId = 0; carId < gameData.carCount; ++carId) state->SaveUpgrade(carId);
    state->FinishGame(c.finishedBefore);
    store->SetInt(game::RunState::kNumberOfAttemptsKey, 4);
    LevelController& controller = MakeController();

    controller.SectionFinished();

    EXPECT_EQ(state->LevelID(), c.expectedLevel);
    EXPECT_EQ(state->SectionID(), c.expectedSection);
    EXPECT_EQ(state->CarID(), c.expectedCar);
    EXPECT_TRUE(state->IsCarUnlocked(c.expectedCar));
    EXPECT_EQ(state->GameFinished(), c.expectedFinished);
    EXPECT_EQ(game::GameController::isLevelUp, c.expectedLevelUp);
    EXPECT_EQ(Attempts(), c.expectedAttempts);
    // Stored, not only held: a fresh load reads the same progress.
    GameDataManager reloaded(gameData);
    reloaded.LoadGameData();
    EXPECT_EQ(reloaded.LevelID(), c.expectedLevel);
    EXPECT_EQ(reloaded.SectionID(), c.expectedSection);
    EXPECT_EQ(reloaded.CarID(), c.expectedCar);
}

// A win raises the section; after section 3 it goes to section 1 of the next level with that
// level's car, so 3/3 becomes 4/1 with car 3. After 8/3 there is nothing further: level and
// section stay and the game is marked finished. In a finished game a win changes no progress,
// raises no level-up flag and leaves the attempts at 4.
INSTANTIATE_TEST_SUITE_P(
    Rules, LevelControllerProgressTest,
    ::testing::Values(ProgressCase{"FirstSection", 1, 1, false, 1, 2, 0, false, true, 0},
                      ProgressCase{"SecondSection", 5, 2, false, 5, 3, 4, false, true, 0},
                      ProgressCase{"LastSectionOfLevel3", 3, 3, false, 4, 1, 3, false, true, 0},
                      ProgressCase{"LastSectionOfLevel7", 7, 3, false, 8, 1, 7, false, true, 0},
                      ProgressCase{"LastSectionOfTheGame", 8, 3, false, 8, 3, 7, true, true, 0},
                      ProgressCase{"AfterTheGameIsFinished", 5, 2, true, 5, 2, 4, true, false, 4},
                      ProgressCase{"LastSectionAfterTheGameIsFinished", 8, 3, true, 8, 3, 7, true, false, 4}),
    [](const ::testing::TestParamInfo<ProgressCase>& info) { return std::string(info.param.name); });

TEST_F(LevelControllerTest, FinishingLevel3UnlocksCar3) {
    state->SetActualLevelID(3);
    state->SetActualSectionID(3);
    ASSERT_FALSE(state->IsCarUnlocked(3));
    MakeController().SectionFinished();
    EXPECT_TRUE(state->IsCarUnlocked(3));
}

TEST_F(LevelControllerTest, EveryCountedRunAddsAnAttemptAndAWinClearsIt) {
    LevelController& first = MakeController();
    LoseRun(first);
    EXPECT_EQ(Attempts(), 1);
    // The counter is global: a loss in another section counts on.
    state->SetActualSectionID(2);
    // Clears the live reference so that the next controller can take the place. Without this the
    // first one would stay live, as a second controller does not replace it.
    LevelController::I.Reset();
    LevelController& second = MakeController();
    LoseRun(second);
    EXPECT_EQ(Attempts(), 2);
    LevelController::I.Reset();
    MakeController().SectionFinished();
    EXPECT_EQ(Attempts(), 0);
}

TEST_F(LevelControllerTest, ALossAfterTheGameIsFinishedCountsNoAttempt) {
    state->FinishGame(true);
    LoseRun(MakeController());
    EXPECT_EQ(Attempts(), 0);
    // Attempts would read 0 for a stored zero too; the missing key proves that the counter was not
    // written at all.
    EXPECT_FALSE(store->HasKey(game::RunState::kNumberOfAttemptsKey));
}

// --- Best results and statistics ---

TEST_F(LevelControllerTest, BestResultsAreKeptOnlyWhenBeatenAndTheStaticsHoldThePreviousOnes) {
    state->SetBestDistance(50.0f, 1, 1);
    state->SetBestAvgSpeed(40.0f, 1, 1);
    state->SetMostZombiesHit(2.0f, 1, 1);
    LevelController& controller = MakeController();
    controller.StartTimer();
    Seconds(2.0);
    controller.ZombieHit(1);
    controller.ZombieHit(1);
    controller.ZombieHit(0);
    // 30 / 2 * 2.5 = 37.5. The run is chosen to miss the best distance and speed but beat the
    // zombie count, with hits of two kinds adding up to 3, so each record must be decided on its
    // own.
    PlaceCarAt(kStartX + 30.0f);  // 30 m in 2 s: 37.5 km/h
    LoseRun(controller);

    EXPECT_FLOAT_EQ(LevelController::I->run.bestDistance, 50.0f);
    EXPECT_FLOAT_EQ(LevelController::I->run.bestAverageSpeed, 40.0f);
    // The run keeps the old record of 2 while the store already holds 3. The previous bests must
    // therefore be copied before the new ones are saved, or the old figure would be lost.
    EXPECT_EQ(LevelController::I->run.mostZombiesHit, 2);
    EXPECT_FLOAT_EQ(state->GetBestDistance(1, 1), 50.0f);   // 30 does not beat 50
    EXPECT_FLOAT_EQ(state->GetBestAvgSpeed(1, 1), 40.0f);   // 37.5 does not beat 40
    EXPECT_FLOAT_EQ(state->GetMostZombiesHit(1, 1), 3.0f);  // 3 beats 2
}

TEST_F(LevelControllerTest, ARunFeedsTheLifetimeStatistics) {
    game::AchievementsManager::totalDistance = 100.0f;
    game::AchievementsManager::maxAvgSpeed = 10.0f;
    LevelController& controller = MakeController();
    controller.StartTimer();
    Seconds(2.0);
    controller.ZombieHit(0);
    controller.ZombieHit(2);
    PlaceCarAt(kStartX + 30.0f);
    LoseRun(controller);
    // The distance is a sum, 100 + 30, while the average speed is a maximum, where 37.5 replaces
    // 10. The hits are added per kind, not as one total.
    EXPECT_FLOAT_EQ(game::AchievementsManager::totalDistance, 130.0f);
    EXPECT_FLOAT_EQ(game::AchievementsManager::maxAvgSpeed, 37.5f);
    EXPECT_EQ(game::AchievementsManager::totalKilledZombies, (std::array<int, 4>{1, 0, 1, 0}));
    EXPECT_EQ(LevelController::I->run.carIndex, 0);
}

// --- Tutorial ---

TEST_F(LevelControllerTest, ALostTutorialRunKeepsOnlyStatisticsAndTheAttempt) {
    // Has to come before the run ends, and overrides the false that the fixture sets. A lost
    // tutorial run still feeds the statistics and the attempt counter, but skips best results, the
    // previous distance and the result record.
    state->SetTutorial(true);
    LevelController& controller = MakeController();
    PlaceCarAt(kStartX + 30.0f);
    engine::LogCapture log;
    LoseRun(controller);
    EXPECT_FLOAT_EQ(game::AchievementsManager::totalDistance, 30.0f);
    EXPECT_EQ(Attempts(), 1);
    EXPECT_EQ(state->GetBestDistance(1, 1), 0.0f);
    EXPECT_FALSE(store->HasKey(LevelController::kPrevDistanceKey));
    EXPECT_FALSE(log.Contains("result_event:"));
}

TEST_F(LevelControllerTest, AWonTutorialRunStoresNothing) {
    state->SetTutorial(true);
    LevelController& controller = MakeController();
    engine::LogCapture log;
    controller.SectionFinished();
    EXPECT_EQ(controller.run.outcome, game::RunState::Outcome::Won);
    EXPECT_FLOAT_EQ(LevelController::I->run.distance, kFinishX - kStartX);
    EXPECT_EQ(state->LevelID(), 1);
    EXPECT_EQ(state->SectionID(), 1);
    EXPECT_EQ(state->GetBestDistance(1, 1), 0.0f);
    // Unlike a lost tutorial run, a won one leaves even the lifetime statistics alone; only the
    // figures and the outcome of the run itself are filled in.
    EXPECT_EQ(game::AchievementsManager::totalDistance, 0.0f);
    EXPECT_FALSE(store->HasKey(game::RunState::kNumberOfAttemptsKey));
    EXPECT_FALSE(store->HasKey(LevelController::kPrevDistanceKey));
    EXPECT_FALSE(game::GameController::isLevelUp);
    EXPECT_TRUE(log.Contains("tutorial_event:"));
    EXPECT_TRUE(log.Contains("tutorial_event_tutorial_finished - true"));
}

// --- Analytics records ---

// The lines of the record `name` in the log, from its name line to the closing rule.
std::vector<std::string> Record(const engine::LogCapture& log, const std::string& name) {
    const auto& lines = log.Lines();
    // Starts at 1 because a name line counts only when the line before it is a rule. The rows
    // after it are collected up to the next rule, or to the end of the log. Only the first match
    // is returned, and a missing record gives an empty list, just like a record without rows.
    for (size_t i = 1; i < lines.size(); ++i) {
        if (lines[i] != name + ":" || lines[i - 1] != game::Utilities::kEventRule) continue;
        std::vector<std::string> out;
        for (size_t j = i + 1; j < lines.size() && lines[j] != game::Utilities::kEventRule; ++j) {
            out.push_back(lines[j]);
        }
        return out;
    }
    return {};
}

TEST_F(LevelControllerTest, TheResultEventCarriesTheDistanceDifferenceAcrossSections) {
    LevelController& first = MakeController();
    PlaceCarAt(kStartX + 30.0f);
    engine::LogCapture log;
    first.ZombieHit(0);
    first.ZombieHit(1);
    first.ZombieHit(1);
    first.ZombieHit(2);
    LoseRun(first);
    // The difference is 0 although the car drove 30 m, because no earlier run is stored yet. Kinds
    // 0, 1 and 2 are reported as small, big and large.
    EXPECT_EQ(Record(log, "result_event"),
              (std::vector<std::string>{"result_event_sectionNumber - 1", "result_event_levelNumber - 1",
                                        "result_event_distanceDiff - 0", "result_event_small_zombies - 1",
                                        "result_event_big_zombies - 2", "result_event_large_zombies - 1"}));
    EXPECT_FLOAT_EQ(store->GetFloat(LevelController::kPrevDistanceKey), 30.0f);

    // Next run in another level and section: the difference is to the previous run, 70 − 30.
    state->SetActualLevelID(2);
    state->SetActualSectionID(3);
    LevelController::I.Reset();
    LevelController& second = MakeController();
    PlaceCarAt(kStartX + 70.5f);
    // Record returns the first match, so the first run's lines must go or they would be compared
    // again. The difference is then 70.5 - 30 = 40.5.
    log.Clear();
    LoseRun(second);
    EXPECT_EQ(Record(log, "result_event"),
              (std::vector<std::string>{"result_event_sectionNumber - 3", "result_event_levelNumber - 2",
                                        "result_event_distanceDiff - 40.5", "result_event_small_zombies - 0",
                                        "result_event_big_zombies - 0", "result_event_large_zombies - 0"}));
}

TEST_F(LevelControllerTest, AWonSectionLogsItsRecordsWithTheLevelAndSectionBeforeTheUpdate) {
    state->SetActualLevelID(3);
    state->SetActualSectionID(3);
    state->SetCarID(2);
    state->IncreaseCarUpdateLevel(2, GameDataManager::CarUpgrade::Engine, 3);
    state->IncreaseCarUpdateLevel(2, GameDataManager::CarUpgrade::Fuel, 2);
    // The record reports 3, as the winning run counts as an attempt too. The number has to be
    // taken before the win clears the stored counter.
    store->SetInt(game::RunState::kNumberOfAttemptsKey, 2);
    game::CoinManager::coins = 321;
    game::AchievementsManager::totalKilledZombies = {5, 6, 7, 8};
    LevelController& controller = MakeController();
    controller.StartTimer();
    Seconds(20.0);
    controller.ZombieHit(0);
    engine::LogCapture log;
    controller.SectionFinished();

    EXPECT_EQ(Record(log, "sectionFinishedEvent_lvl3_sec3"),
              (std::vector<std::string>{"totalUpgrades - 5", "number_of_attempts - 3"}));
    // The totals already include this run: small zombies 5 + 1 = 6, distance 500, and speed 500 /
    // 20 * 2.5 = 62.5. Level and section are still the old 3 and 3, so statistics are updated
    // before this record and progress must not show in it.
    EXPECT_EQ(Record(log, "result_milestone_event"),
              (std::vector<std::string>{"levelID - 3", "sectionID - 3", "coins - 321",
                                        "ach_total_small_zombies - 6", "ach_total_big_zombies - 6",
                                        "ach_total_large_zombies - 7", "ach_total_distance - 500",
                                        "ach_max_avg_speed - 62.5"}));
    EXPECT_FALSE(Record(log, "result_event").empty());
}

TEST_F(LevelControllerTest, AWinAfterTheGameIsFinishedLogsNoSectionRecords) {
    state->FinishGame(true);
    LevelController& controller = MakeController();
    engine::LogCapture log;
    controller.SectionFinished();
    // The record's name ends in the level and section numbers, so a search for the common part
    // rules it out for every section.
    EXPECT_FALSE(log.ContainsSubstring("sectionFinishedEvent_lvl"));
    EXPECT_FALSE(log.Contains("result_milestone_event:"));
    EXPECT_TRUE(log.Contains("result_event:"));
}

TEST_F(LevelControllerTest, PrintResultLogsEachKind) {
    LevelController& controller = MakeController();
    controller.ZombieHit(3);
    // The capture starts only after the controller is set up and the hit is made, because the
    // whole log is compared below and one extra line would fail the test.
    engine::LogCapture log;
    controller.PrintResult();
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"Small: 0", "Big: 0", "Large: 0", "Boss: 1"}));
}

}  // namespace
