#pragma once
// DebugJoint: one joint in world space, as a debug overlay draws it.
#include "engine/core/Math.h"

namespace engine {

class Joint;

struct DebugJoint {
    enum class Kind { Wheel, Hinge, Other };
    Kind kind = Kind::Other;
    const Joint* joint = nullptr;  // not owning; null for joints made outside the component layer
    Vec2 anchorA;                  // world anchors of Box2D's bodies A and B
    Vec2 anchorB;
    Vec2 bodyA;  // world origins of the two bodies
    Vec2 bodyB;
};

}  // namespace engine
