/*
 * Assembles the menu scene as a queue of steps that share one heap-allocated context. The base
 * step fills that context with the scene, camera, canvases, garage layer and controllers. The part
 * builders then read those refs and add their own, so the order of the steps is also the order of
 * their dependencies. Each step that uses the context holds a share of it, and a file-local slot
 * holds another, so the context outlives the build.
 */
#include "scenes/MenuScene.h"

#include <memory>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera2D.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/RectTransform.h"
#include "menu/MenuController.h"
#include "menu/MenuMusicController.h"
#include "menu/MenuTextController.h"
#include "scenes/PersistentRoot.h"
#include "scenes/menu/GarageBuilder.h"
#include "scenes/menu/MapBuilder.h"
#include "scenes/menu/MenuBackdropBuilder.h"
#include "scenes/menu/MenuBuildContext.h"
#include "scenes/menu/MenuButtonsBuilder.h"
#include "scenes/menu/MenuFadersBuilder.h"
#include "scenes/menu/MenuTopBarBuilder.h"
#include "scenes/menu/MenuWindowsBuilder.h"
#include "scenes/menu/TutorialPictureBuilder.h"

namespace game {
namespace {

constexpr float kCameraZ = -10.0f;
// The canvases' width/height matching on 16:9 and wider screens (the controller changes it on
// near-square ones): halfway, as the level's interface.
constexpr float kDefaultMatch = 0.5f;

// A function-local static, so it is empty until first use. It is returned by reference so that
// Build can replace the held context.
std::shared_ptr<MenuBuildContext>& Last() {
    static std::shared_ptr<MenuBuildContext> last;
    return last;
}

// Starts every canvas at the same match value. `scaler` receives a ref to the new scaler and may
// be null when the caller has no use for it.
engine::RectTransform& AddCanvas(engine::Scene& scene, const char* name, int sortingOrder,
                                 engine::Ref<engine::CanvasScaler>* scaler) {
    engine::SceneObject& object = scene.CreateObject(name);
    auto& rect = object.AddComponent<engine::RectTransform>();
    object.AddComponent<engine::Canvas>().sortingOrder = sortingOrder;
    auto& canvasScaler = object.AddComponent<engine::CanvasScaler>();
    canvasScaler.SetMatchWidthOrHeight(kDefaultMatch);
    if (scaler) *scaler = canvasScaler;
    return rect;
}

void BuildBase(engine::Scene& scene, MenuBuildContext& context) {
    context.scene = &scene;
    context.sprites = &engine::SpriteLibrary::Current();

    engine::SceneObject& cameraObject = scene.CreateObject("Main Camera");
    cameraObject.tag = engine::Camera2D::kMainCameraTag;
    cameraObject.transform().SetPosition({0.0f, 0.0f, kCameraZ});
    context.uiCam = cameraObject.AddComponent<engine::Camera2D>();

    context.carCanvas = AddCanvas(scene, "CarCanvas", MenuBuildContext::kCarCanvasOrder, &context.carScaler);
    context.barsCanvas =
        AddCanvas(scene, "TopBottomBarCanvas", MenuBuildContext::kBarsCanvasOrder, &context.barsScaler);
    context.mapCanvas = AddCanvas(scene, "MapCanvas", MenuBuildContext::kMapCanvasOrder, &context.mapScaler);
    context.windowCanvas =
        AddCanvas(scene, "WindowCanvas", MenuBuildContext::kWindowCanvasOrder, &context.windowScaler);
    // No scaler ref is kept here: the controller is handed only the other four.
    context.focusCanvas = AddCanvas(scene, "FocusCanvas", MenuBuildContext::kFocusCanvasOrder, nullptr);

    // Created as the bars canvas's first child, so siblings added later draw over it.
    // GarageBuilder puts the upgrade window and row in here.
    engine::SceneObject& garageLayer = scene.CreateObject("GarageLayer", &context.barsCanvas->transform());
    auto& garageRect = garageLayer.AddComponent<engine::RectTransform>();
    garageRect.Stretch();
    context.garageLayer = garageRect;

    engine::SceneObject& menu = scene.CreateObject("MenuController");
    MenuController& controller = menu.AddComponent<MenuController>();
    controller.carCanvas = context.carScaler;
    controller.topBottomAndBottomBarCanvas = context.barsScaler;
    controller.windowCanvasScaling = context.windowScaler;
    controller.mapCanvasScaling = context.mapScaler;
    controller.carCanvasRT = context.carCanvas;
    // Must be set in this step: GarageBuilder and MapBuilder dereference the controller without a
    // null check.
    context.controller = controller;
    context.texts = menu.AddComponent<MenuTextController>();
    context.music = MenuMusicController::AddTo(scene.CreateObject("MenuMusic"));
    context.focus = scene.CreateObject("FocusNavigator").AddComponent<engine::FocusNavigator>();
}

}  // namespace

void MenuScene::Register() { engine::SceneManager::RegisterBuilder(kSceneName, &MenuScene::Build); }

void MenuScene::Build(engine::SceneBuild& build) {
    auto context = std::make_shared<MenuBuildContext>();
    // Published before any step has run, so during a build LastBuilt() gives a context that is
    // only partly filled.
    Last() = context;
    build.Step([](engine::Scene& scene) { PersistentRoot::Build(scene); });
    build.Step([context](engine::Scene& scene) { BuildBase(scene, *context); });
    build.Step([context](engine::Scene&) { MenuBackdropBuilder::Build(*context); });
    build.Step([context](engine::Scene&) { GarageBuilder::Build(*context); });
    build.Step([context](engine::Scene&) { MenuTopBarBuilder::Build(*context); });
    build.Step([context](engine::Scene&) { MenuButtonsBuilder::Build(*context); });
    // Follows the top bar's step because the map starts below that bar and reads its height from
    // the context. With no bar there, MapBuilder falls back to a fixed 124 units.
    build.Step([context](engine::Scene&) { MapBuilder::Build(*context); });
    build.Step([context](engine::Scene&) { MenuWindowsBuilder::Build(*context); });
    build.Step([context](engine::Scene&) { TutorialPictureBuilder::Build(*context); });
    build.Step([context](engine::Scene&) { MenuFadersBuilder::Build(*context); });
}

// Null until the first Build. The caller gets no ownership: the next Build replaces the held
// context, and the old one is freed once no step holds it, so don't keep the pointer across
// builds.
const MenuBuildContext* MenuScene::LastBuilt() { return Last().get(); }

}  // namespace game
