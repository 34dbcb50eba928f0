/*
 * Builds a sequence's timeline by forwarding each call, with the handle's index and generation, to
 * the manager that made it. The handle holds no steps itself, so copies of it all extend the same
 * sequence. A refused step is not reported to the caller: the chain simply goes on.
 */
#include "engine/tween/Sequence.h"

#include "engine/tween/TweenManager.h"

namespace engine {

template <typename Handle>
Sequence Sequence::Add(const Handle& child, int placement, float at) {
    TweenManager* m = TweenManager::Find(manager);
    // An index only has meaning in its own manager's pool, so a child from another manager is
    // skipped. The manager checks both generations.
    if (m && child.manager == manager) {
        m->AddStep(index, generation, child.index, child.generation,
                   static_cast<TweenManager::Placement>(placement), at);
    }
    return *this;
}

Sequence Sequence::Append(const Tween& t) {
    // The time of 0 is a filler: AddStep works out the start itself for Append and Join.
    return Add(t, static_cast<int>(TweenManager::Placement::Append), 0);
}
Sequence Sequence::Append(const Sequence& s) {
    return Add(s, static_cast<int>(TweenManager::Placement::Append), 0);
}
Sequence Sequence::Join(const Tween& t) { return Add(t, static_cast<int>(TweenManager::Placement::Join), 0); }
Sequence Sequence::Join(const Sequence& s) {
    return Add(s, static_cast<int>(TweenManager::Placement::Join), 0);
}
Sequence Sequence::Insert(float at, const Tween& t) {
    return Add(t, static_cast<int>(TweenManager::Placement::Insert), at);
}
Sequence Sequence::Insert(float at, const Sequence& s) {
    return Add(s, static_cast<int>(TweenManager::Placement::Insert), at);
}

Sequence Sequence::AppendInterval(float seconds) {
    if (TweenManager* m = TweenManager::Find(manager)) m->AddInterval(index, generation, seconds, false);
    return *this;
}

Sequence Sequence::PrependInterval(float seconds) {
    if (TweenManager* m = TweenManager::Find(manager)) m->AddInterval(index, generation, seconds, true);
    return *this;
}

// With the at-end flag set, AddCallback ignores the time passed and uses the sequence's current
// length.
Sequence Sequence::AppendCallback(std::function<void()> callback) {
    if (TweenManager* m = TweenManager::Find(manager))
        m->AddCallback(index, generation, 0, true, std::move(callback));
    return *this;
}

Sequence Sequence::InsertCallback(float at, std::function<void()> callback) {
    if (TweenManager* m = TweenManager::Find(manager))
        m->AddCallback(index, generation, at, false, std::move(callback));
    return *this;
}

}  // namespace engine
