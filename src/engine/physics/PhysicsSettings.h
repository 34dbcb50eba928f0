#pragma once
// PhysicsSettings: what a scene's physics world is made with: gravity, solver iterations, Box2D's
// time-of-impact pass and layers. The defaults are the game's: gravity 9.81 m/s² down, 8 velocity and 3
// position iterations (enough for a car on wheel joints over chain terrain at 60 or 30 steps per
// second), the time-of-impact pass on, every layer pair colliding. With or without that pass, a body's
// centre never goes through one-sided ground in a step (TunnelGuard).
#include "engine/core/Math.h"
#include "engine/physics/CollisionLayers.h"

namespace engine {

struct PhysicsSettings {
    Vec2 gravity{0.0f, -9.81f};  // m/s²
    int velocityIterations = 8;
    int positionIterations = 3;
    // Box2D's continuous collision: dynamic bodies against static shapes, bullets against all. Off, only
    // the centre sweep guards against tunnelling, which is enough over one-sided ground and far cheaper.
    bool timeOfImpact = true;
    CollisionLayers layers;
};

}  // namespace engine
