// The driving model: waiting for the first gas press, fuel and turbo, exhaustion, the too-slow watch,
// climbs, air control and refuelling.
#include <gtest/gtest.h>

#include <cmath>

#include "vehicle/CarTestSupport.h"

namespace vehicle_test {
namespace {

using game::CarController;

class CarControllerTest : public CarSceneTest {};

TEST_F(CarControllerTest, BeforeTheFirstGasPressNothingMovesBurnsOrEndsTheRun) {
    CarController& car = CarOnFlat(IndexedRecord());
    const float x = car.transform().Position().x;
    const float fuel = car.FuelAmount();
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
    for (const auto& joint : car.wheelJoints) EXPECT_TRUE(joint->useMotor());
}

}  // namespace
}  // namespace vehicle_test
