/*
 * Owns the pooled tween nodes and drives them once per frame from an engine stage hook. New nodes
 * go into the pool and onto the active list; Update moves the top-level ones through the player,
 * and Compact later removes what has ended or joined a sequence. Callbacks may create or kill
 * tweens at nearly any point, so loops that can run them go by index up to a count taken at the
 * start and check nodes again afterwards. Nested nodes are reached through their sequence.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

// Each manager takes a fresh serial, so handles left from an earlier one do not resolve in this
// one.
TweenManager::TweenManager(Engine& e) : engine(e), serial(nextSerial++) {
    live = this;
    hookId = engine.AddStageHook(Engine::Stage::AfterRoutines,
                                 [this] { Update(Time::deltaTime(), Time::unscaledDeltaTime()); });
}

TweenManager::~TweenManager() {
    // No callbacks here: the scenes, and whatever the callbacks captured, are gone already.
    engine.RemoveStageHook(hookId);
    // A newer manager may have taken over already; its registration must stay.
    if (live == this) live = nullptr;
}

TweenManager& TweenManager::Get() { return Engine::Current().Module<TweenManager>(); }

TweenManager* TweenManager::Find(uint64_t s) { return live && live->serial == s ? live : nullptr; }

TweenNode* TweenManager::AliveNode(uint32_t index, uint32_t generation) {
    return pool.IsAlive(index, generation) ? &pool.At(index) : nullptr;
}

// Both kinds of node start on the active list, even those soon to be nested; joining a sequence
// takes them off at the next Compact.
uint32_t TweenManager::NewNode(TweenNode::Kind kind) {
    uint32_t index = pool.Acquire();
    TweenNode& n = pool.At(index);
    n.kind = kind;
    // Made before this frame's update (or during it): first moves on the next update.
    n.skipIfBornThisFrame = true;
    n.bornFrame = Time::frameCount();
    n.bornClock = Time::unscaledTimeAsDouble();
    active.push_back(index);
    return index;
}

template <typename T>
Tween TweenManager::Make(TweenValue::Getter<T> get, TweenValue::Setter<T> set, T end, float duration,
                         Ref<Object> target) {
    uint32_t index = NewNode(TweenNode::Kind::Value);
    TweenNode& n = pool.At(index);
    // A negative duration counts as 0.
    n.duration = std::max(duration, 0.0f);
    n.value.Assign<T>(std::move(get), std::move(set), end);
    n.hasTarget = target.Get() != nullptr;
    if (n.hasTarget) n.target = std::move(target);
    return Tween(serial, index, n.generation);
}

Tween TweenManager::To(TweenValue::Getter<float> get, TweenValue::Setter<float> set, float end,
                       float duration, Ref<Object> target) {
    return Make<float>(std::move(get), std::move(set), end, duration, std::move(target));
}
Tween TweenManager::To(TweenValue::Getter<Vec2> get, TweenValue::Setter<Vec2> set, Vec2 end, float duration,
                       Ref<Object> target) {
    return Make<Vec2>(std::move(get), std::move(set), end, duration, std::move(target));
}
Tween TweenManager::To(TweenValue::Getter<Vec3> get, TweenValue::Setter<Vec3> set, Vec3 end, float duration,
                       Ref<Object> target) {
    return Make<Vec3>(std::move(get), std::move(set), end, duration, std::move(target));
}
Tween TweenManager::To(TweenValue::Getter<Color> get, TweenValue::Setter<Color> set, Color end,
                       float duration, Ref<Object> target) {
    return Make<Color>(std::move(get), std::move(set), end, duration, std::move(target));
}

Sequence TweenManager::NewSequence() {
    uint32_t index = NewNode(TweenNode::Kind::Sequence);
    // A sequence's own time runs evenly; the eases belong to its steps.
    pool.At(index).ease = Ease::Linear;
    return Sequence(serial, index, pool.At(index).generation);
}

// Places a child on the sequence's timeline and hands it over to the sequence. Nothing is changed
// unless all checks pass, so a refused child goes on running by itself.
bool TweenManager::AddStep(uint32_t seq, uint32_t seqGen, uint32_t child, uint32_t childGen,
                           Placement placement, double at) {
    TweenNode* s = AliveNode(seq, seqGen);
    TweenNode* c = AliveNode(child, childGen);
    if (!s || !c) return false;
    if (s->advanced || s->begun) {
        Log::Warning("Tween: a sequence takes no more steps once it has started");
        return false;
    }
    if (c->advanced || c->parent != TweenNode::kNone) {
        Log::Warning("Tween: only a tween that has not started and is in no sequence can be added to one");
        return false;
    }
    // Climbs from the sequence through its parents. Meeting the child on the way would close a
    // loop, and walks along parents or steps would then never end.
    for (uint32_t up = seq; up != TweenNode::kNone; up = pool.At(up).parent) {
        if (up == child) {
            Log::Warning("Tween: a sequence cannot hold itself");
            return false;
        }
    }
    switch (placement) {
        case Placement::Append:
            // With a length of 2 and a last step at 1.5, Append starts at 2, Join at 1.5, and
            // Insert at the given time, with negative times raised to 0.
            at = s->sequenceDuration;
            break;
        case Placement::Join:
            at = s->lastStepAt;
            break;
        case Placement::Insert:
            at = std::max(at, 0.0);
            break;
    }
    s->lastStepAt = at;
    // From here Update passes the child over as nested; the noted change makes the next Compact
    // take it off the active list.
    c->parent = seq;
    pool.NoteChange();
    // The child's End() is read now. Inserting one that ends after 1 second at 0.5 leaves a length
    // of 2 as it is, while at 1.5 it makes it 2.5.
    s->sequenceDuration = std::max(s->sequenceDuration, at + c->End());
    s->steps.push_back({child, childGen, at, TweenNode::kBefore, {}});
    return true;
}

bool TweenManager::AddCallback(uint32_t seq, uint32_t seqGen, double at, bool atEnd,
                               std::function<void()> fn) {
    TweenNode* s = AliveNode(seq, seqGen);
    if (!s) return false;
    if (s->advanced || s->begun) {
        Log::Warning("Tween: a sequence takes no more steps once it has started");
        return false;
    }
    at = atEnd ? s->sequenceDuration : std::max(at, 0.0);
    // A callback beyond the end lengthens the sequence. lastStepAt stays, so a following Join
    // still lines up with the last tween or sequence added.
    s->sequenceDuration = std::max(s->sequenceDuration, at);
    // A step without a node is a callback step; the searches through steps skip it.
    s->steps.push_back({TweenNode::kNone, 0, at, TweenNode::kBefore, std::move(fn)});
    return true;
}

bool TweenManager::AddInterval(uint32_t seq, uint32_t seqGen, double seconds, bool prepend) {
    TweenNode* s = AliveNode(seq, seqGen);
    if (!s) return false;
    if (s->advanced || s->begun) {
        Log::Warning("Tween: a sequence takes no more steps once it has started");
        return false;
    }
    seconds = std::max(seconds, 0.0);
    // An interval is stored as no step of its own. Prepending 1 second moves steps at 0 and 2 to 1
    // and 3; appending only adds length, so the next Append starts later.
    if (prepend) {
        for (TweenNode::Step& step : s->steps) step.at += seconds;
        s->lastStepAt += seconds;
    }
    s->sequenceDuration += seconds;
    return true;
}

void TweenManager::Update(float scaledDelta, float unscaledDelta) {
    // A callback that gets back here must not advance the tweens a second time.
    if (updating) return;
    updating = true;
    const int64_t frame = Time::frameCount();
    const double clock = Time::unscaledTimeAsDouble();
    // By index up to the count at the start: tweens made by callbacks wait for the next update.
    const size_t count = active.size();
    for (size_t i = 0; i < count; ++i) {
        const uint32_t index = active[i];
        TweenNode& n = pool.At(index);
        if (n.state != TweenNode::State::Alive || n.parent != TweenNode::kNone) continue;
        // A destroyed target ends the tween before its setter could run again.
        if (n.hasTarget && !n.target.Get()) {
            player.Drop(index);
            continue;
        }
        if (n.skipIfBornThisFrame) {
            // Cleared at the first look, so the birth test is made once. The wait applies only if
            // frame and clock both still equal those at creation.
            n.skipIfBornThisFrame = false;
            if (n.bornFrame == frame && n.bornClock == clock) continue;
        }
        if (n.paused) continue;
        const double dt = n.unscaled ? unscaledDelta : scaledDelta;
        // The first move goes through even with a delta of 0, so a tween made at time scale 0 can
        // still begin; after that, zero steps are skipped.
        if (dt <= 0.0 && n.advanced) continue;
        n.advanced = true;
        n.elapsed += dt;
        player.Advance(index, n.elapsed);
        // Advance may run callbacks that kill this tween, so its state is read again to avoid
        // ending it twice.
        if (pool.At(index).state == TweenNode::State::Alive && player.ReachedEnd(index)) player.End(index);
    }
    updating = false;
    // Erasing has to wait until the loop is over, since it shifts the entries the loop counts by
    // index.
    Compact();
}

void TweenManager::Compact() {
    // Skips the scan in frames where the pool noted no change.
    if (!pool.TakeChange()) return;
    std::erase_if(active, [this](uint32_t index) {
        TweenNode& n = pool.At(index);
        if (n.state == TweenNode::State::Free) return true;
        // Nested nodes are driven (and freed) by their sequence.
        if (n.parent != TweenNode::kNone) return true;
        if (n.state == TweenNode::State::Dead) {
            // A dead top-level node gives back its whole tree, nested nodes included.
            pool.FreeTree(index);
            return true;
        }
        return false;
    });
}

bool TweenManager::Matches(const TweenNode& n, const TweenId& id) {
    // Untagged tweens carry an empty id, which equals another empty id; without this test, killing
    // by an empty id would hit all of them.
    if (id.IsNone()) return false;
    if (n.id == id) return true;
    return id.GetKind() == TweenId::Kind::Object && n.hasTarget &&
           n.target.RawAnchor().get() == id.ObjectKey();
}

// Completing can run callbacks that end the tween themselves, so the generation taken first
// decides whether End is still due.
void TweenManager::KillNode(uint32_t index, bool complete) {
    const uint32_t gen = pool.At(index).generation;
    if (!pool.IsAlive(index, gen)) return;
    if (complete) player.Complete(index);
    if (pool.IsAlive(index, gen)) player.End(index);
}

// Ends the outermost match and stops there: a tagged sequence counts as 1 however many of its
// steps carry the id too. Without a match, the steps are searched one by one.
int TweenManager::KillMatching(uint32_t index, const TweenId& id, bool complete) {
    const uint32_t gen = pool.At(index).generation;
    if (!pool.IsAlive(index, gen)) return 0;
    if (Matches(pool.At(index), id)) {
        KillNode(index, complete);
        return 1;
    }
    int count = 0;
    // By index and re-read: callbacks of killed tweens may change the pool.
    for (size_t i = 0; i < pool.At(index).steps.size(); ++i) {
        const TweenNode::Step step = pool.At(index).steps[i];
        if (step.node != TweenNode::kNone && pool.IsAlive(step.node, step.generation)) {
            count += KillMatching(step.node, id, complete);
        }
        // A callback may have ended this sequence, and its steps must not be read after that.
        if (!pool.IsAlive(index, gen)) break;
    }
    return count;
}

int TweenManager::Kill(const TweenId& id, bool complete) {
    int count = 0;
    // Tweens made by the callbacks of killed ones are not killed.
    const size_t n = active.size();
    for (size_t i = 0; i < n; ++i) {
        const uint32_t index = active[i];
        // Nested tweens are found through their sequence; visiting them here as well would search
        // them twice.
        if (pool.At(index).parent != TweenNode::kNone) continue;
        count += KillMatching(index, id, complete);
    }
    return count;
}

int TweenManager::KillAll(bool complete) {
    int count = 0;
    const size_t n = active.size();
    for (size_t i = 0; i < n; ++i) {
        const uint32_t index = active[i];
        const TweenNode& node = pool.At(index);
        // Dead entries can linger until the next Compact, and nested ones are left to their
        // sequence, so the result counts top-level tweens.
        if (node.state != TweenNode::State::Alive || node.parent != TweenNode::kNone) continue;
        KillNode(index, complete);
        ++count;
    }
    return count;
}

// Counts only tweens that change: with three running and one already paused it returns 3.
int TweenManager::PauseAll() {
    int count = 0;
    for (uint32_t index : active) {
        TweenNode& n = pool.At(index);
        if (n.state != TweenNode::State::Alive || n.parent != TweenNode::kNone || n.paused) continue;
        n.paused = true;
        ++count;
    }
    return count;
}

int TweenManager::PlayAll() {
    int count = 0;
    for (uint32_t index : active) {
        TweenNode& n = pool.At(index);
        if (n.state != TweenNode::State::Alive || n.parent != TweenNode::kNone || !n.paused) continue;
        n.paused = false;
        ++count;
    }
    return count;
}

// Looks at top-level tweens only. An id carried just by a nested tween pauses nothing, as its
// sequence decides whether it plays.
int TweenManager::Pause(const TweenId& id) {
    int count = 0;
    for (uint32_t index : active) {
        TweenNode& n = pool.At(index);
        if (n.state != TweenNode::State::Alive || n.parent != TweenNode::kNone || !Matches(n, id)) continue;
        if (!n.paused) ++count;
        n.paused = true;
    }
    return count;
}

int TweenManager::Play(const TweenId& id) {
    int count = 0;
    for (uint32_t index : active) {
        TweenNode& n = pool.At(index);
        if (n.state != TweenNode::State::Alive || n.parent != TweenNode::kNone || !Matches(n, id)) continue;
        if (n.paused) ++count;
        n.paused = false;
    }
    return count;
}

// Searches the way KillMatching does but changes nothing, and stops at the first live match.
bool TweenManager::AnyMatching(uint32_t index, const TweenId& id) const {
    const TweenNode& n = pool.At(index);
    if (n.state != TweenNode::State::Alive) return false;
    if (Matches(n, id)) return true;
    for (const TweenNode::Step& step : n.steps) {
        if (step.node != TweenNode::kNone && pool.IsAlive(step.node, step.generation) &&
            AnyMatching(step.node, id)) {
            return true;
        }
    }
    return false;
}

bool TweenManager::IsTweening(const TweenId& id) const {
    for (uint32_t index : active) {
        if (pool.At(index).parent == TweenNode::kNone && AnyMatching(index, id)) return true;
    }
    return false;
}

bool TweenManager::IsPlaying(const TweenId& id) const {
    for (uint32_t index : active) {
        const TweenNode& n = pool.At(index);
        // A paused sequence hides matches inside it, so IsTweening can be true while this is
        // false.
        if (n.parent == TweenNode::kNone && !n.paused && AnyMatching(index, id)) return true;
    }
    return false;
}

// The list's size would be too high, as it may still hold ended and nested nodes.
int TweenManager::ActiveCount() const {
    int count = 0;
    for (uint32_t index : active) {
        const TweenNode& n = pool.At(index);
        if (n.state == TweenNode::State::Alive && n.parent == TweenNode::kNone) ++count;
    }
    return count;
}

}  // namespace engine
