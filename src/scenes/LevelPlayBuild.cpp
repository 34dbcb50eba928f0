#include "scenes/LevelPlayBuild.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "level/LevelController.h"
#include "level/LevelMusicController.h"
#include "level/LevelTextController.h"
#include "level/ui/LevelHud.h"
#include "level/ui/LevelUIController.h"
#include "level/ui/PauseMenuBuilder.h"
#include "level/ui/ResultScreenBuilder.h"
#include "run/LevelData.h"
#include "scenes/LevelScene.h"
#include "tutorial/TurboTutorialWindowBuilder.h"
#include "tutorial/TutorialHints.h"
#include "tutorial/TutorialHintsBuilder.h"
#include "vehicle/CarLoader.h"

namespace game {

void LevelPlayBuild::Register() { LevelScene::AddBuildStep(kStepId, &LevelPlayBuild::Build); }

void LevelPlayBuild::Build(engine::Scene& scene, LevelSceneParts& parts) {
    // The car loader wakes before the controller, which asks it for the run's car.
    scene.CreateObject("CarLoader").AddComponent<CarLoader>();
    LevelMusicController& audio =
        LevelMusicController::AddTo(scene.CreateObject("LevelMusicController"), parts.levelData->look.name);
    LevelHudParts hud = LevelHud::Build(scene);
    BuildWindows(*hud.ui, parts.levelTextController.Get());

    engine::SceneObject& object = scene.CreateObject("LevelController");
    // Asleep until its references are set, in case the scene is already running.
    object.SetActive(false);
    auto& controller = object.AddComponent<LevelController>();
    controller.camerafollow = parts.cameraFollow;
    controller.levelUIController = hud.ui;
    controller.levelMusicController = engine::Ref<LevelMusicController>(audio);
    controller.parallax = parts.parallax;
    controller.levelTextController = parts.levelTextController;
    controller.startPosition = parts.startPosition;
    controller.finishPosition = parts.finishPosition;
    controller.levelData = parts.levelData;
    controller.snowEmitters = parts.snowEmitters;
    controller.MoreFuelwindow = hud.moreFuelWindow;
    object.SetActive(true);
}

void LevelPlayBuild::BuildWindows(LevelUIController& ui, LevelTextController* texts) {
    // In drawing order: the hints, the turbo window, the pause window, the result screen on top.
    if (engine::Ref<TutorialHints> hints = TutorialHintsBuilder::Build(ui, texts))
        hints->ConnectToInterface();
    TurboTutorialWindowBuilder::Build(ui, texts);
    ui.pauseMenu = PauseMenuBuilder::Build(ui, texts);
    ui.resultScreen = ResultScreenBuilder::Build(ui, texts).screen;
}

}  // namespace game
