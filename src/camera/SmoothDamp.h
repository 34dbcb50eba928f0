#pragma once
// SmoothDamp: the critically damped spring step that eases a value toward a target without overshoot
// (the closed-form approximation of Game Programming Gems 4, ch. 1.10). The velocity is carried from
// step to step by the caller; there is no speed limit.
#include "engine/core/Math.h"

namespace game {

// SmoothDamp: one smoothing step of a 3D position toward a target.
class SmoothDamp {
public:
    // smoothTime: seconds to reach the target roughly (0 snaps to it); dt: seconds of this step.
    static engine::Vec3 Step(engine::Vec3 current, engine::Vec3 target, engine::Vec3& velocity,
                             float smoothTime, float dt);
};

}  // namespace game
