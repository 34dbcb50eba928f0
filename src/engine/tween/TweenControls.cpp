/*
 * Implements the shared handle calls by finding the node behind the handle and changing it in
 * place. Nothing is cached between calls: Alive asks the manager each time, so a stale handle
 * falls through to a no-op, false or 0.
 */
#include "engine/tween/TweenControls.h"

#include <algorithm>

#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"

namespace engine {

// Two checks in turn: the serial must belong to the live manager, and the generation must fit the
// slot, which may have been reused since.
template <typename Self>
TweenNode* TweenControls<Self>::Alive() const {
    TweenManager* m = TweenManager::Find(manager);
    return m ? m->AliveNode(index, generation) : nullptr;
}

template <typename Self>
Self TweenControls<Self>::SetDelay(float seconds) {
    if (TweenNode* n = Alive()) n->delay = std::max(seconds, 0.0f);
    return Me();
}

template <typename Self>
Self TweenControls<Self>::SetLoops(int count, LoopType type) {
    if (TweenNode* n = Alive()) {
        // Any negative count is stored as -1 and 0 as 1, so -5 means forever.
        n->loops = count < 0 ? -1 : std::max(count, 1);
        n->loopType = type;
    }
    return Me();
}

template <typename Self>
Self TweenControls<Self>::SetId(TweenId id) {
    if (TweenNode* n = Alive()) n->id = std::move(id);
    return Me();
}

template <typename Self>
Self TweenControls<Self>::SetTarget(Ref<Object> target) {
    if (TweenNode* n = Alive()) {
        // Read before the move empties target. The flag lets the update tell a tween without a
        // target from one whose target was destroyed.
        n->hasTarget = target.Get() != nullptr;
        n->target = n->hasTarget ? std::move(target) : Ref<Object>();
    }
    return Me();
}

template <typename Self>
Self TweenControls<Self>::SetUpdate(bool unscaledTime) {
    if (TweenNode* n = Alive()) n->unscaled = unscaledTime;
    return Me();
}

// Each event has one slot on the node, so a second call replaces the earlier callback.
template <typename Self>
Self TweenControls<Self>::OnStart(std::function<void()> callback) {
    if (TweenNode* n = Alive()) n->onStart = std::move(callback);
    return Me();
}

template <typename Self>
Self TweenControls<Self>::OnUpdate(std::function<void()> callback) {
    if (TweenNode* n = Alive()) n->onUpdate = std::move(callback);
    return Me();
}

template <typename Self>
Self TweenControls<Self>::OnComplete(std::function<void()> callback) {
    if (TweenNode* n = Alive()) n->onComplete = std::move(callback);
    return Me();
}

template <typename Self>
Self TweenControls<Self>::OnKill(std::function<void()> callback) {
    if (TweenNode* n = Alive()) n->onKill = std::move(callback);
    return Me();
}

template <typename Self>
bool TweenControls<Self>::IsActive() const {
    return Alive() != nullptr;
}

template <typename Self>
bool TweenControls<Self>::IsPlaying() const {
    TweenManager* m = TweenManager::Find(manager);
    if (!m || !m->AliveNode(index, generation)) return false;
    uint32_t top = index;
    while (m->pool.At(top).parent != TweenNode::kNone) top = m->pool.At(top).parent;
    return !m->pool.At(top).paused;
}

template <typename Self>
void TweenControls<Self>::Pause() {
    if (TweenNode* n = Alive()) n->paused = true;
}

template <typename Self>
void TweenControls<Self>::Play() {
    if (TweenNode* n = Alive()) n->paused = false;
}

template <typename Self>
void TweenControls<Self>::Kill(bool complete) {
    TweenManager* m = TweenManager::Find(manager);
    // KillNode takes a bare index, so without the generation check an old handle could end another
    // tween that now uses the slot.
    if (m && m->AliveNode(index, generation)) m->KillNode(index, complete);
}

template <typename Self>
float TweenControls<Self>::Duration(bool includeLoops) const {
    const TweenNode* n = Alive();
    if (!n) return 0.0f;
    if (!includeLoops) return static_cast<float>(n->PassLength());
    const double total = n->Total();
    return total == TweenNode::kForever ? -1.0f : static_cast<float>(total);
}

// The bodies live in this source file, so both handle types have to be instantiated here for other
// files to link.
template class TweenControls<Tween>;
template class TweenControls<Sequence>;

}  // namespace engine
