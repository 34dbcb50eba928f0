#pragma once
// Collision: what OnCollisionEnter receives when one of an object's colliders starts touching another.
// Velocities are taken when the touch began, before the step resolved the impact.
#include <array>
#include <span>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/ContactPoint.h"

namespace engine {

class Body;
class Collider;
class SceneObject;

struct Collision {
    Ref<Collider> collider;     // the other collider
    Ref<Body> body;             // the other collider's body; null for a collider on the static ground
    Ref<Collider> ownCollider;  // this side's collider
    Ref<Body> ownBody;          // this side's body; null on the static ground
    // Velocity of the other body relative to this one at the contact, before the impact (units/s).
    Vec2 relativeVelocity;
    std::array<ContactPoint, 2> points{};
    int pointCount = 0;

    std::span<const ContactPoint> contacts() const {
        return {points.data(), static_cast<size_t>(pointCount)};
    }
    // The other collider's object, or null once it is gone.
    SceneObject* gameObject() const;
};

}  // namespace engine
