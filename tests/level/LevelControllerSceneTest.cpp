// A whole level scene with the level play step: the scene builder's level, the car from its loader,
// the HUD and the level audio around the level controller. Gas held through the HUD's button drives the
// car forward, the timer counts and the bar fills; the car carried to the finish line wins the section.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "level/LevelController.h"
#include "level/LevelTestSupport.h"
#include "level/ui/LevelHud.h"
#include "level/ui/LevelUIController.h"
#include "scenes/LevelPlayBuild.h"
#include "scenes/LevelScene.h"
#include "startup/GameController.h"
#include "state/GameDataManager.h"
#include "vehicle/CarController.h"

namespace {

using game::LevelController;

class LevelControllerSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine = std::make_unique<engine::Engine>();
        engine::SceneManager::SetBuildList(game::LevelScene::SceneNames());
        game::LevelScene::Register();
        game::LevelPlayBuild::Register();
        game::GameController::isLevelUp = false;
    }
    void TearDown() override {
        engine.reset();
        game::LevelScene::RemoveBuildStep(game::LevelPlayBuild::kStepId);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->Frame(1.0 / 60.0);
    }
    engine::Button* GasButton(engine::Scene& scene) {
        engine::SceneObject* object = scene.Find("GasButton");
        return object ? object->GetComponent<engine::Button>() : nullptr;
    }

    level_test::TutorialFlag flag{false};
    std::unique_ptr<engine::Engine> engine;
};

TEST_F(LevelControllerSceneTest, ARunThroughTheFirstSection) {
    engine::Scene& scene = engine->LoadNow("lvl_1_1");
    LevelController* controller = LevelController::I.Get();
    ASSERT_NE(controller, nullptr);
    ASSERT_NE(controller->carController.Get(), nullptr) << "the car comes from the scene's loader";
    game::CarController& car = *controller->carController;
    const engine::Vec3 start = controller->startPosition->transform().Position();
    const float startX = start.x;
    EXPECT_NEAR(controller->CarPositionX(), startX, 1.0f);
    EXPECT_NEAR(car.transform().Position().y, start.y + LevelController::kCarDropHeight, 1e-4f)
        << "set down just above the start marker";
    ASSERT_NE(controller->levelUIController.Get(), nullptr);
    game::LevelUIController& ui = *controller->levelUIController;
    EXPECT_TRUE(ui.UpdateEnabled());
    Frames(60);  // settled on its wheels
    EXPECT_GT(ui.sectionLength, 0.0f);
    const float startFill = ui.distanceBar->fillAmount();

    engine::Button* gas = GasButton(scene);
    ASSERT_NE(gas, nullptr);
    gas->ActionDown();
    Frames(5 * 60);
    EXPECT_TRUE(controller->TimerRunning());
    EXPECT_GE(controller->run.time, 4.0f);
    EXPECT_GT(controller->CarPositionX(), startX + 5.0f) << "gas through the HUD drives the car";
    EXPECT_GT(ui.distanceBar->fillAmount(), startFill);
    EXPECT_LT(car.FuelAmount(), car.MaxFuelAmount());

    // Carried to just before the finish line, rolling on, the car's body reaches it.
    gas->ActionUp();
    const engine::Vec3 finish = controller->finishPosition->transform().Position();
    car.transform().SetPosition({finish.x - 3.0f, finish.y + 1.5f, 0.0f});
    if (car.carBody) car.carBody->SetVelocity({15.0f, 0.0f});
    for (int i = 0; i < 240 && controller->run.outcome == game::RunState::Outcome::Unfinished; ++i) Frames(1);
    EXPECT_EQ(controller->run.outcome, game::RunState::Outcome::Won);
    EXPECT_TRUE(LevelController::I->run.gameLost);
    EXPECT_FLOAT_EQ(LevelController::I->run.distance, std::abs(finish.x - startX));
    EXPECT_EQ(game::GameDataManager::I->SectionID(), 2);
    EXPECT_TRUE(game::GameController::isLevelUp);
}

}  // namespace
