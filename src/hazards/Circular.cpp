/*
 * Adds speed times the fixed step: 500 degrees/s with a 0.02 s step turns 10 degrees.
 */
#include "hazards/Circular.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace game {

void Circular::FixedUpdate() {
    transform().SetLocalRotation(transform().LocalRotation() +
                                 circularSpeed * engine::Time::fixedDeltaTime());
}

}  // namespace game
