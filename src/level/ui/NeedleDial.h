#pragma once
// NeedleDial: the sweep of a dashboard needle: its angles at zero and at full (degrees, [0] and [1];
// clockwise means [1] < [0]) and the degrees it turns per unit of what it shows (fuel, turbo, speed).
#include <algorithm>
#include <array>
#include <cmath>

namespace game {

struct NeedleDial {
    // Degrees per unit for a gauge that reads `full` at the end of its sweep. An empty gauge would make
    // it infinite: 0, and its needle simply stays where it is put.
    static float Unit(const std::array<float, 2>& angles, float full) {
        return full > 0.0f ? (std::fabs(angles[0]) + std::fabs(angles[1])) / full : 0.0f;
    }
    // The needle's angle for `amount`, kept within the sweep.
    static float Angle(const std::array<float, 2>& angles, float unit, float amount) {
        const float lo = std::min(angles[0], angles[1]);
        const float hi = std::max(angles[0], angles[1]);
        return std::clamp(angles[0] - unit * amount, lo, hi);
    }
};

}  // namespace game
