#pragma once
// ScreenSize: the size in pixels of the screen the canvases fill and the pointers move on. An
// explicit size (the window's, told by the program or by window events) wins; otherwise the
// engine's renderer's output size; otherwise the reference 1920 × 1080.
#include "engine/core/Engine.h"
#include "engine/core/Math.h"

namespace engine {

class ScreenSize : public EngineModule {
public:
    static constexpr int kDefaultWidth = 1920;
    static constexpr int kDefaultHeight = 1080;

    explicit ScreenSize(Engine& engine) : owner(engine) {}

    int Width() const;
    int Height() const;
    Vec2 Size() const { return {static_cast<float>(Width()), static_cast<float>(Height())}; }
    void Set(int width, int height);
    // Back to following the renderer.
    void Clear() { explicitSize = false; }

    // The current engine's screen size (the default size when there is no engine).
    static Vec2 Current();

private:
    Engine& owner;
    bool explicitSize = false;
    int width = kDefaultWidth;
    int height = kDefaultHeight;
};

}  // namespace engine
