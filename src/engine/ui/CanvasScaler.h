#pragma once
// CanvasScaler: scales a canvas with the screen. The canvas is laid out for a reference resolution
// (1920 × 1080 canvas units); the scale factor blends, on a log scale, the width ratio (match 0) and
// the height ratio (match 1), so a 4:3 screen can keep the full width or the full height.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {

class CanvasScaler : public Behaviour {
public:
    enum class Mode { ConstantPixelSize, ScaleWithScreenSize };

    Mode mode = Mode::ScaleWithScreenSize;
    Vec2 referenceResolution{1920.0f, 1080.0f};
    // Pixels per canvas unit in ConstantPixelSize mode.
    float constantScaleFactor = 1.0f;

    float matchWidthOrHeight() const { return match; }
    // 0 = match the width, 1 = match the height; clamped to 0–1.
    void SetMatchWidthOrHeight(float value) { match = math::Clamp01(value); }

    // Screen pixels per canvas unit for a screen of this size.
    float ScaleFactor(Vec2 screen) const;

private:
    float match = 0.0f;
};

}  // namespace engine
