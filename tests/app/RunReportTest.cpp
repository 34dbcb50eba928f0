// The `--report json` object: exactly its keys, the run's figures as the level controller measured them,
// the progress as the store holds it after the run, and the coins of the run and the balance around it.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/RunReport.h"
#include "level/LevelControllerTestSupport.h"
#include "level/ui/ResultScreen.h"
#include "services/AdManager.h"

namespace {

using game::LevelController;
using game::ResultScreen;
using game::RunReport;

// Takes the names of one level only: items() does not descend, so each nested object needs its own
// call. The set drops the order, so a comparison with it fails on a missing or an extra key but
// not on a reordered one.
std::set<std::string> Keys(const nlohmann::json& object) {
    std::set<std::string> keys;
    for (const auto& [key, value] : object.items()) keys.insert(key);
    return keys;
}

// The coin figures reset here are statics, not members of the scene: they would carry over from
// one test to the next, and the tests that expect zero coins or an unmoved balance would then
// depend on the order of running.
class RunReportTest : public level_test::LevelSceneTest {
protected:
    void SetUp() override {
        LevelSceneTest::SetUp();
        // As a program run starts: no level set up, nothing counted.
        ResultScreen::balanceAtLevelStart.reset();
        ResultScreen::lastCountedCoins.reset();
        // The reward is a static too, and one test below sets it to 163. Putting the base back
        // here is what lets another expect 150.
        game::AdManager::menuAdReward = game::AdManager::kBaseAdReward;
    }
    // In order: scene name, frames, game seconds, wall seconds. The three numbers all differ, so a
    // report that mixed up two of them would fail.
    RunReport::Clock clock{"lvl_3_3", 1234, 20.5, 3.25};
};

// Sets are compared for equality, so a key added to the report must be added here as well, and a
// nested object's keys are checked apart from the top level's.
TEST_F(RunReportTest, HasExactlyItsKeys) {
    MakeController();
    const nlohmann::json report = RunReport::Build(clock);
    EXPECT_EQ(Keys(report),
              (std::set<std::string>{"scene", "outcome", "endCause", "distance", "averageSpeed", "time",
                                     "zombiesHit", "zombieCoins", "hazards", "fuelLeft", "turboLeft", "car",
                                     "progress", "coins", "balanceBefore", "balanceAfter", "menuAdReward",
                                     "frames", "gameSeconds", "wallSeconds"}));
    EXPECT_EQ(Keys(report["coins"]), (std::set<std::string>{"distance", "zombies", "speed", "total"}));
    EXPECT_EQ(Keys(report["zombiesHit"]), (std::set<std::string>{"Small", "Big", "Large", "Boss"}));
    EXPECT_EQ(Keys(report["progress"]), (std::set<std::string>{"level", "section", "car", "attempts"}));
    EXPECT_EQ(Keys(report["car"]),
              (std::set<std::string>{"id", "upgrades", "maxFuel", "acceleration", "maxSpeed"}));
    EXPECT_EQ(Keys(report["hazards"]),
              (std::set<std::string>{"cratesBroken", "barrelsExploded", "balloonsPopped", "beamsBroken",
                                     "geyserThrows", "slowMotions"}));
    EXPECT_EQ(report["scene"], "lvl_3_3");
    EXPECT_EQ(report["frames"], 1234);
    EXPECT_DOUBLE_EQ(report["gameSeconds"].get<double>(), 20.5);
    EXPECT_DOUBLE_EQ(report["wallSeconds"].get<double>(), 3.25);
}

TEST_F(RunReportTest, TheCarIsReportedAsItWasSetUpFromItsStoredLevels) {
    car->carData = level_test::SmallCarData(3);
    // Each table gets a distinctive value at just one index, and that index is a level stored
    // below: 2 for fuel, 4 for top speed, 0 for acceleration. A figure read at another level would
    // miss its number.
    car->carData.fuelAmounts[2] = 14.5f;
    car->carData.maxSpeeds[4] = 26.0f;
    car->carData.accelerations[0] = 12.5f;
    const std::vector<int> levels = {0, 1, 2, 3, 2, 1, 0, 4};
    // The levels are stored under car id 3, the id given to SmallCarData, and before SetCar, so
    // that the set-up finds both the tables and the levels in place.
    state->SetUpgradeLevels(3, levels);
    car->SetCar();
    MakeController();
    const nlohmann::json reported = RunReport::Build(clock)["car"];
    EXPECT_EQ(reported["id"], 3);
    EXPECT_EQ(reported["upgrades"], nlohmann::json(levels));
    EXPECT_FLOAT_EQ(reported["maxFuel"].get<float>(), 14.5f);
    EXPECT_FLOAT_EQ(reported["acceleration"].get<float>(), 12.5f);
    EXPECT_FLOAT_EQ(reported["maxSpeed"].get<float>(), 26.0f);
}

TEST_F(RunReportTest, ADrivingRunIsUnfinished) {
    MakeController();
    EXPECT_EQ(RunReport::Build(clock)["outcome"], "unfinished");
    EXPECT_EQ(RunReport::Build(clock)["endCause"], "quit");
}

TEST_F(RunReportTest, ALostRunReportsItsFiguresAndTheStoredAttempt) {
    LevelController& controller = MakeController();
    controller.StartTimer();
    // At 60 frames a second this is 243 frames or 4.05 s, while the report is expected to say 4:
    // the three spare frames carry the timer past the fourth second without coming near the fifth.
    Frames(4 * 60 + 3);
    // The argument is the zombie's kind: two hits of 0 are reported as Small 2, one hit of 3 as
    // Boss 1.
    controller.ZombieHit(0);
    controller.ZombieHit(0);
    controller.ZombieHit(3);
    // Assigned after the hits, so the expected 12 holds whatever they added to the coins.
    controller.run.zombieCoins = 12;
    controller.run.hazards.cratesBroken = 3;
    controller.run.hazards.barrelsExploded = 2;
    controller.run.hazards.slowMotions = 1;
    // The car is placed before the run ends, 40 past the start, which is the distance expected.
    // Over 4 s that is 10 a second, and the expected average speed of 25 is 2.5 times that.
    PlaceCarAt(kStartX + 40.0f);
    controller.GameLost();
    controller.FuelCancel();

    const nlohmann::json report = RunReport::Build(clock);
    EXPECT_EQ(report["outcome"], "lost");
    EXPECT_EQ(report["endCause"], "tooSlow");  // stopped with fuel in the tank
    EXPECT_FLOAT_EQ(report["distance"].get<float>(), 40.0f);
    EXPECT_FLOAT_EQ(report["averageSpeed"].get<float>(), 25.0f);
    EXPECT_FLOAT_EQ(report["time"].get<float>(), 4.0f);
    EXPECT_EQ(report["zombiesHit"], (nlohmann::json{{"Small", 2}, {"Big", 0}, {"Large", 0}, {"Boss", 1}}));
    EXPECT_EQ(report["zombieCoins"], 12);
    EXPECT_EQ(report["hazards"], (nlohmann::json{{"cratesBroken", 3},
                                                 {"barrelsExploded", 2},
                                                 {"balloonsPopped", 0},
                                                 {"beamsBroken", 0},
                                                 {"geyserThrows", 0},
                                                 {"slowMotions", 1}}));
    // Compared with the car itself and not with fixed numbers, as the frames run above may have
    // used some of either.
    EXPECT_FLOAT_EQ(report["fuelLeft"].get<float>(), car->FuelAmount());
    EXPECT_FLOAT_EQ(report["turboLeft"].get<float>(), car->TurboAmount());
    EXPECT_EQ(report["progress"],
              (nlohmann::json{{"level", 1}, {"section", 1}, {"car", 0}, {"attempts", 1}}));
}

// Why a lost run ended is read from the car as it stopped: its tank, and whether it lies on its side or
// roof (which wins, as a car on its roof burns its tank with the gas held).
struct StopCase {
    const char* name;
    bool tankEmpty;
    float tilt;  // degrees
    const char* cause;
};

// The fixture already brings a ::testing::Test base, so only the parameter interface is added;
// TestWithParam would bring in a second one.
class RunReportStopTest : public RunReportTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(RunReportStopTest, ALostRunSaysWhatStoppedTheCar) {
    LevelController& controller = MakeController();
    // An empty case clears the turbo along with the fuel; the other cases leave both as the
    // fixture set them.
    if (GetParam().tankEmpty) {
        car->isEnoughFuel = false;
        car->isEnoughTurbo = false;
    }
    // Tilted before GameLost, since the cause depends on how the car lies when it stops.
    car->transform().SetRotation(GetParam().tilt);
    controller.GameLost();  // the more-fuel offer
    controller.FuelCancel();
    const nlohmann::json report = RunReport::Build(clock);
    EXPECT_EQ(report["outcome"], "lost");
    EXPECT_EQ(report["endCause"], GetParam().cause);
}

// 75 degrees still counts as upright and 95 as flipped; 265 is the same lean as 95 to the other
// side, as 360 - 265 = 95. The roof case has an empty tank too, and so shows that flipped wins
// over fuel.
INSTANTIATE_TEST_SUITE_P(Causes, RunReportStopTest,
                         ::testing::Values(StopCase{"SlowWithFuelLeft", false, 10.0f, "tooSlow"},
                                           StopCase{"TankAndTurboEmpty", true, -20.0f, "fuel"},
                                           StopCase{"NoseDownOnASlopeEmpty", true, 75.0f, "fuel"},
                                           StopCase{"OnItsRoofEmpty", true, 180.0f, "flipped"},
                                           StopCase{"OnItsSideWithFuel", false, 95.0f, "flipped"},
                                           StopCase{"OnItsOtherSide", false, 265.0f, "flipped"}),
                         [](const ::testing::TestParamInfo<StopCase>& info) { return info.param.name; });

// Finishing section 3 of level 3 moves on to section 1 of level 4, raises the car id from 2 to 3
// and clears the five stored attempts.
TEST_F(RunReportTest, AWonLastSectionReportsTheNextLevelAsStored) {
    state->SetActualLevelID(3);
    state->SetActualSectionID(3);
    state->SetCarID(2);
    store->SetInt(game::RunState::kNumberOfAttemptsKey, 5);
    MakeController().SectionFinished();
    const nlohmann::json report = RunReport::Build(clock);
    EXPECT_EQ(report["outcome"], "won");
    EXPECT_EQ(report["endCause"], "finish");
    // Nothing here drives the car to the finish, yet a won run reports the whole way from start to
    // finish.
    EXPECT_FLOAT_EQ(report["distance"].get<float>(), kFinishX - kStartX);
    EXPECT_EQ(report["progress"],
              (nlohmann::json{{"level", 4}, {"section", 1}, {"car", 3}, {"attempts", 0}}));
}

// No MakeController here: the fixture's car exists, but without a controller the report gives null
// for it and zeros for the run's figures. The progress still comes out, with the values an
// untouched store gives.
TEST_F(RunReportTest, WithoutALevelTheRunIsUnfinishedAndEmpty) {
    const nlohmann::json report = RunReport::Build({"menu", 10, 0.5, 0.1});
    EXPECT_EQ(report["outcome"], "unfinished");
    EXPECT_EQ(report["scene"], "menu");
    EXPECT_EQ(report["zombiesHit"], (nlohmann::json{{"Small", 0}, {"Big", 0}, {"Large", 0}, {"Boss", 0}}));
    EXPECT_EQ(report["fuelLeft"], 0.0f);
    EXPECT_TRUE(report["car"].is_null());
    EXPECT_EQ(report["progress"],
              (nlohmann::json{{"level", 1}, {"section", 1}, {"car", 0}, {"attempts", 0}}));
}

TEST_F(RunReportTest, BeforeAnyCountTheCoinsAreZeroAndTheBalanceDidNotMove) {
    // With no balance kept from a level start, the current one stands in for it, so before and
    // after are both 420.
    game::CoinManager::coins = 420;
    const nlohmann::json report = RunReport::Build({"splash", 10, 0.5, 0.1});
    EXPECT_EQ(report["coins"], (nlohmann::json{{"distance", 0}, {"zombies", 0}, {"speed", 0}, {"total", 0}}));
    EXPECT_EQ(report["balanceBefore"], 420);
    EXPECT_EQ(report["balanceAfter"], 420);
    EXPECT_EQ(report["menuAdReward"], 150);
}

TEST_F(RunReportTest, TheCountedCoinsAndTheBalanceOutliveTheLevelScene) {
    // A level set up at 100 coins whose result screen counted 150 + 10 + 90 and paid them twice (the
    // double-coins video); the report is built after the scene has gone, on the way to the garage.
    ResultScreen::balanceAtLevelStart = 100;
    // The total stays the single count of 250 although it was paid twice: 100 + 2 × 250 = 600
    // shows only in the balance.
    ResultScreen::lastCountedCoins = ResultScreen::RunCoins{150, 10, 90, 250};
    game::CoinManager::coins = 600;
    // Differs from the base reward, so a report that gave the base instead of the current value
    // would fail.
    game::AdManager::menuAdReward = 163;
    const nlohmann::json report = RunReport::Build({"gameToMenuLoadingScene", 900, 15.0, 2.0});
    EXPECT_EQ(report["coins"],
              (nlohmann::json{{"distance", 150}, {"zombies", 10}, {"speed", 90}, {"total", 250}}));
    EXPECT_EQ(report["balanceBefore"], 100);
    EXPECT_EQ(report["balanceAfter"], 600);
    EXPECT_EQ(report["menuAdReward"], 163);
}

}  // namespace
