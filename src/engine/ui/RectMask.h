#pragma once
// RectMask: clips the drawing of its object's subtree (and the pointer hits on it) to its rectangle's
// screen bounds; a scroll view's viewport carries one so cards outside it are neither seen nor hit.
#include "engine/core/Behaviour.h"

namespace engine {

class RectMask : public Behaviour {
public:
    // Adds a RectTransform when the object has none (the canvas finds masks through it).
    void Awake() override;
};

}  // namespace engine
