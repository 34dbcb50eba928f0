#pragma once
// DebugContact: one point of a touching contact in world space, as a debug overlay draws it.
#include "engine/core/Math.h"

namespace engine {

struct DebugContact {
    Vec2 point;   // world metres
    Vec2 normal;  // from the first fixture towards the second
    bool trigger = false;
};

}  // namespace engine
