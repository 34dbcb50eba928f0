// Every car set down at the start of the sections it drives, the way the level controller places it: its
// root (the wheels' bottom line) a hand's width above the start marker. Left alone before the first gas
// press, it must drop onto its wheels and stay there: no bounce worth seeing, no wheel sunk into the
// ground, no roll away from the start, and grounded for the car's own ground check.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/physics/RaycastHit.h"
#include "level/LevelController.h"
#include "vehicle/CarTestSupport.h"

namespace vehicle_test {
namespace {

using game::CarController;

// A wheel sunk deeper than this into the ground, or a root risen this far above where it was set down,
// would show on screen.
constexpr float kSinkTolerance = 0.05f;
constexpr float kBounceTolerance = 0.05f;

struct SetDownCase {
    int car;  // -1: the tutorial car
    std::string section;
};

void PrintTo(const SetDownCase& c, std::ostream* os) { *os << "car " << c.car << " on " << c.section; }

std::vector<SetDownCase> Cases() {
    std::vector<SetDownCase> cases;
    for (int car = 0; car < 8; ++car) {
        for (int section = 1; section <= 3; ++section) {
            cases.push_back({car, "lvl_" + std::to_string(car + 1) + "_" + std::to_string(section)});
        }
        if (car != 0) cases.push_back({car, "lvl_1_1"});  // every car on the first level's start too
    }
    cases.push_back({-1, "lvl_tutorial"});
    cases.push_back({-1, "lvl_1_1"});
    return cases;
}

class CarSetDownTest : public CarSceneTest, public ::testing::WithParamInterface<SetDownCase> {
protected:
    // Gap between a wheel's rim and the ground, measured along the ground's normal (negative: sunk in).
    float RimGap(const CarController& car, size_t wheel) {
        const engine::Vec2 centre = car.wheelBodies[wheel]->position();
        const engine::CircleCollider& shape = *car.wheelShapes[wheel];
        const float radius = shape.radius() * std::abs(shape.transform().LossyScale().x);
        const auto down =
            world->Raycast(centre + engine::Vec2{0, 5}, {0, -1}, 20.0f, CarController::kGroundRayMask);
        if (!down) return 1e9f;
        const engine::Vec2 inward{-down->normal.x, -down->normal.y};
        const auto along =
            world->Raycast(centre - inward * 5.0f, inward, 20.0f, CarController::kGroundRayMask);
        if (!along) return 1e9f;
        return along->distance - 5.0f - radius;
    }
};

TEST_P(CarSetDownTest, SettlesOnItsWheelsWithoutBouncingOrSinking) {
    const SetDownCase& c = GetParam();
    if (c.car < 0) state->SetTutorial(true);
    const game::CarRecord record =
        c.car < 0 ? *game::CarDataReader::Load(game::CarDataReader::kTutorialFileName) : Shipped(c.car);
    const auto [start, finishX] = LaySection(c.section);
    const float setDownY = start.y + game::LevelController::kCarDropHeight;
    CarController& car = MakeCar(record, {start.x, setDownY});

    float highest = setDownY, deepestGap = 1e9f;
    const int steps = static_cast<int>(2.0 / engine::Time::fixedDeltaTime());
    for (int i = 0; i < steps; ++i) {
        Steps(1);
        highest = std::max(highest, car.transform().Position().y);
        for (size_t w = 0; w < car.wheelBodies.size(); ++w) deepestGap = std::min(deepestGap, RimGap(car, w));
    }

    EXPECT_LT(highest - setDownY, kBounceTolerance) << "the car rose after it was set down";
    EXPECT_GT(deepestGap, -kSinkTolerance) << "a wheel sank into the ground";
    for (size_t w = 0; w < car.wheelBodies.size(); ++w) {
        EXPECT_LT(RimGap(car, w), 0.03f) << "wheel " << w << " stands off the ground";
    }
    EXPECT_TRUE(car.isGrounded);
    EXPECT_LT(std::abs(car.carBody->velocity().y), 0.05f) << "still moving after two seconds";
    EXPECT_LT(std::abs(car.carBody->velocity().x), 0.05f) << "the wheel motors hold the car";
    EXPECT_LT(std::abs(car.transform().Position().x - start.x), 0.3f) << "rolled away from the start";
    EXPECT_GT(car.transform().Position().y, start.y - 0.3f);
}

INSTANTIATE_TEST_SUITE_P(CarsAndStarts, CarSetDownTest, ::testing::ValuesIn(Cases()), [](const auto& info) {
    return (info.param.car < 0 ? std::string("tutorialCar") : "car" + std::to_string(info.param.car)) + "_" +
           info.param.section;
});

}  // namespace
}  // namespace vehicle_test
