#pragma once
// ResultScreenPlacement: puts a piece of the level's windows (result screen, pause menu, intro, hints,
// turbo window) at its anchored position when the piece wakes. A rectangle built asleep — in a scene
// still being built, or under a window that starts hidden — forgets the position it was given before it
// wakes, so the builder hands the position to this component, added right after the rectangle.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace game {

// ResultScreenPlacement: an anchored position applied once on waking.
class ResultScreenPlacement : public engine::Behaviour {
public:
    // Given at creation: in a running scene the piece wakes inside AddComponent.
    explicit ResultScreenPlacement(engine::Vec2 position) : anchoredPosition(position) {}

    engine::Vec2 anchoredPosition;  // canvas units from the anchor point to the pivot

    void Awake() override;
};

}  // namespace game
