/*
 * Builds keyframe curves and evaluates them as cubic segments. The constructor and AddKey both
 * keep the keys sorted by time, which the binary search in Evaluate relies on. Evaluate clamps
 * outside the key range, finds the two keys around the time and blends their values and slopes.
 */
#include "engine/render/Curve.h"

#include <algorithm>
#include <cmath>

namespace engine {

Curve::Curve(std::vector<Keyframe> k) : keys(std::move(k)) {
    std::stable_sort(keys.begin(), keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

Curve Curve::Linear(float t0, float v0, float t1, float v1) {
    // The slope from (0, 0) to (2, 10) is 5; equal times get 0 instead of a division by zero.
    float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return Curve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

Curve Curve::EaseInOut(float t0, float v0, float t1, float v1) {
    return Curve({{t0, v0, 0.0f, 0.0f}, {t1, v1, 0.0f, 0.0f}});
}

Curve Curve::Constant(float t0, float t1, float value) {
    return Curve({{t0, value, 0.0f, 0.0f}, {t1, value, 0.0f, 0.0f}});
}

size_t Curve::AddKey(Keyframe key) {
    auto at = std::upper_bound(keys.begin(), keys.end(), key.time,
                               [](float t, const Keyframe& k) { return t < k.time; });
    // Taken before the insert, which may invalidate the iterator. A key with an already used time
    // goes after the existing ones.
    auto index = static_cast<size_t>(at - keys.begin());
    keys.insert(at, key);
    return index;
}

float Curve::Evaluate(float time) const {
    if (keys.empty()) return 0.0f;
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // The segment [a, b] with a.time <= time < b.time; b.time > a.time, so span is never zero.
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& b = *next;
    // Where keys share a time, this is the last of them, so the curve jumps to its value at that
    // time.
    const Keyframe& a = *(next - 1);
    // Returning early also keeps an infinite slope out of the sum below, where multiplying it by a
    // zero weight would give NaN.
    if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent)) return a.value;
    const float span = b.time - a.time;
    const float s = (time - a.time) / span;
    const float s2 = s * s;
    const float s3 = s2 * s;
    // Hermite basis: h00, h10, h01, h11; slopes are scaled by the span to the unit segment.
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    // EaseInOut(0, 0, 2, 10) at time 0.5 has s = 0.25 and h01 = 0.15625, giving 1.5625.
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

}  // namespace engine
