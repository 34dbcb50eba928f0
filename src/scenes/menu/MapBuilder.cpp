#include "scenes/menu/MapBuilder.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "menu/map/MapController.h"

namespace game {

void MapBuilder::Build(MenuBuildContext& context) {
    // stand-in until the map is built: the controller and an empty root, which raise OnMapInit after four
    // frames.
    engine::SceneObject& root = context.scene->CreateObject("Map", &context.mapCanvas->transform());
    root.AddComponent<engine::RectTransform>().Stretch();
    root.SetActive(false);
    engine::SceneObject& controllerObject = context.scene->CreateObject("MapController");
    MapController& map = controllerObject.AddComponent<MapController>();
    map.map = root;
    map.canvas = context.mapCanvas;
    map.uiCam = context.uiCam;
    context.map = map;
}

}  // namespace game
