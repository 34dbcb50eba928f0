#include "menu/map/MapController.h"

#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UiLine.h"

namespace game {
namespace {

// stand-in until the map is built: the four frames of the build with nothing in them, then the signal.
engine::Routine Build(engine::Ref<MapController> controller) {
    for (int frame = 0; frame < 4; ++frame) co_await engine::Wait::EndOfFrame();
    if (!controller) co_return;
    controller->ShowMap(false);
    MapController::OnMapInit.Invoke();
    MapController::OnMapInit.RemoveAllListeners();
}

}  // namespace

void MapController::Awake() {
    if (!I) I = this;
}

void MapController::OnDestroy() {
    if (I == this) I = nullptr;
}

void MapController::Init() { StartRoutine(Build(engine::Ref<MapController>(this))); }

void MapController::ShowMap(bool show) {
    // stand-in until the map is built: only the map's root shows or hides.
    if (map) map->SetActive(show);
}

// stand-in until the map is built: the operations below do nothing yet.
void MapController::SetMapBeforeAnimation() {}
void MapController::AnimateMap(float) {}
void MapController::ResetMap() {}
void MapController::SetMapCarUIObject(int) {}
void MapController::SetActualCheckpointMarkerPosition(int) {}
void MapController::AnimatePositionMarker(engine::Vec2, float, std::function<void()> onComplete) {
    if (onComplete) onComplete();
}
void MapController::AnimateCurrentPositionGlow(bool) {}
float MapController::GetLineLength(const engine::UiLine& line) { return line.Length(); }

}  // namespace game
