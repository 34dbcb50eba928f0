/*
 * Turns changes of the active state into behaviour hooks. SetActive, Attach and the scene compare
 * or read activeInHierarchy, then PropagateActivation walks the subtree and wakes or disables each
 * behaviour. The hooks may change the hierarchy themselves, so the state is read again between
 * steps.
 */
#include "engine/core/SceneObject.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

namespace engine {

SceneObject::SceneObject(Scene& scene, std::string objectName)
    : name(std::move(objectName)), owningScene(&scene), xform(*this) {}

SceneObject::~SceneObject() {
    // Behaviours go first so that their destructors can still see the object.
    behaviours.clear();
}

bool SceneObject::activeInHierarchy() const {
    // The kept answer holds only for the epoch it was computed in. activeEpoch starts at 0 and the
    // global epoch at 1, so the first call computes it.
    if (activeEpoch == activationEpoch) return activeKept;
    const Transform* p = xform.Parent();
    activeKept = isActiveSelf && owningScene->activated && (!p || p->Owner().activeInHierarchy());
    activeEpoch = activationEpoch;
    return activeKept;
}

void SceneObject::SetActive(bool value) {
    if (value == isActiveSelf) return;
    bool was = activeInHierarchy();
    isActiveSelf = value;
    ActivationChanged();
    bool now = activeInHierarchy();
    // Under an inactive parent both values are false, so only the flag changes and no hook runs.
    if (was != now) PropagateActivation(now);
}

void SceneObject::Attach(std::unique_ptr<Behaviour> behaviour) {
    Behaviour& b = *behaviour;
    b.owner = this;
    behaviours.push_back(std::move(behaviour));
    if (Engine::HasCurrent()) Engine::Current().Register(b);
    if (activeInHierarchy()) ActivateBehaviour(b);
}

void SceneObject::ActivateBehaviour(Behaviour& b) {
    if (b.destroyed) return;
    if (!b.awoken) {
        // Flags are set before their hooks, so a hook that triggers activation again does not run
        // twice.
        b.awoken = true;
        b.Awake();
    }
    // Awake may have deactivated the object or disabled the behaviour, hence the fresh check.
    if (b.isEnabled && !b.onEnableCalled && activeInHierarchy()) {
        b.onEnableCalled = true;
        if (Engine::HasCurrent()) Engine::Current().QueueStart(b);
        b.OnEnable();
    }
}

void SceneObject::DeactivateBehaviour(Behaviour& b) {
    if (b.onEnableCalled) {
        b.onEnableCalled = false;
        b.OnDisable();
    }
    // Deactivating an object ends the routines of all its behaviours, enabled or not.
    b.EndRoutines();
}

void SceneObject::PropagateActivation(bool nowActive) {
    // Indexes, not iterators: hooks may add behaviours or children.
    for (size_t i = 0; i < behaviours.size(); ++i) {
        Behaviour& b = *behaviours[i];
        if (nowActive) {
            // A hook switched the object off again; that nested call has already run the disabling
            // pass.
            if (!activeInHierarchy()) return;
            ActivateBehaviour(b);
        } else {
            DeactivateBehaviour(b);
        }
    }
    std::vector<Transform*> kids = xform.Children();
    for (Transform* c : kids) {
        SceneObject& child = c->Owner();
        // Children that are off themselves were inactive before and stay so, so their subtree
        // needs no hooks.
        if (child.isActiveSelf) child.PropagateActivation(nowActive && child.activeInHierarchy());
    }
}

void SceneObject::RemoveDestroyedBehaviours() {
    std::erase_if(behaviours, [](const std::unique_ptr<Behaviour>& b) { return b->destroyed; });
}

}  // namespace engine
