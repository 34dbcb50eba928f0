#include "camera/SmoothDamp.h"

#include <algorithm>

namespace game {

engine::Vec3 SmoothDamp::Step(engine::Vec3 current, engine::Vec3 target, engine::Vec3& velocity,
                              float smoothTime, float dt) {
    if (dt <= 0.0f) return current;
    // The floor keeps the division below finite when smoothTime is 0.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    // Approximates exp(-x): x = 1 gives 1 / 2.715, about 0.368.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const engine::Vec3 change = current - target;
    const engine::Vec3 temp = (velocity + change * omega) * dt;
    velocity = (velocity - temp * omega) * decay;
    engine::Vec3 output = target + (change + temp) * decay;
    // Past the target: stop on it rather than swing back.
    const engine::Vec3 toTarget = target - current, beyond = output - target;
    // A positive dot product means the output lies beyond the target in the direction of travel.
    if (toTarget.x * beyond.x + toTarget.y * beyond.y + toTarget.z * beyond.z > 0.0f) {
        output = target;
        velocity = {};
    }
    return output;
}

}  // namespace game
