#pragma once
// ContactPoint: one point where two colliders touched when their contact began (world metres).
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class Collider;

struct ContactPoint {
    Vec2 point;                 // world position, metres
    Vec2 normal;                // unit normal pointing from the other collider towards this side
    float separation = 0.0f;    // negative when the shapes overlap, metres
    Ref<Collider> collider;     // the other side's collider at this point
    Ref<Collider> ownCollider;  // this side's collider
};

}  // namespace engine
