#pragma once
// Tween: handle of one value tween made by TweenManager. Settings chain and return a copy of the handle:
//   Tween t = TweenManager::Get().To(get, set, 1.0f, 0.4f, image).SetDelay(1).SetEase(Ease::OutBack);
#include "engine/core/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenControls.h"

namespace engine {

class Curve;

class Tween : public TweenControls<Tween> {
public:
    // An empty handle: inactive.
    Tween() = default;

    // overshoot tunes the Back eases.
    Tween SetEase(Ease ease, float overshoot = kDefaultOvershoot);
    // A curve as the ease: its keys' time span is stretched over one pass; its value is the progress.
    Tween SetEase(const Curve& curve);
    // The end given is a change: the tween adds it to the value it finds when it begins, and adds
    // only its own progress while it runs, so relative tweens of one value add up.
    Tween SetRelative(bool relative = true);
    // Starts from this value instead of the one read when it begins (ignored with a warning when the
    // type is not the tween's).
    Tween From(float start);
    Tween From(Vec2 start);
    Tween From(Vec3 start);
    Tween From(Color start);

private:
    friend class TweenManager;
    using TweenControls::TweenControls;
    template <typename T>
    Tween FromValue(T start);
};

}  // namespace engine
