#pragma once
// FrameRenderer: the engine module that draws a frame in the Draw stage: it begins the renderer's
// frame with the main camera's background colour, lets every loaded scene's systems draw in
// DrawOrder (the world at 0, the canvas above), and ends the frame. A narrow output is drawn in the
// screen's landscape band (ScreenSize), with black bars beside it. Made on first use by a camera or
// renderer; a program makes it with `engine.Module<FrameRenderer>()` after Engine::SetRenderer.
#include "engine/core/Engine.h"
#include "engine/core/Math.h"

namespace engine {

class FrameRenderer : public EngineModule {
public:
    static constexpr Color kNoCameraClear{0.0f, 0.0f, 0.0f, 1.0f};
    // The bars beside the band of a narrow output (ScreenSize).
    static constexpr Color kBarColour{0.0f, 0.0f, 0.0f, 1.0f};

    explicit FrameRenderer(Engine& engine);
    ~FrameRenderer() override;
    FrameRenderer(const FrameRenderer&) = delete;
    FrameRenderer& operator=(const FrameRenderer&) = delete;

    // Draws one frame into the engine's renderer now (nothing without a renderer).
    void DrawFrame();
    // Off: the Draw stage draws nothing (a headless run that never looks).
    bool enabled = true;

private:
    Engine& engine;
    int hook = 0;
};

}  // namespace engine
