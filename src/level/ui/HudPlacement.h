#pragma once
// HudPlacement: puts an interface piece at its anchored position when the piece wakes. A rectangle
// built in a scene that has not started yet forgets an anchored position given before it wakes, so the
// interface builder hands the position to this component, which wakes right after the rectangle.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace game {

// HudPlacement: the anchored position of a HUD piece, applied once on waking.
class HudPlacement : public engine::Behaviour {
public:
    // Given at creation: in a running scene the piece wakes inside AddComponent.
    explicit HudPlacement(engine::Vec2 position) : anchoredPosition(position) {}

    engine::Vec2 anchoredPosition;  // canvas units from the anchor point to the pivot

    void Awake() override;
};

}  // namespace game
