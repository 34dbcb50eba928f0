#pragma once
// TweenControls: the settings and controls that tweens and sequences share, behind a small handle
// (manager serial, pool index, generation). A handle may be kept after its tween ended or the engine
// went away: it then reads as inactive and every call on it does nothing.
#include <cstdint>
#include <functional>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/TweenId.h"

namespace engine {

struct TweenNode;
class Sequence;
class TweenManager;

template <typename Self>
class TweenControls {
public:
    // Seconds before it begins (OnStart fires when they are over).
    Self SetDelay(float seconds);
    // count passes (-1: forever; 0 counts as 1). Forever inside a sequence plays once.
    Self SetLoops(int count, LoopType type = LoopType::Restart);
    Self SetId(TweenId id);
    // The object it changes: it ends, without any callback, once that object is destroyed.
    Self SetTarget(Ref<Object> target);
    // true: runs on unscaled (real) time, so it moves at time scale 0. Ignored inside a sequence.
    Self SetUpdate(bool unscaledTime);
    // After the delay, when it begins (once).
    Self OnStart(std::function<void()> callback);
    // After each change of its value.
    Self OnUpdate(std::function<void()> callback);
    // When it reaches its end (once; inside a looping sequence each time the sequence passes it).
    Self OnComplete(std::function<void()> callback);
    // When it ends, completed or killed (not when its target was destroyed).
    Self OnKill(std::function<void()> callback);

    // Not ended yet (waiting, running or paused).
    bool IsActive() const;
    // Active and not paused (a nested tween plays while its sequence does).
    bool IsPlaying() const;
    void Pause();
    void Play();
    // Ends it; complete first jumps to the end and fires OnComplete.
    void Kill(bool complete = false);
    void Complete() { Kill(true); }
    // Seconds of one pass (a sequence: the end of its last step); with loops, all passes
    // (-1 for endless loops). The delay is not included. 0 once ended.
    float Duration(bool includeLoops = false) const;

protected:
    TweenControls() = default;
    TweenControls(uint64_t managerSerial, uint32_t nodeIndex, uint32_t nodeGeneration)
        : manager(managerSerial), index(nodeIndex), generation(nodeGeneration) {}
    // The node while this handle's tween has not ended, else null.
    TweenNode* Alive() const;
    Self Me() const { return static_cast<const Self&>(*this); }

    friend class Sequence;
    friend class TweenManager;
    uint64_t manager = 0;
    uint32_t index = 0;
    uint32_t generation = 0;
};

}  // namespace engine
