#pragma once
// Animation: keyed bone rotation, translation and scale, slot attachment and colour keys, and named
// events of one figure animation. Bone keys are offsets from the setup pose (degrees added to the
// setup rotation, units added to the setup position, factors multiplying the setup scale).
// Between two keys a value moves linearly, holds (stepped) or follows a cubic Bézier ease.
#include <string>
#include <vector>

#include "engine/anim/AnimationEvent.h"
#include "engine/core/Math.h"

namespace engine {

class Skeleton;

class Animation {
public:
    // The shape of the motion from one key to the next.
    struct Curve {
        enum class Kind { Linear, Stepped, Bezier };
        Kind kind = Kind::Linear;
        // Bezier control points, in fractions of the span (x: time, y: value), like a CSS cubic-bezier.
        float c1x = 0.0f, c1y = 0.0f, c2x = 1.0f, c2y = 1.0f;
        // Fraction of the value change reached at fraction t of the time between the keys.
        float Evaluate(float t) const;
    };
    struct FloatKey {
        float time = 0.0f;
        float value = 0.0f;
        Curve curve;  // towards the next key
    };
    struct Vec2Key {
        float time = 0.0f;
        Vec2 value;
        Curve curve;
    };
    struct ColorKey {
        float time = 0.0f;
        Color color;
        Curve curve;
    };
    struct AttachmentKey {
        float time = 0.0f;
        int nameId = -1;  // SkeletonData attachment name id; -1 hides the slot
    };
    struct BoneTimeline {
        int bone = 0;
        std::vector<FloatKey> rotate;    // degrees added to the setup rotation
        std::vector<Vec2Key> translate;  // units added to the setup position
        std::vector<Vec2Key> scale;      // factors of the setup scale
    };
    struct SlotTimeline {
        int slot = 0;
        std::vector<AttachmentKey> attachment;
        std::vector<ColorKey> color;
    };
    // One bone's pose, local to its parent: what animations write.
    struct BonePose {
        float x = 0.0f, y = 0.0f;
        float rotation = 0.0f;  // degrees counter-clockwise
        float scaleX = 1.0f, scaleY = 1.0f;
    };

    std::string name;
    float duration = 0.0f;  // seconds
    std::vector<BoneTimeline> bones;
    std::vector<SlotTimeline> slots;
    std::vector<AnimationEvent> events;  // sorted by time

    // Poses the skeleton at `time` (seconds, already looped or clamped) with weight `alpha` (0–1):
    // every keyed value moves from `base` (the pose under this animation) by alpha of the way to the
    // keyed value, so several weighted applications against one base add up to a cross-fade. Colours
    // blend the same way against `baseColors`; attachments switch when alpha is at least 0.5.
    void Apply(Skeleton& skeleton, float time, float alpha, const std::vector<BonePose>& base,
               const std::vector<Color>& baseColors) const;
    // Events whose time lies in (after, upTo], in time order.
    template <typename F>
    void ForEachEvent(float after, float upTo, F&& visit) const {
        for (const AnimationEvent& e : events) {
            if (e.time > upTo) break;
            if (e.time > after) visit(e);
        }
    }

    // Keyed values at a time (exposed for tests and tools).
    static float Sample(const std::vector<FloatKey>& keys, float time);
    static Vec2 Sample(const std::vector<Vec2Key>& keys, float time);
    static Color Sample(const std::vector<ColorKey>& keys, float time);
};

}  // namespace engine
