// The driving model: waiting for the first gas press, fuel and turbo, exhaustion, the too-slow watch,
// climbs, air control, the turbo's fade, the end of the run and refuelling.
#include <gtest/gtest.h>

#include <cmath>

#include "vehicle/CarTestSupport.h"

namespace vehicle_test {
namespace {

using game::CarController;
using Hint = game::RunLink::Hint;
using Upgrade = game::GameDataManager::CarUpgrade;

// Tests make a car, press its buttons through its methods, let the world step, and compare the
// car's fields and the RunLink calls recorded in calls.
class CarControllerTest : public CarSceneTest {
protected:
    // Each test that uses it does so before making its car. The tests that need turbo raise the
    // first of the eight levels, as in {2, 0, 0, ...}; a car left at its starting levels has none.
    void Levels(std::vector<int> levels, int car = 0) { state->SetUpgradeLevels(car, levels); }

    // A car on flat ground with a wall just ahead of its front wheel: gas or turbo cannot move it.
    CarController& StuckCar(const game::CarRecord& record) {
        // The last wheel in the record is taken as the front one. Its leading edge is x plus
        // radius, and a wall one unit wide centred 0.6 further on leaves a gap of 0.1.
        const float front = record.geometry.wheels.back().position.x + record.geometry.wheels.back().radius;
        GroundBox({front + 0.6f, 2.0f}, {1.0f, 4.0f});
        return CarOnFlat(record);
    }
    // The first gas press, let go at once: the car is driving and the too-slow warning is armed.
    void Start(CarController& car) {
        car.GasDown();
        // Letting go is what arms the warning: with gas held from the start, firstTimeSlowText
        // stays true and a stuck car is not warned.
        car.GasUp();
    }
};

TEST_F(CarControllerTest, BeforeTheFirstGasPressNothingMovesBurnsOrEndsTheRun) {
    CarController& car = CarOnFlat(IndexedRecord());
    const float x = car.transform().Position().x;
    const float fuel = car.FuelAmount();
    // Both presses come before gas and must leave no trace; the 5 s is twice the 2.5 s after which
    // a slow car would lose.
    car.TurboDown();
    car.RotateLeftDown();
    Seconds(5.0);
    EXPECT_NEAR(car.transform().Position().x, x, 0.05f);
    EXPECT_FALSE(car.isTurboEnabled);
    EXPECT_EQ(car.torqueDirection, 0);
    EXPECT_FLOAT_EQ(car.FuelAmount(), fuel);
    EXPECT_EQ(calls.startTimer, 0);
    EXPECT_EQ(calls.gameLost, 0);
    EXPECT_EQ(calls.tooSlow, 0);
    // The joint motors stay on until the first gas press, which switches them off so that the
    // wheels can turn freely.
    for (const auto& joint : car.wheelJoints) EXPECT_TRUE(joint->useMotor());
}

TEST_F(CarControllerTest, FirstGasPressStartsTheTimerOnceAndLetsTheWheelsRoll) {
    CarController& car = CarOnFlat(IndexedRecord());
    car.GasDown();
    EXPECT_EQ(calls.startTimer, 1);
    EXPECT_EQ(car.direction, 1);
    for (const auto& joint : car.wheelJoints) EXPECT_FALSE(joint->useMotor());
    car.GasUp();
    car.GasDown();
    EXPECT_EQ(calls.startTimer, 1);
    Seconds(3.0);
    EXPECT_GT(car.transform().Position().x, 5.0f);
    EXPECT_GT(car.power, 0.0f);
}

TEST_F(CarControllerTest, NoInputIsTakenOnceTheRunIsOver) {
    CarController& car = CarOnFlat(IndexedRecord());
    game::RunLink::SetGameLostFlag(true);
    car.GasDown();
    // A refused press does not use up the first start.
    EXPECT_TRUE(car.firstStart);
    EXPECT_EQ(car.direction, 0);
    EXPECT_EQ(calls.startTimer, 0);
}

TEST_F(CarControllerTest, TurboWithoutTurboOnlyWarns) {
    CarController& car = CarOnFlat(IndexedRecord());
    ASSERT_FALSE(car.isEnoughTurbo);
    car.GasDown();
    car.TurboDown();
    EXPECT_EQ(calls.noTurbo, 1);
    EXPECT_FALSE(car.isTurboEnabled);
    EXPECT_FALSE(car.thrusterEffect->isPlaying());
    EXPECT_EQ(car.direction, 1) << "a refused turbo leaves gas held";
}

TEST_F(CarControllerTest, TurboReplacesGasUntilGasIsPressedAgain) {
    Levels({2, 0, 0, 0, 0, 0, 0, 0});
    CarController& car = CarOnFlat(IndexedRecord());
    car.GasDown();
    car.TurboDown();
    EXPECT_TRUE(car.isTurboEnabled);
    EXPECT_TRUE(car.thrusterEffect->isPlaying());
    EXPECT_EQ(car.direction, 0);
    const float turbo = car.TurboAmount();
    Seconds(0.5);
    EXPECT_NEAR(car.TurboAmount(), turbo - 0.5f * car.carData.turboBurnRate, 0.05f);
    car.TurboUp();
    EXPECT_FALSE(car.isTurboEnabled);
    EXPECT_EQ(car.direction, 0);
}

// Fuel runs out while gas is held: gas is released and refused, turbo and rotation still work; once the
// turbo is empty too, the run is lost two seconds later, once.
TEST_F(CarControllerTest, FuelThenTurboExhaustionLosesTheRunTwoSecondsLater) {
    Levels({1, 0, 0, 0, 0, 0, 0, 0});
    game::CarRecord record = IndexedRecord();
    // Every fuel level gets the same amount, so the result does not depend on which level the car
    // has.
    record.data.fuelAmounts.assign(9, 1.0f);  // one second of gas
    CarController& car = CarOnFlat(record);
    car.GasDown();
    Seconds(1.5);
    EXPECT_FALSE(car.isEnoughFuel);
    EXPECT_EQ(car.FuelAmount(), 0.0f);
    EXPECT_EQ(car.direction, 0);
    EXPECT_EQ(calls.noFuel, 1);
    // A press on an empty tank is refused but warns again, so the count goes to 2.
    car.GasDown();
    EXPECT_EQ(car.direction, 0);
    EXPECT_EQ(calls.noFuel, 2);
    car.RotateLeftDown();
    EXPECT_EQ(car.torqueDirection, 1);
    car.RotateUp();

    car.TurboDown();
    ASSERT_TRUE(car.isTurboEnabled);
    double exhaustedAt = -1.0;
    // Steps one at a time to catch the step on which turbo runs out, since the two-second delay is
    // measured from it; the limit keeps a car that never runs out from looping forever.
    for (int i = 0; i < 600 && exhaustedAt < 0.0; ++i) {
        Steps(1);
        if (!car.isEnoughTurbo) exhaustedAt = engine::Time::timeAsDouble();
    }
    ASSERT_GT(exhaustedAt, 0.0);
    EXPECT_EQ(calls.noTurbo, 1);
    EXPECT_FALSE(car.isTurboEnabled);
    EXPECT_TRUE(car.stopUpdate);
    car.RotateLeftDown();
    EXPECT_EQ(car.torqueDirection, 0) << "nothing left to rotate with";
    // 1.9 s and then 2.1 s bracket the delay; the further 5 s show that the loss is not reported
    // again.
    Seconds(1.9);
    EXPECT_EQ(calls.gameLost, 0);
    Seconds(0.2);
    ASSERT_EQ(calls.gameLost, 1);
    EXPECT_NEAR(calls.gameLostAt[0] - exhaustedAt, 2.0, 0.05);
    Seconds(5.0);
    EXPECT_EQ(calls.gameLost, 1);
}

// A car left slow without any input loses the run once, 2.5 s after the warning.
TEST_F(CarControllerTest, TooSlowWithoutInputLosesTheRunOnce) {
    CarController& car = CarOnFlat(IndexedRecord());
    // Has the recorded loss end the run; without it the run goes on, as in the next test.
    calls.gameLostEndsRun = true;
    Start(car);
    Steps(1);
    ASSERT_EQ(calls.tooSlow, 1);
    const double warnedAt = engine::Time::timeAsDouble();
    // 2.4 s and 2.7 s bracket the 2.5 s; ten more seconds would have room for four further checks.
    Seconds(2.4);
    EXPECT_EQ(calls.gameLost, 0);
    Seconds(0.3);
    ASSERT_EQ(calls.gameLost, 1);
    EXPECT_NEAR(calls.gameLostAt[0] - warnedAt, 2.5, 0.05);
    Seconds(10.0);
    EXPECT_EQ(calls.gameLost, 1);
    EXPECT_EQ(calls.tooSlow, 1);
}

TEST_F(CarControllerTest, OneTooSlowCheckCallsGameLostOnlyOnce) {
    CarController& car = CarOnFlat(IndexedRecord());
    Start(car);  // the level leaves the run going (the more-fuel offer)
    // Long enough for one check of 2.5 s to run out, too short for a second begun after it, which
    // would end at about 5 s.
    Seconds(4.0);
    EXPECT_EQ(calls.gameLost, 1);
}

// One input held by a stuck car, with whether it loses the run and how often it is warned.
// NotChecked makes no claim about the warnings.
struct SlowCase {
    const char* name;
    enum Input { Nothing, Gas, Turbo, Rotate } input;
    bool lost;
    enum Warnings { EveryStep, OnePerCheck, NotChecked } warnings;
};

class TooSlowInputTest : public CarControllerTest, public ::testing::WithParamInterface<SlowCase> {};

TEST_P(TooSlowInputTest, InputHeldWhileStuck) {
    const SlowCase& c = GetParam();
    Levels({2, 0, 0, 0, 0, 0, 0, 0});
    CarController& car = StuckCar(IndexedRecord());
    // Arms the warning first; the input under test is pressed only afterwards and then held.
    Start(car);
    if (c.input == SlowCase::Gas) car.GasDown();
    if (c.input == SlowCase::Turbo) car.TurboDown();
    if (c.input == SlowCase::Rotate) car.RotateLeftDown();
    const int steps = 240;
    Steps(steps);
    EXPECT_EQ(calls.gameLost > 0, c.lost);
    if (c.warnings == SlowCase::EveryStep) {
        EXPECT_GE(calls.tooSlow, steps - 2);
    }
    if (c.warnings == SlowCase::OnePerCheck) {
        // One check gives one warning; a second is allowed because a new check may begin within
        // the 240 steps.
        EXPECT_LE(calls.tooSlow, 2);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Stuck, TooSlowInputTest,
    ::testing::Values(SlowCase{"nothing", SlowCase::Nothing, true, SlowCase::OnePerCheck},
                      SlowCase{"gas", SlowCase::Gas, false, SlowCase::EveryStep},
                      SlowCase{"turbo", SlowCase::Turbo, true, SlowCase::OnePerCheck},  // turbo releases gas
                      // Turning on the spot tips the car about; whatever it does, it is not lost.
                      SlowCase{"rotate", SlowCase::Rotate, false, SlowCase::NotChecked}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CarControllerTest, GasHeldFromTheStartWhileStuckNeverWarns) {
    CarController& car = StuckCar(IndexedRecord());
    car.GasDown();
    Seconds(4.0);
    EXPECT_TRUE(car.firstTimeSlowText);
    EXPECT_EQ(calls.tooSlow, 0);
    EXPECT_EQ(calls.gameLost, 0);
}

TEST_F(CarControllerTest, TheTutorialPromptsForGasInsteadOfLosing) {
    state->SetTutorial(true);
    CarController& car = CarOnFlat(IndexedRecord());
    Start(car);
    Seconds(5.0);
    EXPECT_EQ(calls.gameLost, 0);
    // More than 100 in 5 s means the prompt is sent again and again, not once per slow spell;
    // pressing gas then sends the call that takes it down.
    EXPECT_GT(calls.HintCount(true, Hint::Gas), 100);
    car.GasDown();
    Steps(2);
    EXPECT_GT(calls.HintCount(false, Hint::Gas), 0);
}

struct TiltCase {
    float tilt;
    bool climb;
};

class HillAccelerationTest : public CarControllerTest, public ::testing::WithParamInterface<TiltCase> {};

// Power grows at accelerationToHill only while the car stands tilted strictly between 20° and 80°.
TEST_P(HillAccelerationTest, PowerGrowthByTilt) {
    CarController& car = CarOnFlat(IndexedRecord());
    car.GasDown();
    car.transform().SetRotation(GetParam().tilt);
    // Set by hand and followed by a direct FixedUpdate: a full world step could read the ground
    // again and overwrite it.
    car.isGrounded = true;
    car.carDirection = {2.0f, 0.0f, 0.0f};
    // From zero, the power after one step is that step's whole growth, rate × deltaTime.
    car.power = 0.0f;
    car.FixedUpdate();
    const float rate = GetParam().climb ? car.accelerationToHill : car.acceleration;
    EXPECT_FLOAT_EQ(car.power, rate * engine::Time::deltaTime()) << "tilt " << GetParam().tilt;
}

// 340 is 20° downhill, so it takes the plain rate, like the exact limits 20 and 80.
INSTANTIATE_TEST_SUITE_P(Tilts, HillAccelerationTest,
                         ::testing::Values(TiltCase{0.0f, false}, TiltCase{19.9f, false},
                                           TiltCase{20.0f, false}, TiltCase{20.1f, true},
                                           TiltCase{45.0f, true}, TiltCase{79.9f, true},
                                           TiltCase{80.0f, false}, TiltCase{340.0f, false},
                                           TiltCase{-330.0f, true}));  // −330° is a 30° climb

TEST_F(CarControllerTest, AClimbNeverLeavesPowerNegative) {
    game::CarRecord record = IndexedRecord();
    // With a negative rate, one step would take power from 1 to below zero; it has to stop at
    // exactly 0.
    record.data.hillAccelerationCoefs.assign(4, -1000.0f);  // tyres that cannot climb
    CarController& car = CarOnFlat(record);
    car.GasDown();
    car.transform().SetRotation(30.0f);
    car.isGrounded = true;
    car.carDirection = {2.0f, 0.0f, 0.0f};
    car.power = 1.0f;
    car.FixedUpdate();
    EXPECT_EQ(car.power, 0.0f);
}

// With a rotate button held the spin starts from zero in every step, so it stays what one step of
// torque makes; let go, the car keeps the spin of the last step.
TEST_F(CarControllerTest, RotateHeldTurnsAtASteadyRate) {
    // High up and without gravity, so that neither the ground nor a fall disturbs the spin.
    CarController& car = MakeCar(IndexedRecord(), {0, 20});
    world->SetGravity({0, 0});
    Steps(2);
    // Rotation is refused until gas has been pressed once.
    Start(car);
    car.RotateLeftDown();
    Steps(5);
    const float early = car.carBody->angularVelocity();
    Steps(30);
    const float late = car.carBody->angularVelocity();
    EXPECT_GT(early, 10.0f);
    // If torque added up, 35 steps would give about seven times the spin of 5; it stays within 5 %
    // instead.
    EXPECT_NEAR(late, early, 0.05f * early);
    car.RotateUp();
    Steps(1);
    EXPECT_NEAR(car.carBody->angularVelocity(), late, 0.1f * late);
    EXPECT_GT(car.carBody->angularVelocity(), 0.5f * late);

    car.RotateRightDown();
    Steps(5);
    // Turning the other way reaches the same size within five steps, with nothing left of the old
    // spin to cancel.
    EXPECT_NEAR(car.carBody->angularVelocity(), -early, 0.05f * early);
}

TEST_F(CarControllerTest, TheTurboFadesToNothingAtTurboSpeedButStillBurns) {
    Levels({2, 0, 0, 0, 0, 0, 0, 0});
    CarController& car = MakeCar(IndexedRecord(), {0, 20});
    world->SetGravity({0, 0});
    Steps(2);
    car.GasDown();
    car.TurboDown();
    // Gives body and wheels the same speed, so the joints do not pull the body towards slower
    // wheels, then returns the speed ten steps later.
    auto speedAfter = [&](float start) {
        car.carBody->SetVelocity({start, 0});
        for (const auto& w : car.wheelBodies) w->SetVelocity({start, 0});
        Steps(10);
        return car.Speed();
    };
    const float turbo = car.TurboAmount(), fuel = car.FuelAmount();
    EXPECT_NEAR(speedAfter(car.turboSpeed), car.turboSpeed, 0.02f);
    EXPECT_NEAR(speedAfter(car.turboSpeed + 5.0f), car.turboSpeed + 5.0f, 0.02f);
    const float dt = engine::Time::fixedDeltaTime();
    // Two calls of ten steps make 20 steps of burning. Turbo has replaced gas, so fuel falls only
    // at the steady rate.
    EXPECT_NEAR(car.TurboAmount(), turbo - 20 * dt * car.carData.turboBurnRate, 1e-3f);
    EXPECT_NEAR(car.FuelAmount(), fuel - 20 * dt * car.steadyFuelBurnRate, 1e-3f);
    EXPECT_GT(speedAfter(0.5f * car.turboSpeed), 0.5f * car.turboSpeed + 0.1f);
}

TEST_F(CarControllerTest, AfterTheRunEveryStepDampsTheCar) {
    CarController& car = MakeCar(IndexedRecord(), {0, 20});
    world->SetGravity({0, 0});
    Steps(2);
    car.GasDown();
    car.carBody->SetVelocity({10, 0});
    // Comes after GasDown, which would be refused once the run is over.
    game::RunLink::SetGameLostFlag(true);
    car.power = 100.0f;
    car.FixedUpdate();
    // One step keeps 0.965 of the speed, 10 to 9.65, and takes half of acceleration × deltaTime
    // off the power.
    EXPECT_NEAR(car.carBody->velocity().x, 9.65f, 1e-4f);
    EXPECT_FLOAT_EQ(car.power, 100.0f - 0.5f * car.acceleration * engine::Time::deltaTime());
}

TEST_F(CarControllerTest, StopCarReleasesEverythingAndEndsTheGroundChecks) {
    Levels({2, 0, 0, 0, 0, 0, 0, 0});
    CarController& car = CarOnFlat(IndexedRecord());
    car.GasDown();
    car.TurboDown();
    car.RotateLeftDown();
    Steps(3);
    car.StopCar();
    EXPECT_EQ(car.direction, 0);
    EXPECT_EQ(car.torqueDirection, 0);
    EXPECT_FALSE(car.isTurboEnabled);
    EXPECT_FALSE(car.thrusterEffect->isPlaying());
    EXPECT_FALSE(car.checkDistance);
    Steps(2);
    // The ground is no longer read: a stale reading stays.
    car.isGrounded = false;
    // The car still stands on the ground, so a running ground check would set isGrounded back to
    // true here.
    Steps(2);
    EXPECT_FALSE(car.isGrounded);
}

TEST_F(CarControllerTest, CoastingOnTheGroundSlowsTheCarByTheRecordsFactor) {
    CarController& car = CarOnFlat(IndexedRecord());
    car.GasDown();
    Seconds(3.0);
    car.GasUp();
    Steps(1);
    ASSERT_TRUE(car.isGrounded);
    const float before = car.carBody->velocity().x;
    // Called directly, so no physics step comes between the two readings and only the factor
    // shows.
    car.FixedUpdate();
    EXPECT_NEAR(car.carBody->velocity().x, before * car.carData.deccelerationCoef, 1e-4f);
}

struct RefuelCase {
    float fuelLeft;
    float expected;  // of a 20-unit tank
};

class RefuelTest : public CarControllerTest, public ::testing::WithParamInterface<RefuelCase> {};

TEST_P(RefuelTest, AddsAQuarterTankOnTopOfWhatIsLeft) {
    game::CarRecord record = IndexedRecord();
    // A 20-unit tank, one unit burnt per second of gas and no steady burn: holding gas for 20 −
    // fuelLeft seconds leaves fuelLeft, so 15 s leave 5.
    record.data.fuelAmounts.assign(9, 20.0f);
    record.data.fuelBurnRates.assign(7, 1.0f);
    record.data.steadyFuelBurnRate = 0.0f;
    CarController& car = CarOnFlat(record);
    car.GasDown();
    Seconds(20.0f - GetParam().fuelLeft);
    car.GasUp();
    Start(car);
    car.RefilFuel();
    EXPECT_NEAR(car.FuelAmount(), GetParam().expected, 0.05f);
    // Refuelling makes the car wait for a first gas press again.
    EXPECT_TRUE(car.firstStart);
    EXPECT_TRUE(car.isEnoughFuel);
    EXPECT_FALSE(car.stopUpdate);
    EXPECT_FALSE(car.isEnoughTurbo) << "turbo is not given back";
    EXPECT_EQ(calls.continuePlay, 1);
}

// A quarter of 20 is 5, added without a cap: 0 gives 5, 5 gives 10 and 18 gives 23.
INSTANTIATE_TEST_SUITE_P(Tanks, RefuelTest,
                         ::testing::Values(RefuelCase{0.0f, 5.0f}, RefuelCase{5.0f, 10.0f},
                                           RefuelCase{18.0f, 23.0f}));  // more than the tank holds

TEST_F(CarControllerTest, RefuelAfterExhaustionContinuesTheRunFromTheNextGasPress) {
    game::CarRecord record = IndexedRecord();
    record.data.fuelAmounts.assign(9, 0.5f);
    CarController& car = StuckCar(record);
    car.GasDown();
    // Half a second of gas, no turbo, then the two-second delay: the run is lost at about 2.5 s.
    Seconds(3.0);
    ASSERT_EQ(calls.gameLost, 1);
    ASSERT_TRUE(car.stopUpdate);
    car.RefilFuel();
    EXPECT_FALSE(game::RunLink::GameLostFlag());
    EXPECT_FALSE(car.stopUpdate);
    car.GasDown();
    EXPECT_EQ(calls.startTimer, 2) << "the level decides what a second start means";
    EXPECT_EQ(car.direction, 1);
    Seconds(0.3);
    EXPECT_LT(car.FuelAmount(), 0.5f + 0.25f * 0.5f);
}

TEST_F(CarControllerTest, RefuelStopsARunningTooSlowCheck) {
    CarController& car = CarOnFlat(IndexedRecord());
    Start(car);
    // Two seconds in, the check has not reached its 2.5 s; the 3 s waited after refuelling go past
    // that point without a loss.
    Seconds(2.0);
    ASSERT_TRUE(car.isSlowCheckRunning);
    car.RefilFuel();
    Steps(2);
    EXPECT_FALSE(car.isSlowCheckRunning);
    Seconds(3.0);
    EXPECT_EQ(calls.gameLost, 0) << "waiting for gas again";
}

TEST_F(CarControllerTest, TutorialFlightHintsFollowTheTilt) {
    state->SetTutorial(true);
    CarController& car = MakeCar(IndexedRecord(), {0, 50});
    world->SetGravity({0, 0});
    Steps(2);
    Start(car);
    // Clears the recorded hints, sets the tilt and runs one step, so the counts belong to that
    // tilt alone.
    auto hintsAt = [&](float tilt) {
        calls.hints.clear();
        car.transform().SetRotation(tilt);
        car.FixedUpdate();
    };
    hintsAt(230.0f);
    EXPECT_EQ(calls.HintCount(true, Hint::LeftTurn), 1);
    EXPECT_EQ(calls.HintCount(false, Hint::RightTurn), 1);
    hintsAt(100.0f);
    EXPECT_EQ(calls.HintCount(true, Hint::RightTurn), 1);
    EXPECT_EQ(calls.HintCount(false, Hint::LeftTurn), 1);
    hintsAt(200.0f);  // both ranges include 200
    EXPECT_EQ(calls.HintCount(true, Hint::RightTurn), 1);
    EXPECT_EQ(calls.HintCount(true, Hint::LeftTurn), 1);
    hintsAt(10.0f);
    EXPECT_EQ(calls.HintCount(true, Hint::RightTurn) + calls.HintCount(true, Hint::LeftTurn), 0);
}

}  // namespace
}  // namespace vehicle_test
