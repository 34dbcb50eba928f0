/*
 * Draw raises the CanvasGroup of each registered canvas that has one to alpha 1, runs the base
 * draw, then sets it to 0, whatever its alpha was before.
 */
#include "engine/platform/DesktopAdCanvasSystem.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

DesktopAdCanvasSystem& DesktopAdCanvasSystem::Of(Scene& scene) {
    if (auto* existing = scene.GetSystem<DesktopAdCanvasSystem>()) return *existing;
    return scene.AddSystem<DesktopAdCanvasSystem>(scene);
}

void DesktopAdCanvasSystem::Draw(Renderer2D& renderer) {
    // The list still holds the previous draw's pointers.
    groups.clear();
    for (Canvas* canvas : Canvases()) {
        if (auto* group = canvas->gameObject().GetComponent<CanvasGroup>()) groups.push_back(group);
    }
    for (CanvasGroup* group : groups) group->SetAlpha(1.0f);
    CanvasSystem::Draw(renderer);
    for (CanvasGroup* group : groups) group->SetAlpha(0.0f);
}

}  // namespace engine
