#pragma once
// TweenPlayer: moves tween nodes along their own time. It draws values, lays sequences' steps over
// their loop passes (forward and back) and fires the callbacks on the way. Every callback may kill or
// complete any tween, this one included, so after each one the player checks that its node still lives.
#include <cstdint>
#include <functional>

#include "engine/tween/TweenPool.h"

namespace engine {

class TweenPlayer {
public:
    explicit TweenPlayer(TweenPool& pool) : pool(pool) {}

    // Moves the node to `to` seconds of its local time (its delay included); silent draws without
    // callbacks (used to reset the steps of a looping sequence).
    void Advance(uint32_t index, double to, bool silent = false);
    // Jumps to the end, beginning first if it had not begun. An endless loop ends after its current
    // pass, a yo-yo after the pass that brings it back to its start.
    void Complete(uint32_t index);
    bool ReachedEnd(uint32_t index) const;
    // Ends the node and everything nested in it; each fires OnKill, nested ones first.
    void End(uint32_t index);
    // Ends the node and everything nested in it without any callback (its target is gone).
    void Drop(uint32_t index);

private:
    void AdvanceValue(uint32_t index, double to, bool silent);
    void AdvanceSequence(uint32_t index, double to, bool silent);
    // Draws every step at time y of one pass (last step first when going back); false once the
    // sequence has ended meanwhile.
    bool DrawSteps(uint32_t index, double y, bool forward, bool silent);
    // Puts a node back before its start without callbacks.
    void Rewind(uint32_t index);
    // Rewinds every step of a sequence, last step first, so that the first step's start value wins.
    void RewindSteps(uint32_t index);
    // Puts the steps of a sequence at the end of a pass (entering a restart pass from its end).
    void FastForwardSteps(uint32_t index);
    void RefreshDuration(TweenNode& sequence);
    float EasedAt(const TweenNode& n, double u) const;
    double Snap(const TweenNode& n, double to) const;
    void Fire(uint32_t index, std::function<void()> TweenNode::*callback);
    void FireStep(uint32_t index, size_t step);
    void MarkDead(uint32_t index, bool notify);
    void FireKills(uint32_t index);
    bool Alive(uint32_t index, uint32_t generation) const { return pool.IsAlive(index, generation); }
    static bool TargetLost(const TweenNode& n) { return n.hasTarget && !n.target.Get(); }

    TweenPool& pool;
};

}  // namespace engine
