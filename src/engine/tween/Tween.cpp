/*
 * Applies the settings that only value tweens have, writing them straight into the pooled node.
 * Each call looks the node up again and does nothing once the tween has ended.
 */
#include "engine/tween/Tween.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/render/Curve.h"
#include "engine/tween/TweenManager.h"

namespace engine {

Tween Tween::SetEase(Ease ease, float overshoot) {
    if (TweenNode* n = Alive()) {
        n->ease = ease;
        n->overshoot = overshoot;
        // Drops a curve set earlier, so that the node is left with the named ease only.
        n->curve.reset();
    }
    return *this;
}

Tween Tween::SetEase(const Curve& curve) {
    if (TweenNode* n = Alive()) {
        // An empty curve has no shape to follow: the named ease stays.
        if (curve.Empty()) {
            Log::Warning("Tween: an empty curve cannot serve as an ease; keeping {}", Easing::Name(n->ease));
        } else {
            // The node shares ownership of its own copy, so the caller's curve may go away.
            n->curve = std::make_shared<const Curve>(curve);
        }
    }
    return *this;
}

Tween Tween::SetRelative(bool relative) {
    if (TweenNode* n = Alive()) n->relative = relative;
    return *this;
}

// The From overloads meet here; SetFrom tells whether T fits the tween's value.
template <typename T>
Tween Tween::FromValue(T start) {
    if (TweenNode* n = Alive()) {
        if (!n->value.SetFrom(start)) Log::Warning("Tween: From value of the wrong type ignored");
    }
    return *this;
}

Tween Tween::From(float start) { return FromValue(start); }
Tween Tween::From(Vec2 start) { return FromValue(start); }
Tween Tween::From(Vec3 start) { return FromValue(start); }
Tween Tween::From(Color start) { return FromValue(start); }

}  // namespace engine
