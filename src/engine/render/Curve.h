#pragma once
// Curve: a value over time given by keyframes with in and out slopes, evaluated as cubic Hermite
// segments between the keys and held at the first or last value outside them (camera shake, size over
// a particle's life, custom tween eases).
#include <cstddef>
#include <vector>

namespace engine {

// One key of a Curve. Slopes are in value units per time unit; an infinite slope holds the key's value
// up to the next key (a step).
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
};

class Curve {
public:
    Curve() = default;
    // Keys in any order; they are kept sorted by time (keys of equal time keep their given order).
    explicit Curve(std::vector<Keyframe> keys);

    // A straight line from (t0, v0) to (t1, v1).
    static Curve Linear(float t0, float v0, float t1, float v1);
    // From (t0, v0) to (t1, v1) with flat ends.
    static Curve EaseInOut(float t0, float v0, float t1, float v1);
    static Curve Constant(float t0, float t1, float value);

    // Adds a key in time order and returns its index.
    size_t AddKey(Keyframe key);
    const std::vector<Keyframe>& Keys() const { return keys; }
    size_t Length() const { return keys.size(); }
    bool Empty() const { return keys.empty(); }
    // Time of the first and last key (0 for an empty curve).
    float StartTime() const { return keys.empty() ? 0.0f : keys.front().time; }
    float EndTime() const { return keys.empty() ? 0.0f : keys.back().time; }

    // 0 for an empty curve; the first key's value at or before its time, the last key's at or after.
    float Evaluate(float time) const;

private:
    std::vector<Keyframe> keys;
};

}  // namespace engine
