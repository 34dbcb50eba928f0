#pragma once
// Camera2D: the orthographic side-view camera. Its object's transform gives position and rotation;
// `orthographicSize` is half the view's height in world units, the renderer's pixel size the aspect.
// The scene's main camera (tag "MainCamera", else the first enabled camera) is what the world is
// drawn and tested for visibility through.
#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/render/Affine2D.h"
#include "engine/render/Rect.h"

namespace engine {

class Scene;

class Camera2D : public Behaviour {
public:
    static constexpr const char* kMainCameraTag = "MainCamera";
    // Screen assumed when the engine has no renderer (tests, headless runs without drawing).
    static constexpr int kDefaultScreenWidth = 1920;
    static constexpr int kDefaultScreenHeight = 1080;

    float orthographicSize = 5.0f;  // half the view height, world units
    Color backgroundColor = Color::FromHex(0x202830);

    // Screen size in pixels: the override when one is set, else the engine's screen (ScreenSize: the band
    // of the renderer's output the game draws in), else 1920 × 1080.
    static Vec2 ScreenSize();
    // The screen the game's view is laid out for, whatever the renderer's size: a replay keeps the
    // aspect its run was recorded with, since what the camera sees wakes zombies. None: the renderer's.
    static void SetScreenSizeOverride(std::optional<Vec2> size) { screenOverride = size; }
    float Aspect() const;  // width / height of the screen
    // View width and height in world units: (aspect × 2 × size, 2 × size).
    Vec2 ViewSize() const;
    // The world area the camera sees (the bounding box of the view when the camera is rotated).
    Rect ViewRect() const;
    // World units to screen pixels (origin top-left, y down) for a screen of `screen` pixels.
    Affine2D WorldToScreenMatrix(Vec2 screen) const;
    Affine2D WorldToScreenMatrix() const { return WorldToScreenMatrix(ScreenSize()); }
    Vec2 WorldToScreen(Vec2 world) const;
    Vec2 ScreenToWorld(Vec2 screen) const;

    // The main camera of the active scene, or null.
    static Camera2D* Main();
    // The main camera of `scene`, or null.
    static Camera2D* Main(const Scene& scene);

    void OnEnable() override;
    void OnDisable() override;

private:
    static inline std::optional<Vec2> screenOverride;
};

}  // namespace engine
