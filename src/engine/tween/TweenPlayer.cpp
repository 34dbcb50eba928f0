/*
 * Moves a node from the local time it last showed to a new one, drawing what lies between and
 * firing callbacks for the boundaries crossed. A sequence turns its time into a loop pass and a
 * time within that pass, then hands each nested node that time less the step's offset through
 * Advance again, so nesting is plain recursion. The new position is stored before any callback
 * runs, so a callback that re-enters the player starts from there. Completing only moves a node to
 * its end and leaves it alive; ending or dropping it is a separate step that marks the whole tree
 * dead.
 */
#include "engine/tween/TweenPlayer.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/render/Curve.h"

namespace engine {
namespace {

// Clock sums of float frame times drift by far less than this; boundaries closer than it count as reached.
constexpr double kEpsilon = 1e-6;

}  // namespace

void TweenPlayer::Advance(uint32_t index, double to, bool silent) {
    if (pool.At(index).kind == TweenNode::Kind::Value) {
        AdvanceValue(index, to, silent);
    } else {
        AdvanceSequence(index, to, silent);
    }
}

// Makes a near hit exact, so the comparisons with start and end need no tolerance of their own.
// With delay 0.5 and duration 1, 1.4999995 becomes 1.5 and counts as finished. An endless node has
// an infinite end, which nothing snaps to.
double TweenPlayer::Snap(const TweenNode& n, double to) const {
    const double start = n.delay;
    const double end = n.End();
    if (std::abs(to - start) < kEpsilon) return start;
    if (std::abs(to - end) < kEpsilon) return end;
    return to;
}

// u is seconds since the end of the delay. With duration 2 and 3 loops, u = 5 gives pass 2 and
// frac 0.5. A duration of 0 keeps frac at 1, so such a tween shows its end at once.
float TweenPlayer::EasedAt(const TweenNode& n, double u) const {
    float frac = 1.0f;
    const double d = n.duration;
    if (d > 0.0) {
        int64_t pass = 0;
        // The exact end belongs to the last pass. Here u = 6 would otherwise divide to pass 3 with
        // frac 0 and draw the start of a pass that does not exist.
        if (u >= n.Total()) {
            pass = n.EffectiveLoops() - 1;
        } else {
            // u >= 0, so truncation is the floor (and needs no library call).
            const double passes = u / d;
            pass = static_cast<int64_t>(passes);
            frac = static_cast<float>(std::clamp(passes - static_cast<double>(pass), 0.0, 1.0));
        }
        // A yo-yo's way back is its way out played backwards.
        if (n.loopType == LoopType::Yoyo && (pass & 1) != 0) frac = 1.0f - frac;
    }
    // A curve with keys takes precedence over the ease; frac is stretched over the curve's own
    // time range, which need not be 0 to 1.
    if (n.curve && !n.curve->Empty()) {
        const float t0 = n.curve->StartTime();
        return n.curve->Evaluate(t0 + frac * (n.curve->EndTime() - t0));
    }
    return Easing::Evaluate(n.ease, frac, n.overshoot);
}

void TweenPlayer::AdvanceValue(uint32_t index, double to, bool silent) {
    TweenNode& n = pool.At(index);
    const uint32_t gen = n.generation;
    to = Snap(n, to);
    const double from = n.pos;
    if (to == from) return;
    const double start = n.delay;
    const double total = n.Total();
    const double end = start + total;
    const bool forward = to > from;
    n.pos = to;
    // Only the part of the timeline where the tween runs touches its value; before its start and after
    // its end it leaves the value to whoever else writes it.
    const bool touches = forward ? (from < end && to >= start) : (to <= end && from > start);
    // With delay 0.5 and duration 1, a step from 0.2 to 0.4 stops here and one from 0.4 to 0.6
    // goes on. The position has moved in both cases, so the next step continues from the right
    // place.
    if (!touches) return;
    if (TargetLost(n)) {
        Drop(index);
        return;
    }
    if (!n.begun) {
        // Going back cannot begin a tween: no start value has been read that it could return to.
        if (!forward) return;
        if (!n.started) {
            n.started = true;
            if (!silent) {
                Fire(index, &TweenNode::onStart);
                // OnStart may have ended or completed the tween; a completion has drawn it already.
                if (!Alive(index, gen) || n.begun) return;
            }
        }
        // Checked again because OnStart may have destroyed the target, and Begin would then call a
        // getter that may refer to it.
        if (TargetLost(n)) {
            Drop(index);
            return;
        }
        // Read after OnStart, so that OnStart can set up the value the tween starts from.
        n.value.Begin(n.relative);
        n.lastEased = 0.0f;
        // Rewinding leaves this set, so later passes of a looping sequence reuse the start value
        // read in the first one.
        n.begun = true;
    }
    const double u = std::clamp(to - start, 0.0, total);
    n.value.Apply(EasedAt(n, u), n.relative, n.lastEased);
    if (silent) return;
    Fire(index, &TweenNode::onUpdate);
    if (!Alive(index, gen)) return;
    // Judged by this call's own from and to, not by n.pos: if OnUpdate completed the tween early,
    // that inner call has already fired OnComplete and this test fails.
    if (forward && from < end && to >= end) Fire(index, &TweenNode::onComplete);
}

// Only ever lengthens the sequence. A nested tween at 2 with delay 0.5 and two loops of 1 second
// pushes the end to 4.5.
void TweenPlayer::RefreshDuration(TweenNode& sequence) {
    for (const TweenNode::Step& step : sequence.steps) {
        if (step.node == TweenNode::kNone || !pool.IsAlive(step.node, step.generation)) continue;
        sequence.sequenceDuration = std::max(sequence.sequenceDuration, step.at + pool.At(step.node).End());
    }
}

void TweenPlayer::AdvanceSequence(uint32_t index, double to, bool silent) {
    TweenNode& n = pool.At(index);
    const uint32_t gen = n.generation;
    // Nested tweens set up after they were added may have grown; the layout is fixed once it begins.
    if (!n.begun) RefreshDuration(n);
    to = Snap(n, to);
    const double from = n.pos;
    if (to == from) return;
    const double start = n.delay;
    const double total = n.Total();
    const double end = start + total;
    const bool forward = to > from;
    n.pos = to;
    const bool touches = forward ? (from < end && to >= start) : (to <= end && from > start);
    if (!touches) return;
    if (TargetLost(n)) {
        Drop(index);
        return;
    }
    if (!n.begun) {
        if (!forward) return;
        if (!n.started) {
            n.started = true;
            if (!silent) {
                Fire(index, &TweenNode::onStart);
                if (!Alive(index, gen) || n.begun) return;
            }
        }
        n.begun = true;
        n.pass = 0;
    }

    const double d = n.sequenceDuration;
    const int loops = n.EffectiveLoops();
    const bool yoyo = n.loopType == LoopType::Yoyo;
    // Going back uses kBefore rather than 0, so that callbacks sitting at 0 are crossed again.
    if (d <= 0.0) {
        // Nothing takes time: every step sits at 0.
        if (!DrawSteps(index, forward ? 0.0 : TweenNode::kBefore, forward, silent)) return;
    } else if (forward) {
        const double u = std::clamp(to - start, 0.0, total);
        // Going forward, a boundary belongs to the pass that ends there: with d = 2, u = 4 gives
        // pass 1 at its full length, not pass 2 at 0. The steps thus reach their end before
        // anything rewinds them.
        int64_t last = u <= 0.0 ? 0 : static_cast<int64_t>(std::ceil(u / d)) - 1;
        if (loops >= 0) last = std::min<int64_t>(last, loops - 1);
        int64_t p = std::min(n.pass, last);
        // With d = 1, pass 0 showing and u = 5.5, last is 5: pass 0 is drawn to its end, then p
        // jumps straight to 5, drawn at 0.5. For u = 4.5 it goes from 0 to 3 and then 4. The
        // number of skipped passes is even, so yo-yo directions still alternate.
        for (;;) {
            n.pass = p;
            const double x = p == last ? u - static_cast<double>(p) * d : d;
            const bool back = yoyo && (p & 1) != 0;
            if (!DrawSteps(index, back ? d - x : x, !back, silent)) return;
            if (p >= last) break;
            // A step over many passes plays the last one or two of them only (same direction, same state).
            p += 1 + ((last - p - 1) / 2) * 2;
            n.pass = p;
            // A restart pass needs its steps back before their start; a yo-yo pass carries on from
            // where the last one stopped.
            if (!yoyo) {
                RewindSteps(index);
                if (!Alive(index, gen)) return;
            }
        }
    } else {
        const double u = std::max(to - start, 0.0);
        // Going back, a boundary belongs to the pass that starts there: with d = 2, u = 4 gives
        // pass 2 at 0. An endless sequence has an infinite total, so loops - 1 is not used for it.
        int64_t first = u >= total ? loops - 1 : static_cast<int64_t>(std::floor(u / d));
        int64_t p = n.pass;
        first = std::min(first, p);
        for (;;) {
            n.pass = p;
            const double x = p == first ? u - static_cast<double>(p) * d : 0.0;
            const bool back = yoyo && (p & 1) != 0;
            // Going back through a yo-yo's odd pass runs the steps forward again, so the order is
            // the reverse of that in the forward branch.
            if (!DrawSteps(index, back ? d - x : x, back, silent)) return;
            if (p <= first) break;
            p -= 1 + ((p - first - 1) / 2) * 2;
            n.pass = p;
            if (!yoyo) {
                FastForwardSteps(index);
                if (!Alive(index, gen)) return;
            }
        }
    }
    if (silent) return;
    Fire(index, &TweenNode::onUpdate);
    if (!Alive(index, gen)) return;
    if (forward && from < end && to >= end) Fire(index, &TweenNode::onComplete);
}

bool TweenPlayer::DrawSteps(uint32_t index, double y, bool forward, bool silent) {
    const uint32_t gen = pool.At(index).generation;
    const size_t count = pool.At(index).steps.size();
    for (size_t k = 0; k < count; ++k) {
        const size_t i = forward ? k : count - 1 - k;
        // This sequence has begun, so no callback can add steps to it: the reference stays valid.
        TweenNode::Step& step = pool.At(index).steps[i];
        double local = y - step.at;
        if (step.node != TweenNode::kNone) {
            if (pool.IsAlive(step.node, step.generation)) Advance(step.node, local, silent);
        } else {
            // Rounding could leave a callback a hair before its time; treating that as 0 fires it
            // on this draw.
            if (std::abs(local) < kEpsilon) local = 0.0;
            const double before = step.pos;
            step.pos = local;
            // Arriving at 0 counts and leaving it does not, so -0.1 to 0 fires and 0 to 0.1 does
            // not. The initial kBefore is negative, so a callback at 0 fires on the first draw.
            const bool crossed = (before < 0.0 && local >= 0.0) || (before > 0.0 && local <= 0.0);
            if (crossed && !silent) FireStep(index, i);
        }
        if (!Alive(index, gen)) return false;
    }
    return true;
}

void TweenPlayer::Rewind(uint32_t index) {
    TweenNode& n = pool.At(index);
    if (n.kind == TweenNode::Kind::Value) {
        // A tween that has not begun has no start value to draw, so only its position is reset.
        if (n.begun) AdvanceValue(index, TweenNode::kBefore, true);
        n.pos = TweenNode::kBefore;
        return;
    }
    RewindSteps(index);
    n.pos = TweenNode::kBefore;
    n.pass = 0;
}

void TweenPlayer::RewindSteps(uint32_t index) {
    for (size_t k = pool.At(index).steps.size(); k-- > 0;) {
        TweenNode::Step& step = pool.At(index).steps[k];
        if (step.node == TweenNode::kNone) {
            // Forgetting the last time seen lets the callback fire again in the next pass.
            step.pos = TweenNode::kBefore;
        } else if (pool.IsAlive(step.node, step.generation)) {
            Rewind(step.node);
        }
    }
}

void TweenPlayer::FastForwardSteps(uint32_t index) {
    const double d = pool.At(index).sequenceDuration;
    const size_t count = pool.At(index).steps.size();
    for (size_t i = 0; i < count; ++i) {
        TweenNode::Step& step = pool.At(index).steps[i];
        if (step.node == TweenNode::kNone) {
            // As if the pass had been played through: with d = 3 and a callback at 1 this is 2, so
            // going back to 0.5 crosses it and fires it.
            step.pos = d - step.at;
        } else if (pool.IsAlive(step.node, step.generation)) {
            Advance(step.node, d - step.at, true);
        }
    }
}

void TweenPlayer::Complete(uint32_t index) {
    TweenNode& n = pool.At(index);
    if (n.state != TweenNode::State::Alive) return;
    // An endless node gets a finite loop count here, so that End() is a time it can reach. At 5
    // seconds with duration 2 and no delay, a restart tween gets 3 loops and ends at 6; a yo-yo is
    // on its way out in pass 2, so it gets 4 and ends at 8, back at its start.
    if (n.EffectiveLoops() < 0) {
        int64_t pass = n.pass;
        if (n.kind == TweenNode::Kind::Value) {
            pass = n.duration > 0.0f
                       ? static_cast<int64_t>(std::floor(std::max(n.pos - n.delay, 0.0) / n.duration))
                       : 0;
        }
        if (n.loopType == LoopType::Yoyo && (pass & 1) == 0) ++pass;
        n.loops = static_cast<int>(std::min<int64_t>(pass + 1, INT_MAX));
    }
    Advance(index, n.End());
}

bool TweenPlayer::ReachedEnd(uint32_t index) const {
    const TweenNode& n = pool.At(index);
    return n.pos >= n.End();
}

void TweenPlayer::End(uint32_t index) {
    if (pool.At(index).state != TweenNode::State::Alive) return;
    // The whole tree is dead before the first OnKill runs, so a callback that tries to end any
    // part of it again does nothing.
    MarkDead(index, true);
    FireKills(index);
}

void TweenPlayer::Drop(uint32_t index) {
    if (pool.At(index).state != TweenNode::State::Alive) return;
    MarkDead(index, false);
}

void TweenPlayer::MarkDead(uint32_t index, bool notify) {
    TweenNode& n = pool.At(index);
    if (n.state != TweenNode::State::Alive) return;
    n.state = TweenNode::State::Dead;
    n.killPending = notify;
    pool.NoteChange();
    for (const TweenNode::Step& step : n.steps) {
        if (step.node != TweenNode::kNone && pool.IsAlive(step.node, step.generation))
            MarkDead(step.node, notify);
    }
}

void TweenPlayer::FireKills(uint32_t index) {
    const uint32_t gen = pool.At(index).generation;
    const size_t count = pool.At(index).steps.size();
    for (size_t i = 0; i < count; ++i) {
        const TweenNode::Step& step = pool.At(index).steps[i];
        // Compares generations instead of asking whether the node is alive, since these nodes are
        // already dead; a slot reused by another tween is passed over.
        if (step.node != TweenNode::kNone && pool.At(step.node).generation == step.generation)
            FireKills(step.node);
    }
    TweenNode& n = pool.At(index);
    if (n.generation != gen || !n.killPending) return;
    // Cleared before the call, so a nested call cannot fire OnKill twice.
    n.killPending = false;
    Fire(index, &TweenNode::onKill);
}

void TweenPlayer::Fire(uint32_t index, std::function<void()> TweenNode::*callback) {
    TweenNode& n = pool.At(index);
    if (!(n.*callback)) return;
    // Moved out while it runs: the callback may replace itself, and the node may be reused meanwhile.
    const uint32_t gen = n.generation;
    std::function<void()> fn = std::move(n.*callback);
    n.*callback = nullptr;
    fn();
    TweenNode& after = pool.At(index);
    // Put back only if the slot still holds the same node and the callback set no replacement.
    // While it runs the member is empty, so a callback that triggers itself does not recurse.
    if (after.generation == gen && !(after.*callback)) after.*callback = std::move(fn);
}

void TweenPlayer::FireStep(uint32_t index, size_t step) {
    TweenNode::Step& s = pool.At(index).steps[step];
    if (!s.callback) return;
    const uint32_t gen = pool.At(index).generation;
    std::function<void()> fn = std::move(s.callback);
    s.callback = nullptr;
    fn();
    TweenNode& after = pool.At(index);
    // The step's index is checked again as well, because the callback may have changed the node's
    // steps.
    if (after.generation == gen && step < after.steps.size() && !after.steps[step].callback) {
        after.steps[step].callback = std::move(fn);
    }
}

}  // namespace engine
