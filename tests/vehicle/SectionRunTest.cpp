// Each level's car driven over the ground of each of its three shipped sections with the upgrades a
// player can have bought by then (the cheap Fuel, Turbo, Engine and Transmission levels first, as the
// economy's progression assumes), the way a player drives: gas held, turbo when a climb slows the car,
// the car tilted to the ground below while it flies. It must reach the finish on its tank. A bare car
// is driven too and must not get there on the first section of the first level, or upgrades would not
// matter. Only the ground is laid: zombies and obstacles are the hazards' business.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "engine/physics/RaycastHit.h"
#include "vehicle/CarTestSupport.h"

namespace vehicle_test {
namespace {

using game::CarController;

struct RunResult {
    bool finished = false;
    float distance = 0.0f;  // metres from the start
    float seconds = 0.0f;
    float fuelLeft = 0.0f;  // share of the tank
    const char* end = "";
};

// Upgrade levels (Turbo, Tire, Armor, Weapon, Fuel, Weight, Engine, Transmission) by the section about
// to be played: what the level's own coins have paid for by then.
const std::vector<int> kBoughtBySection[3] = {
    {1, 0, 0, 0, 3, 0, 1, 1},
    {2, 1, 0, 0, 5, 0, 2, 2},
    {3, 1, 1, 0, 6, 0, 3, 3},
};

class SectionRunTest : public CarSceneTest {
protected:
    // Slope of the ground straight below a point, degrees (counter-clockwise), or 0 over nothing.
    float GroundSlopeBelow(engine::Vec2 at) {
        const auto hit = world->Raycast(at, {0, -1}, 60.0f, CarController::kGroundRayMask);
        if (!hit) return 0.0f;
        return std::atan2(-hit->normal.x, hit->normal.y) * 180.0f / 3.14159265f;
    }

    RunResult Drive(const game::CarRecord& record, const std::string& section,
                    const std::vector<int>& levels) {
        state->SetUpgradeLevels(record.data.carId, levels);
        state->SetCarID(record.data.carId);
        const auto [start, finishX] = LaySection(section);
        CarController& car = MakeCar(record, {start.x, start.y + StandHeight(record) + 0.3f});
        Seconds(1.0);
        car.GasDown();
        RunResult run;
        const float dt = engine::Time::fixedDeltaTime();
        float turboFor = 0.0f;
        for (float t = 0.0f; t < 240.0f; t += dt) {
            const engine::Vec2 at = car.carBody->position();
            if (car.isGrounded) {
                car.RotateUp();
                // A climb that has slowed the car: a short burst of turbo, then gas again.
                const float tilt = car.Tilt();
                const bool climbing = tilt > 10.0f && tilt < 80.0f;
                if (turboFor <= 0.0f && climbing && car.isEnoughTurbo &&
                    car.Speed() < 0.5f * car.MaxSpeed()) {
                    car.TurboDown();
                    turboFor = 1.0f;
                }
            } else {
                float error = car.Tilt() - GroundSlopeBelow(at);
                error = std::remainder(error, 360.0f);
                if (error > 10.0f) {
                    car.RotateRightDown();
                } else if (error < -10.0f) {
                    car.RotateLeftDown();
                } else {
                    car.RotateUp();
                }
            }
            if (turboFor > 0.0f) {
                turboFor -= dt;
                if (turboFor <= 0.0f || !car.isEnoughTurbo) {
                    turboFor = 0.0f;
                    car.TurboUp();
                }
            }
            if (!car.isTurboEnabled && car.direction == 0 && car.isEnoughFuel) car.GasDown();
            Steps(1);
            run.distance = car.carBody->position().x - start.x;
            run.seconds = t;
            if (car.carBody->position().x >= finishX) {
                run.finished = true;
                run.end = "finish";
                break;
            }
            if (calls.gameLost > 0) {
                run.end = car.isEnoughFuel ? "too slow" : "out of fuel";
                break;
            }
        }
        run.fuelLeft = car.FuelAmount() / car.MaxFuelAmount();
        return run;
    }
};

class EverySectionTest : public SectionRunTest, public ::testing::WithParamInterface<int> {};

TEST_P(EverySectionTest, FinishedWithTheUpgradesBoughtSoFar) {
    const int linear = GetParam();
    const int level = linear / 3 + 1, section = linear % 3 + 1;
    const std::string name = "lvl_" + std::to_string(level) + "_" + std::to_string(section);
    const RunResult run = Drive(Shipped(level - 1), name, kBoughtBySection[section - 1]);
    std::printf("%s car%d: %s after %.0f m in %.1f s (%.0f km/h average), %.0f %% of the tank left\n",
                name.c_str(), level - 1, run.end, run.distance, run.seconds,
                run.distance / std::max(run.seconds, 1.0f) * 2.5f, run.fuelLeft * 100.0f);
    EXPECT_TRUE(run.finished) << name << " ended: " << run.end << " at " << run.distance << " m";
}

INSTANTIATE_TEST_SUITE_P(Sections, EverySectionTest, ::testing::Range(0, 24), [](const auto& info) {
    return "lvl_" + std::to_string(info.param / 3 + 1) + "_" + std::to_string(info.param % 3 + 1);
});

TEST_F(SectionRunTest, ABareFirstCarRunsOutOfFuelOnTheFirstSection) {
    const RunResult run = Drive(Shipped(0), "lvl_1_1", {0, 0, 0, 0, 0, 0, 0, 0});
    std::printf("lvl_1_1 bare car0: %s after %.0f m\n", run.end, run.distance);
    EXPECT_FALSE(run.finished);
    EXPECT_GT(run.distance, 100.0f) << "but gets a fair way";
}

TEST_F(SectionRunTest, TheTutorialIsFinishedWithoutUpgrades) {
    state->SetTutorial(true);
    const game::CarRecord tutorialCar = *game::CarDataReader::Load(game::CarDataReader::kTutorialFileName);
    const RunResult run = Drive(tutorialCar, "lvl_tutorial", {0, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_TRUE(run.finished) << run.end << " at " << run.distance << " m";
}

}  // namespace
}  // namespace vehicle_test
