#pragma once
// ScaleToFit: keeps its element at a fixed size in its own units and scales it down, never up, until it
// fits inside its parent, centred there. A panel laid out once in fixed units (the map's strip of cards)
// fits a screen of any shape, and a window resized later, without anything inside it moving.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {

class ScaleToFit : public Behaviour {
public:
    // The element's size in its own units.
    Vec2 size{1920.0f, 1080.0f};

    // Applies the fit now (the canvas calls it in its layout pass before placing the element).
    void Fit();
};

}  // namespace engine
