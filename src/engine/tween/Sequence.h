#pragma once
// Sequence: handle of a timeline of tweens, nested sequences, intervals and callbacks made by
// TweenManager::NewSequence(). Steps are added before it first moves; its pass lasts to the end of its
// last step. Tweens added to it no longer run on their own.
#include <functional>

#include "engine/tween/Tween.h"
#include "engine/tween/TweenControls.h"

namespace engine {

class Sequence : public TweenControls<Sequence> {
public:
    // An empty handle: inactive.
    Sequence() = default;

    // At the end of the sequence so far.
    Sequence Append(const Tween& tween);
    Sequence Append(const Sequence& sequence);
    // Together with the step added last (at the time it starts).
    Sequence Join(const Tween& tween);
    Sequence Join(const Sequence& sequence);
    // At a given second from the sequence's start.
    Sequence Insert(float at, const Tween& tween);
    Sequence Insert(float at, const Sequence& sequence);
    // A pause at the end.
    Sequence AppendInterval(float seconds);
    // A pause at the start: everything added so far moves later.
    Sequence PrependInterval(float seconds);
    // A callback at the end of the sequence so far.
    Sequence AppendCallback(std::function<void()> callback);
    Sequence InsertCallback(float at, std::function<void()> callback);

private:
    friend class TweenManager;
    using TweenControls::TweenControls;
    template <typename Handle>
    Sequence Add(const Handle& child, int placement, float at);
};

}  // namespace engine
