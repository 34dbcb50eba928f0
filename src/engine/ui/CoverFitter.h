#pragma once
// CoverFitter: keeps its element at a fixed aspect ratio (width ÷ height) and just large enough to cover
// the whole of its parent. A full-screen picture fills a window of any shape this way: what does not fit
// is cropped by the screen's edges, never squeezed or stretched.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {

class CoverFitter : public Behaviour {
public:
    // Width ÷ height of what the element shows (1920 ÷ 1080 for a 16:9 picture).
    float aspectRatio = 16.0f / 9.0f;
    // The point of the element (0–1 from its bottom-left corner) brought to the parent's centre as far
    // as the crop allows; the middle by default. A picture whose subject sits off-centre keeps it in view
    // on a narrow window.
    Vec2 focus{0.5f, 0.5f};

    // Applies the fit now (the canvas calls it in its layout pass before placing the element).
    void Fit();
};

}  // namespace engine
