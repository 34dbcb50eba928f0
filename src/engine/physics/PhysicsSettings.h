#pragma once
// PhysicsSettings: what a scene's physics world is made with: gravity, solver iterations and layers.
// The defaults are the game's: gravity 9.81 m/s² down, 8 velocity and 3 position iterations (enough for
// a car on wheel joints over chain terrain at 60 or 30 steps per second), every layer pair colliding.
#include "engine/core/Math.h"
#include "engine/physics/CollisionLayers.h"

namespace engine {

struct PhysicsSettings {
    Vec2 gravity{0.0f, -9.81f};  // m/s²
    int velocityIterations = 8;
    int positionIterations = 3;
    CollisionLayers layers;
};

}  // namespace engine
