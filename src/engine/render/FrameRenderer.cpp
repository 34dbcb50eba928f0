/*
 * Hooks drawing into the engine's Draw stage for as long as the object lives. DrawFrame chooses a
 * clear colour, gathers the systems of the loaded scenes into one list, sorts it and draws it
 * between BeginFrame and EndFrame.
 */
#include "engine/render/FrameRenderer.h"

#include <algorithm>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/render/Camera2D.h"
#include "engine/render/Renderer2D.h"

namespace engine {

FrameRenderer::FrameRenderer(Engine& e) : engine(e) {
    hook = engine.AddStageHook(Engine::Stage::Draw, [this] {
        if (enabled) DrawFrame();
    });
}

// The hook's lambda captures this, so it must not outlive the object.
FrameRenderer::~FrameRenderer() { engine.RemoveStageHook(hook); }

void FrameRenderer::DrawFrame() {
    Renderer2D* renderer = engine.GetRenderer();
    if (!renderer) return;
    Color clear = kNoCameraClear;
    if (Camera2D* main = Camera2D::Main()) {
        clear = main->backgroundColor;
    } else {
        // Without an overall main camera, the first loaded scene with its own supplies the colour.
        for (Scene* s : engine.LoadedScenes()) {
            if (Camera2D* c = Camera2D::Main(*s)) {
                clear = c->backgroundColor;
                break;
            }
        }
    }
    renderer->BeginFrame(clear);
    std::vector<SceneSystem*> systems;
    for (Scene* s : engine.LoadedScenes()) {
        for (const auto& system : s->Systems()) systems.push_back(system.get());
    }
    // Stable, so systems of equal DrawOrder keep their gathering order.
    std::stable_sort(systems.begin(), systems.end(), [](const SceneSystem* a, const SceneSystem* b) {
        return a->DrawOrder() < b->DrawOrder();
    });
    for (SceneSystem* system : systems) system->Draw(*renderer);
    renderer->EndFrame();
}

}  // namespace engine
