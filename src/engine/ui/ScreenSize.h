#pragma once
// ScreenSize: the screen the canvases fill, the camera shows and the pointers move on, in pixels. The
// output is the window's (told by the program or by window events), else the engine's renderer's, else
// the reference 1920 × 1080. The screen is a landscape band of that output: an output narrower than 4:3
// (a portrait or very narrow window) keeps its width and gets the height of 4:3, centred, with bars above
// and below, so no window of the interface is cut off and the dashboard never crowds the buttons. Drawing
// goes through the band (the frame renderer sets it as the viewport) and pointers are taken into it.
#include "engine/core/Engine.h"
#include "engine/core/Math.h"

namespace engine {

class ScreenSize : public EngineModule {
public:
    static constexpr int kDefaultWidth = 1920;
    static constexpr int kDefaultHeight = 1080;
    // The narrowest screen the game lays out for (width / height).
    static constexpr float kMinAspect = 4.0f / 3.0f;

    explicit ScreenSize(Engine& engine) : owner(engine) {}

    // The band.
    int Width() const;
    int Height() const;
    Vec2 Size() const { return {static_cast<float>(Width()), static_cast<float>(Height())}; }
    // The whole output and where the band's top-left corner lies in it.
    int OutputWidth() const;
    int OutputHeight() const;
    Vec2 Origin() const;
    // True when the band leaves bars on the output.
    bool Letterboxed() const { return Height() != OutputHeight(); }
    // Output pixels (window events, touches) to screen pixels, and back.
    Vec2 FromOutput(Vec2 output) const { return output - Origin(); }
    Vec2 ToOutput(Vec2 screen) const { return screen + Origin(); }

    // The output's size.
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
