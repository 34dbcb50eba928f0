#pragma once
// DebugShape: one collider shape in world space, as a debug overlay draws it.
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Collider;

struct DebugShape {
    enum class Kind { Circle, Polygon, Chain, Edge };
    Kind kind = Kind::Polygon;
    const Collider* collider = nullptr;  // not owning; valid during the visit
    Vec2 center;                         // circles
    float radius = 0.0f;                 // circles; the skin radius of other shapes
    std::vector<Vec2> points;            // polygon corners or chain / edge vertices, world metres
    bool loop = false;                   // the last point joins the first
    bool isTrigger = false;
    bool awake = false;
    bool bodyIsStatic = false;
    int layer = 0;
};

}  // namespace engine
