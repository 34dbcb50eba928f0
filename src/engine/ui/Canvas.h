#pragma once
// Canvas: the root of an interface tree drawn over the world. Its rectangle fills the screen, in
// canvas units scaled by the object's CanvasScaler (if any); its children are laid out and drawn in
// sibling order (later siblings on top), canvases among themselves by sortingOrder. World space
// under a canvas is screen pixels with y up, so every canvas shares it whatever its scale.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {

class RectTransform;

class Canvas : public Behaviour {
public:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    // Higher draws later (on top) and is hit first.
    int sortingOrder = 0;

    // Screen pixels per canvas unit, as of the last layout.
    float ScaleFactor() const { return scale; }
    // The canvas's size in canvas units.
    Vec2 Size() const { return size; }
    // False for a canvas nested under another one (it then lays out and draws as part of that one).
    bool IsRoot() const;
    RectTransform& rectTransform() const;

    // Fits the root rectangle to the screen and the scaler, then lays out the whole tree: size
    // fitters, layout groups and every anchored position.
    void UpdateLayout();

    // Screen pixels (origin top-left, y down) to canvas units (origin bottom-left, y up), and back.
    Vec2 ScreenToCanvas(Vec2 screen) const;
    Vec2 CanvasToScreen(Vec2 canvasPoint) const;
    // World space under canvases (pixels, y up) to screen pixels (y down), and back.
    static Vec2 WorldToScreen(Vec2 world);
    static Vec2 ScreenToWorld(Vec2 screen);

private:
    void FitToScreen();

    float scale = 1.0f;
    Vec2 size{1920.0f, 1080.0f};
};

}  // namespace engine
