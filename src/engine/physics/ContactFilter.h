#pragma once
// ContactFilter: decides from the two colliders' layers and the scene's 32 × 32 collision matrix whether
// two fixtures may touch (Box2D's own category filter has only 16 bits); colliders of one collision group
// never do.
#include <box2d/b2_world_callbacks.h>

#include "engine/physics/CollisionLayers.h"

namespace engine {

class ContactFilter : public b2ContactFilter {
public:
    explicit ContactFilter(const CollisionLayers& layers) : layers(layers) {}
    bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override;

private:
    const CollisionLayers& layers;
};

}  // namespace engine
