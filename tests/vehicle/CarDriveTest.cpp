// Every shipped car driven the way a player drives it over a small test course: a flat run, a 25° hill,
// a kicker with a gap, a landing slope and flat again. Gas is held all the way, the turbo is fired on
// the hill and the car is tilted level in the air. Each car must reach its top speed, climb the hill,
// clear the gap, land on its wheels and turn in the air when told to. The figures are printed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "vehicle/CarTestSupport.h"

namespace vehicle_test {
namespace {

using game::CarController;
using Upgrade = game::GameDataManager::CarUpgrade;

// The course, metres. The hill rises at 25° from x = 80 to 12 m up; the kicker ends at x = 150 and the
// landing starts at x = 162, 2 m below the kicker's lip, sloping down to the last flat.
constexpr float kHillFoot = 80.0f;
constexpr float kHillHeight = 12.0f;
const float kHillTop = kHillFoot + kHillHeight / std::tan(25.0f * 3.14159265f / 180.0f);
constexpr float kKickerEnd = 150.0f;
constexpr float kLandingStart = 162.0f;
constexpr float kCourseEnd = 260.0f;

struct Figures {
    float topSpeed = 0.0f;         // units/s on the first flat
    float timeToTopSpeed = -1.0f;  // s from the first gas press to 95 % of MaxSpeed
    float fuelPer100m = 0.0f;      // on the first flat, at full gas
    float climbTime = -1.0f;       // s from the hill's foot to its top
    float airTime = 0.0f;          // s of the longest flight
    float airTurn = 0.0f;          // degrees turned in 0.5 s of rotate-left in the air
    bool landedUpright = false;
    bool finished = false;  // reached the end of the course
    float finishTime = 0.0f;
};

struct DriveCase {
    const char* file;
    int stepsPerSecond;  // 60, or 30 on phones with little memory
};

class CarDriveTest : public CarSceneTest, public ::testing::WithParamInterface<DriveCase> {
protected:
    void Course() {
        const float up = kHillFoot + (kHillTop - kHillFoot);
        Ground({{-50, 0},
                {kHillFoot, 0},
                {up, kHillHeight},
                {up + 20, kHillHeight},
                {kKickerEnd - 8, kHillHeight},
                {kKickerEnd, kHillHeight + 2.0f},
                {kKickerEnd, kHillHeight - 6.0f}});
        Ground({{kLandingStart, kHillHeight - 6.0f},
                {kLandingStart, kHillHeight},
                {kLandingStart + 25, kHillHeight - 8.0f},
                {kCourseEnd + 100, kHillHeight - 8.0f}});
    }

    // Keeps the car's nose parallel to the ground ahead while airborne, as a player does.
    void TiltLevel(CarController& car, float wantedTilt) {
        float error = car.Tilt() - wantedTilt;
        if (error > 180.0f) error -= 360.0f;
        if (error < -180.0f) error += 360.0f;
        if (error > 8.0f) {
            car.RotateRightDown();
        } else if (error < -8.0f) {
            car.RotateLeftDown();
        } else {
            car.RotateUp();
        }
    }

