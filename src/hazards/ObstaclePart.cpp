/*
 * Hands a vanished piece's count to its obstacle, if still there.
 */
#include "hazards/ObstaclePart.h"

#include "hazards/Obstacle.h"

namespace game {

void ObstaclePart::CountOnOwner() {
    if (Obstacle* o = obstacle.Get()) o->AddDestroyedPart();
}

}  // namespace game
