/*
 * Evaluates keyed timelines and blends the results into a skeleton's pose. Apply samples each
 * non-empty timeline at one time; Sample finds the surrounding pair of keys with KeyBefore and
 * asks Progress, through the first key's curve, how far to go between them. Apply then adds a
 * weighted difference from the base pose to the current one. Keys must be sorted by time, since
 * the lookup is a binary search.
 */
#include "engine/anim/Animation.h"

#include <algorithm>

#include "engine/anim/Skeleton.h"

namespace engine {
namespace {
// Index of the last key at or before `time` (0 when time lies before the first key).
template <typename Key>
size_t KeyBefore(const std::vector<Key>& keys, float time) {
    // Finds the first key later than time, so among keys with equal times the last one wins in the
    // return below.
    auto it =
        std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.time; });
    return it == keys.begin() ? 0 : static_cast<size_t>(it - keys.begin()) - 1;
}

// Fraction of the way from key i to key i + 1 at `time`, shaped by key i's curve.
template <typename Key>
float Progress(const std::vector<Key>& keys, size_t i, float time) {
    const Key& k = keys[i];
    const float span = keys[i + 1].time - k.time;
    // A span of zero counts as finished, which avoids dividing by zero.
    const float t = span > 0.0f ? math::Clamp01((time - k.time) / span) : 1.0f;
    return k.curve.Evaluate(t);
}

// One coordinate of a cubic Bézier whose end points are fixed at 0 and 1, so only the two control
// values are needed. With p1 = 0.25, p2 = 0.75 and s = 0.5 it gives 0.5.
float Bezier(float p1, float p2, float s) {
    const float u = 1.0f - s;
    return 3.0f * u * u * s * p1 + 3.0f * u * s * s * p2 + s * s * s;
}
}  // namespace

float Animation::Curve::Evaluate(float t) const {
    switch (kind) {
        case Kind::Linear:
            return t;
        case Kind::Stepped:
            // Holds the first key's value for the whole span and jumps only at its end.
            return t >= 1.0f ? 1.0f : 0.0f;
        case Kind::Bezier: {
            // x(s) rises from 0 to 1 (control x values lie in 0–1), so bisection finds s for t.
            float lo = 0.0f, hi = 1.0f, s = t;
            // Twenty halvings narrow s to about a millionth of the range, with no slope to divide
            // by as Newton's method would need.
            for (int i = 0; i < 20; ++i) {
                s = 0.5f * (lo + hi);
                if (Bezier(c1x, c2x, s) < t) {
                    lo = s;
                } else {
                    hi = s;
                }
            }
            return Bezier(c1y, c2y, 0.5f * (lo + hi));
        }
    }
    return t;
}

float Animation::Sample(const std::vector<FloatKey>& keys, float time) {
    if (keys.empty()) return 0.0f;
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // The early returns leave time strictly between the first and last keys, so key i + 1 exists.
    // The other Sample overloads rely on the same order of checks.
    const size_t i = KeyBefore(keys, time);
    return math::Lerp(keys[i].value, keys[i + 1].value, Progress(keys, i, time));
}

Vec2 Animation::Sample(const std::vector<Vec2Key>& keys, float time) {
    if (keys.empty()) return {};
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    const size_t i = KeyBefore(keys, time);
    return Vec2::Lerp(keys[i].value, keys[i + 1].value, Progress(keys, i, time));
}

Color Animation::Sample(const std::vector<ColorKey>& keys, float time) {
    if (keys.empty()) return {};
    if (time <= keys.front().time) return keys.front().color;
    if (time >= keys.back().time) return keys.back().color;
    const size_t i = KeyBefore(keys, time);
    return Color::Lerp(keys[i].color, keys[i + 1].color, Progress(keys, i, time));
}

void Animation::Apply(Skeleton& skeleton, float time, float alpha, const std::vector<BonePose>& base,
                      const std::vector<Color>& baseColors) const {
    // At zero weight nothing is written, attachments included.
    if (alpha <= 0.0f) return;
    const SkeletonData& data = skeleton.Data();
    for (const BoneTimeline& tl : bones) {
        BonePose& pose = skeleton.Pose(tl.bone);
        // base and baseColors are indexed directly, so they must cover each bone and slot that the
        // timelines name.
        const BonePose& from = base[static_cast<size_t>(tl.bone)];
        const BonePose& setup = data.bones[static_cast<size_t>(tl.bone)].setup;
        if (!tl.rotate.empty()) {
            const float target = setup.rotation + Sample(tl.rotate, time);
            // The short way round, so a cross-fade never spins a bone.
            pose.rotation += alpha * math::WrapAngle180(target - from.rotation);
        }
        if (!tl.translate.empty()) {
            const Vec2 offset = Sample(tl.translate, time);
            // The difference is taken from base, not from the pose being built. Over a base of 0,
            // targets 10 and 20 with weights 0.25 and 0.75 add 2.5 and 15, giving 17.5 in either
            // order.
            pose.x += alpha * (setup.x + offset.x - from.x);
            pose.y += alpha * (setup.y + offset.y - from.y);
        }
        if (!tl.scale.empty()) {
            const Vec2 factor = Sample(tl.scale, time);
            pose.scaleX += alpha * (setup.scaleX * factor.x - from.scaleX);
            pose.scaleY += alpha * (setup.scaleY * factor.y - from.scaleY);
        }
    }
    for (const SlotTimeline& tl : slots) {
        if (!tl.color.empty()) {
            Color& c = skeleton.SlotColor(tl.slot);
            const Color target = Sample(tl.color, time);
            const Color& under = baseColors[static_cast<size_t>(tl.slot)];
            c.r += alpha * (target.r - under.r);
            c.g += alpha * (target.g - under.g);
            c.b += alpha * (target.b - under.b);
            c.a += alpha * (target.a - under.a);
        }
        // Names cannot be blended, so this is a switch. Before the first key the slot keeps the
        // attachment it has.
        if (!tl.attachment.empty() && alpha >= 0.5f && time >= tl.attachment.front().time) {
            const int nameId = tl.attachment[KeyBefore(tl.attachment, time)].nameId;
            if (skeleton.SlotAttachmentName(tl.slot) != nameId) skeleton.SetAttachmentName(tl.slot, nameId);
        }
    }
}

}  // namespace engine