    Figures Drive(game::CarRecord record, bool allUpgrades) {
        const int id = record.data.carId;
        std::vector<int> levels(8, 0);
        levels[static_cast<int>(Upgrade::Fuel)] = 8;  // the course is about the drive, not the tank
        if (allUpgrades) levels = {8, 3, 3, 3, 8, 3, 6, 6};
        state->SetUpgradeLevels(id, levels);
        state->SetCarID(id);
        Course();
        CarController& car = MakeCar(record, {0, StandHeight(record)});
        Seconds(1.0);
        Figures f;
        car.GasDown();
        const float dt = engine::Time::fixedDeltaTime();
        float t = 0.0f, hillStart = -1.0f, flightStart = -1.0f, fuelAt20 = -1.0f;
        bool turboFired = false, turnMeasured = false;
        float turnFrom = 0.0f, turnStart = -1.0f;
        while (t < 60.0f) {
            Steps(1);
            t += dt;
            const float x = car.transform().Position().x;
            const float speed = car.Speed();
            if (x < kHillFoot - 10.0f) {
                f.topSpeed = std::max(f.topSpeed, speed);
                if (f.timeToTopSpeed < 0.0f && speed >= 0.95f * car.MaxSpeed()) f.timeToTopSpeed = t;
                if (fuelAt20 < 0.0f && x >= 20.0f) fuelAt20 = car.FuelAmount();
                if (x >= 20.0f) f.fuelPer100m = (fuelAt20 - car.FuelAmount()) / (x - 20.0f) * 100.0f;
            }
            if (hillStart < 0.0f && x >= kHillFoot) hillStart = t;
            if (f.climbTime < 0.0f && x >= kHillTop) f.climbTime = t - hillStart;
            // Turbo on the climb, for as long as it lasts.
            if (!turboFired && x >= kHillFoot + 5.0f && car.isEnoughTurbo) {
                car.TurboDown();
                turboFired = true;
            }
            if (turboFired && car.isTurboEnabled && x >= kHillTop) {
                car.TurboUp();
                car.GasDown();
            }
            if (turboFired && !car.isTurboEnabled && car.direction == 0 && car.isEnoughFuel) car.GasDown();
            // Air: measure a turn right after take-off, then fly level.
            if (!car.isGrounded && x > kKickerEnd - 2.0f && x < kLandingStart + 30.0f) {
                if (flightStart < 0.0f) flightStart = t;
                if (!turnMeasured) {
                    if (turnStart < 0.0f) {
                        turnStart = t;
                        turnFrom = car.transform().Rotation();
                        car.RotateLeftDown();
                    } else if (t - turnStart >= 0.5f) {
                        f.airTurn = car.transform().Rotation() - turnFrom;
                        turnMeasured = true;
                        car.RotateUp();
                    }
                } else {
                    TiltLevel(car, 340.0f);  // the landing slope falls at about 18°
                }
            } else if (flightStart >= 0.0f) {
                f.airTime = std::max(f.airTime, t - flightStart);
                flightStart = -1.0f;
                car.RotateUp();
                const float tilt = car.Tilt();
                if (x > kLandingStart) f.landedUpright = tilt < 60.0f || tilt > 300.0f;
            }
            if (x >= kCourseEnd) {
                f.finished = true;
                f.finishTime = t;
                break;
            }
        }
        return f;
    }
};

TEST_P(CarDriveTest, ClimbsJumpsLandsAndTurnsInTheAir) {
    const std::string file = GetParam().file;
    engine::Time::SetFixedDeltaTime(1.0f / static_cast<float>(GetParam().stepsPerSecond));
    game::CarRecord record = *game::CarDataReader::Load("records/cars/" + file + ".json");
    Figures f = Drive(record, false);
    std::printf(
        "%-9s %d Hz  top %.1f u/s (%.1f s)  fuel %.2f /100 m  climb %.1f s  air %.2f s  air turn %.0f deg  "
        "course %.1f s\n",
        file.c_str(), GetParam().stepsPerSecond, f.topSpeed, f.timeToTopSpeed, f.fuelPer100m, f.climbTime,
        f.airTime, f.airTurn, f.finishTime);
    const float maxSpeed = record.data.maxSpeeds[0];
    EXPECT_GE(f.topSpeed, 0.95f * maxSpeed);
    EXPECT_LT(f.topSpeed, 1.15f * maxSpeed) << "gas pushes no further than the top speed";
    EXPECT_GT(f.timeToTopSpeed, 1.5f) << "the car takes a moment to wind up";
    EXPECT_LT(f.timeToTopSpeed, 9.0f);
    EXPECT_GT(f.climbTime, 0.0f) << "climbs the 25° hill";
    EXPECT_LT(f.climbTime, 8.0f);
    EXPECT_GT(f.airTime, 0.4f) << "flies off the kicker";
    EXPECT_TRUE(f.landedUpright);
    EXPECT_GT(f.airTurn, 30.0f) << "turns counter-clockwise in the air";
    EXPECT_TRUE(f.finished);
}

INSTANTIATE_TEST_SUITE_P(
    ShippedCars, CarDriveTest,
    ::testing::Values(DriveCase{"car0", 60}, DriveCase{"car1", 60}, DriveCase{"car2", 60},
                      DriveCase{"car3", 60}, DriveCase{"car4", 60}, DriveCase{"car5", 60},
                      DriveCase{"car6", 60}, DriveCase{"car7", 60}, DriveCase{"tutorial", 60},
                      DriveCase{"car0", 30}, DriveCase{"car4", 30}, DriveCase{"car7", 30}),
    [](const auto& info) {
        return std::string(info.param.file) + "_" + std::to_string(info.param.stepsPerSecond);
    });

}  // namespace
}  // namespace vehicle_test
