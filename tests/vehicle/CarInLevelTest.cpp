// The car inside a level: the loader hands it to the level controller, which sets it up and places it,
// connects itself to the car's calls, starts its timer at the first gas press, and ends the run when
// the car gives up; from then on the car takes no input and rolls out.
#include <gtest/gtest.h>

#include "level/LevelController.h"
#include "vehicle/CarLoader.h"
#include "vehicle/CarTestSupport.h"

namespace vehicle_test {
namespace {

using game::CarController;
using game::LevelController;

class CarInLevelTest : public CarSceneTest {
protected:
    void SetUp() override {
        CarSceneTest::SetUp();
        // The level controller connects itself and publishes its own run.
        game::RunLink::Reset();
        game::RunLink::ResetHints();
        game::RunLink::Leave(run);
        Ground({{-100, 0}, {400, 0}});
        scene->CreateObject("CarLoader").AddComponent<game::CarLoader>();
        engine::SceneObject& start = scene->CreateObject("Start");
        start.transform().SetPosition({0, 0, 0});  // on the ground, as the level files put it
        engine::SceneObject& object = scene->CreateObject("LevelController");
        object.SetActive(false);  // its references are set before it wakes, as the scene builder does
        level = &object.AddComponent<LevelController>();
        level->startPosition = start;
        object.SetActive(true);
    }
    LevelController* level = nullptr;  // not owning
};

TEST_F(CarInLevelTest, TheLevelDrivesTheCarFromStartToLoss) {
    ASSERT_TRUE(level->carController);
    CarController& car = *level->carController;
    EXPECT_EQ(car.gameObject().name, "Mini");
    EXPECT_NEAR(car.transform().Position().x, 0.0f, 1e-3f) << "placed at the start marker";
    EXPECT_GT(car.MaxFuelAmount(), 0.0f) << "set up from the stored levels";
    Seconds(1.0);
    EXPECT_FALSE(level->TimerRunning());

    car.GasDown();
    EXPECT_TRUE(level->TimerRunning());
    Seconds(5.0);
    car.GasUp();
    const float driven = car.transform().Position().x;
    EXPECT_GT(driven, 10.0f);

    // Let go, the car rolls to a stop and gives up 2.5 s after it became too slow.
    for (int i = 0; i < 60 * 30 && !level->run.gameLost; ++i) Steps(1);
    ASSERT_TRUE(level->run.gameLost);
    EXPECT_EQ(level->run.outcome, game::RunState::Outcome::Lost);
    EXPECT_FALSE(car.checkDistance) << "the level stopped the car";
    EXPECT_NEAR(level->run.distance, car.transform().Position().x, 0.5f);

    car.GasDown();
    EXPECT_EQ(car.direction, 0) << "no input once the run is over";
}

TEST_F(CarInLevelTest, TheWeightUpgradeReachesTheLevelsMassFactor) {
    EXPECT_FLOAT_EQ(level->run.obstacleWeightsCoef, level->carController->carData.weightCoefs[0]);
}

}  // namespace
}  // namespace vehicle_test
