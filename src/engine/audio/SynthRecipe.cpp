/*
 * Evaluates breakpoint curves: At finds the two points around a time and blends between them, and
 * Max returns the highest point value; both give 0 for an empty curve.
 */
#include "engine/audio/SynthRecipe.h"

#include <algorithm>
#include <cmath>

namespace engine {

float SynthCurve::At(float seconds) const {
    if (points.empty()) return 0.0f;
    if (points.size() == 1 || seconds <= points.front().first) return points.front().second;
    if (seconds >= points.back().first) return points.back().second;
    // The early returns leave a time strictly inside the curve, so both neighbours exist. Points
    // sharing a time form a jump to the last of them.
    auto next = std::upper_bound(points.begin(), points.end(), seconds,
                                 [](float t, const std::pair<float, float>& p) { return t < p.first; });
    auto prev = next - 1;
    float span = next->first - prev->first;
    float u = span > 0.0f ? (seconds - prev->first) / span : 1.0f;
    // Halfway from 100 to 400 this gives 200, not 250.
    if (exponential && prev->second > 0.0f && next->second > 0.0f) {
        return prev->second * std::pow(next->second / prev->second, u);
    }
    return prev->second + (next->second - prev->second) * u;
}

float SynthCurve::Max() const {
    float m = points.empty() ? 0.0f : points.front().second;
    for (const auto& p : points) m = std::max(m, p.second);
    return m;
}

}  // namespace engine
