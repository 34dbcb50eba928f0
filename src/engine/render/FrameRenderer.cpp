/*
 * Draws a frame from a Draw stage hook held for the object's lifetime. The clear colour is settled
 * first because beginning the frame needs it. The viewport is then narrowed if letterboxed, and
 * the loaded scenes' systems draw in one merged order.
 */
#include "engine/render/FrameRenderer.h"

#include <algorithm>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/render/Camera2D.h"
#include "engine/render/Renderer2D.h"
#include "engine/ui/ScreenSize.h"

namespace engine {

namespace {

// The background colour over the whole band: the clear of the frame covers the bars too.
void FillScreen(Renderer2D& renderer, Vec2 size, Color colour) {
    // Corners start at zero because positions count from the viewport's top-left, not the
    // output's.
    const Vertex2D corners[4] = {{{0.0f, 0.0f}, colour, {}},
                                 {{size.x, 0.0f}, colour, {}},
                                 {{size.x, size.y}, colour, {}},
                                 {{0.0f, size.y}, colour, {}}};
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    renderer.DrawTriangles(0, corners, indices);
}

}  // namespace

FrameRenderer::FrameRenderer(Engine& e) : engine(e) {
    // `enabled` is read at each run of the hook; a direct DrawFrame call ignores it.
    hook = engine.AddStageHook(Engine::Stage::Draw, [this] {
        if (enabled) DrawFrame();
    });
}

// The hook captured `this`, so it must not outlive the object.
FrameRenderer::~FrameRenderer() { engine.RemoveStageHook(hook); }

void FrameRenderer::DrawFrame() {
    Renderer2D* renderer = engine.GetRenderer();
    if (!renderer) return;
    Color clear = kNoCameraClear;
    if (Camera2D* main = Camera2D::Main()) {
        clear = main->backgroundColor;
    } else {
        // With no main camera, the first loaded scene that has one decides.
        for (Scene* s : engine.LoadedScenes()) {
            if (Camera2D* c = Camera2D::Main(*s)) {
                clear = c->backgroundColor;
                break;
            }
        }
    }
    // A narrow output is drawn in its landscape band, with black bars above and below it.
    const ScreenSize& screen = engine.Module<ScreenSize>();
    if (screen.Letterboxed()) {
        renderer->BeginFrame(kBarColour);
        const Vec2 origin = screen.Origin();
        // Must follow BeginFrame, which resets the viewport to the whole output.
        renderer->SetViewport(static_cast<int>(origin.x), static_cast<int>(origin.y), screen.Width(),
                              screen.Height());
        FillScreen(*renderer, screen.Size(), clear);
    } else {
        renderer->BeginFrame(clear);
    }
    std::vector<SceneSystem*> systems;
    for (Scene* s : engine.LoadedScenes()) {
        for (const auto& system : s->Systems()) systems.push_back(system.get());
    }
    // Stable, so ties keep scene order, then system order: orders 0, 5, 0 draw first, third,
    // second.
    std::stable_sort(systems.begin(), systems.end(), [](const SceneSystem* a, const SceneSystem* b) {
        return a->DrawOrder() < b->DrawOrder();
    });
    for (SceneSystem* system : systems) system->Draw(*renderer);
    renderer->EndFrame();
}

}  // namespace engine
