/*
 * Settles whether two fixtures may touch from the colliders in their user data, asking the
 * collision group first and the layer matrix second.
 */
#include "engine/physics/ContactFilter.h"

#include <box2d/b2_fixture.h>

#include "engine/physics/Collider.h"

namespace engine {

bool ContactFilter::ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) {
    auto* a = reinterpret_cast<const Collider*>(fixtureA->GetUserData().pointer);  // not owning
    auto* b = reinterpret_cast<const Collider*>(fixtureB->GetUserData().pointer);  // not owning
    if (!a || !b) return false;
    // Group 0 means no group, so two colliders at 0 go on to their layers.
    if (a->group > 0 && a->group == b->group) return false;
    return layers.Collides(a->filterLayer, b->filterLayer);
}

}  // namespace engine
