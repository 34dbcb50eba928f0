#pragma once
// AdCountdownRing: the ring of the desktop's placeholder advertisement that empties as its countdown
// runs: a dim full track with, over it, an arc of `fraction` (0–1) of the circle in the graphic's
// colour, from the top and clockwise. The ring fills the smaller side of its rectangle.
#include "engine/core/Math.h"
#include "engine/ui/Graphic.h"

namespace engine {

class AdCountdownRing : public Graphic {
public:
    // Triangles per full circle; fine enough for a ring a third of the screen high.
    static constexpr int kSegments = 96;

    float fraction() const { return fractionValue; }
    void SetFraction(float value) { fractionValue = math::Clamp01(value); }
    float thickness = 18.0f;  // canvas units
    Color trackColor{0.0f, 0.0f, 0.0f, 0.5f};

    void Populate(UiMesh& mesh, const UiDrawContext& context) override;

private:
    float fractionValue = 1.0f;
};

}  // namespace engine
