// The engine and turbo loops: fades in and out, a fade-in that cancels a running fade-out, the sound
// switch, the turbo's early full volume, and the engine's pitch following the car's speed.
#include <gtest/gtest.h>

#include "vehicle/CarTestSupport.h"

namespace vehicle_test {
namespace {

using game::CarController;

// Starts, stops and steps the car, then reads the volume, pitch and playing state of its two
// sounds. CarSceneTest switches sound on before each test, so a test that needs the tutorial,
// silence or turbo sets that up before it builds the car. Fades are checked by time windows, with
// one reading while the fade must still be running and one after it must have ended. The pitch
// tests set the body's speed by hand instead of driving.
class CarSoundTest : public CarSceneTest {};

TEST_F(CarSoundTest, TheEngineFadesInAtStartUpOutsideTheTutorial) {
    CarController& car = MakeCar(IndexedRecord(), {0, 5});
    Steps(1);
    ASSERT_TRUE(car.engineSound->isPlaying());
    Seconds(0.3);
    EXPECT_GT(car.engineSound->volume(), 0.05f);
    EXPECT_LT(car.engineSound->volume(), car.engineVolume);
    Seconds(0.4);
    EXPECT_FLOAT_EQ(car.engineSound->volume(), car.engineVolume);
    EXPECT_TRUE(car.engineSound->loop());
}

TEST_F(CarSoundTest, TheTutorialStartsWithoutTheEngine) {
    state->SetTutorial(true);
    CarController& car = MakeCar(IndexedRecord(), {0, 5});
    Seconds(1.0);
    EXPECT_FALSE(car.engineSound->isPlaying());
}

TEST_F(CarSoundTest, StopFadesOutThenStopsTheLoop) {
    CarController& car = MakeCar(IndexedRecord(), {0, 5});
    Seconds(1.0);
    car.StopEngineSound();
    Seconds(0.3);
    EXPECT_TRUE(car.engineSound->isPlaying());
    Seconds(0.4);
    EXPECT_FALSE(car.engineSound->isPlaying());
    EXPECT_EQ(car.engineSound->volume(), 0.0f);
}

// Pause and continue in quick turn: the fade-in replaces the fade-out, whose end must not stop the loop.
TEST_F(CarSoundTest, PlayDuringAFadeOutKeepsTheLoopGoing) {
    CarController& car = MakeCar(IndexedRecord(), {0, 5});
    Seconds(1.0);
    car.StopEngineSound();
    Seconds(0.3);
    car.PlayEngineSound();
    // By now 1.3 s have passed since the stop, well beyond the 0.7 s in which the test above sees
    // a fade-out end, so a leftover end would already have silenced the loop.
    Seconds(1.0);
    EXPECT_TRUE(car.engineSound->isPlaying());
    EXPECT_FLOAT_EQ(car.engineSound->volume(), car.engineVolume);
}

TEST_F(CarSoundTest, WithSoundOffTheCarIsSilent) {
    game::SoundManager::EnableSound(false);
    // Index 0 is the Turbo level. The record's turbo amounts are 0 at index 0 and 4 at index 2.
    // The levels go in first because MakeCar sets the car up from them.
    state->SetUpgradeLevels(0, std::vector<int>{2, 0, 0, 0, 0, 0, 0, 0});
    CarController& car = CarOnFlat(IndexedRecord());
    car.GasDown();
    car.TurboDown();
    Seconds(0.5);
    EXPECT_FALSE(car.engineSound->isPlaying());
    EXPECT_FALSE(car.turboSound->isPlaying());
    EXPECT_TRUE(car.isTurboEnabled) << "the turbo itself still works";
}

TEST_F(CarSoundTest, TheTurboLoopReachesFullVolumeEarlyAndNeverGoesBeyond) {
    state->SetUpgradeLevels(0, std::vector<int>{2, 0, 0, 0, 0, 0, 0, 0});
    CarController& car = CarOnFlat(IndexedRecord());
    car.GasDown();
    car.TurboDown();
    ASSERT_TRUE(car.turboSound->isPlaying());
    float loudest = 0.0f;
    float fullAt = -1.0f;
    for (int i = 1; i <= 40; ++i) {
        Steps(1);
        loudest = std::max(loudest, car.turboSound->volume());
        if (fullAt < 0.0f && car.turboSound->volume() >= 1.0f) fullAt = static_cast<float>(i) / 60.0f;
    }
    EXPECT_LE(loudest, 1.0f);
    // With the line below, this accepts a first full step from 4 (0.067 s) to 23 (0.383 s). It
    // fails if the volume jumps to full at once, and also if it never gets there, as fullAt is
    // then still -1.
    EXPECT_GT(fullAt, 0.05f);
    EXPECT_LT(fullAt, 0.4f) << "well before the 0.5 s fade ends";
    car.TurboUp();
    Seconds(0.6);
    EXPECT_FALSE(car.turboSound->isPlaying());
    EXPECT_EQ(car.turboSound->volume(), 0.0f);
}

TEST_F(CarSoundTest, StopCarFadesBothLoopsOut) {
    state->SetUpgradeLevels(0, std::vector<int>{2, 0, 0, 0, 0, 0, 0, 0});
    CarController& car = CarOnFlat(IndexedRecord());
    car.GasDown();
    car.TurboDown();
    Seconds(0.6);
    car.StopCar();
    Seconds(0.8);
    EXPECT_FALSE(car.engineSound->isPlaying());
    EXPECT_FALSE(car.turboSound->isPlaying());
}

struct PitchCase {
    float share;  // of MaxSpeed, signed along x
    float pitch;
};

class EnginePitchTest : public CarSoundTest, public ::testing::WithParamInterface<PitchCase> {};

TEST_P(EnginePitchTest, FollowsTheSpeedAlongX) {
    CarController& car = MakeCar(IndexedRecord(), {0, 20});
    world->SetGravity({0, 0});
    Steps(2);
    car.carBody->SetVelocity({GetParam().share * car.MaxSpeed(), 0});
    // Called directly after the velocity is set, so no physics step can change the speed first.
    car.FixedUpdate();
    EXPECT_NEAR(car.engineSound->pitch(), GetParam().pitch, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Speeds, EnginePitchTest,
                         ::testing::Values(PitchCase{0.0f, 0.8f}, PitchCase{0.5f, 0.95f},
                                           PitchCase{0.99f, 1.097f}, PitchCase{-0.5f, 0.65f}));

TEST_F(CarSoundTest, AtTopSpeedThePitchHolds) {
    CarController& car = MakeCar(IndexedRecord(), {0, 20});
    world->SetGravity({0, 0});
    Steps(2);
    car.carBody->SetVelocity({0.5f * car.MaxSpeed(), 0});
    car.FixedUpdate();
    car.carBody->SetVelocity({1.5f * car.MaxSpeed(), 0});
    // Following the speed would give 0.8 + 0.3 × 1.5 = 1.25. The pitch must instead keep the 0.95
    // set by the first FixedUpdate.
    car.FixedUpdate();
    EXPECT_NEAR(car.engineSound->pitch(), 0.95f, 1e-4f);
}

}  // namespace
}  // namespace vehicle_test
