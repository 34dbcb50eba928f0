#pragma once
// ObstaclePart: one piece of a broken crate or plank; a vanished piece is counted on its obstacle.
#include "engine/core/Ref.h"
#include "hazards/BreakPiece.h"

namespace game {

class Obstacle;

// ObstaclePart: a flying piece of a crate or plank.
class ObstaclePart : public BreakPiece {
public:
    engine::Ref<Obstacle> obstacle;

protected:
    void CountOnOwner() override;
};

}  // namespace game
