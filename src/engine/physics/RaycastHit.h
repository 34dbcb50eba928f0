#pragma once
// RaycastHit: the nearest collider a ray met, where, with which surface normal and how far along.
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class Collider;

struct RaycastHit {
    Ref<Collider> collider;
    Vec2 point;             // world position, metres
    Vec2 normal;            // surface normal at the point (unit)
    float distance = 0.0f;  // from the ray's origin, metres
    float fraction = 0.0f;  // distance / the ray's length
};

}  // namespace engine
