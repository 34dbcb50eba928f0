#pragma once
// SceneObject: a named object in a scene with a layer, an active flag, a Transform and its behaviours.
// The scene owns it; everyone else holds a Ref<SceneObject>.
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

class SceneObject : public Object {
public:
    SceneObject(Scene& scene, std::string name);
    ~SceneObject() override;

    std::string name;
    int layer = 0;  // 0–31
    std::string tag;

    Transform& transform() { return xform; }
    const Transform& transform() const { return xform; }
    Scene& scene() const { return *owningScene; }

    bool activeSelf() const { return isActiveSelf; }
    // Active itself, in a loaded scene, under active parents. Kept until anything anywhere changes
    // what is active (SetActive, a new parent, a scene loaded or gone), so the many asks of one frame
    // do not each climb the hierarchy.
    bool activeInHierarchy() const;
    void SetActive(bool value);
    // Something changed what is active: every kept answer of activeInHierarchy is stale.
    static void ActivationChanged() { ++activationEpoch; }

    template <typename T, typename... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Behaviour, T>);
        auto b = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *b;
        ref.frameHooks = Behaviour::FrameHooksOf<T>();
        Attach(std::move(b));
        return ref;
    }

    template <typename T>
    T* GetComponent() const {
        for (const auto& b : behaviours) {
            if (b->destroyed) continue;
            if (auto* t = dynamic_cast<T*>(b.get())) return t;
        }
        return nullptr;
    }

    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& b : behaviours) {
            if (b->destroyed) continue;
            if (auto* t = dynamic_cast<T*>(b.get())) out.push_back(t);
        }
        return out;
    }

    // Depth first, this object first; inactive objects only with includeInactive.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* c : xform.Children()) {
            if (T* t = c->Owner().template GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }

    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }

    template <typename T>
    T* GetComponentInParent() const {
        for (const Transform* t = &xform; t; t = t->Parent()) {
            if (T* c = t->Owner().template GetComponent<T>()) return c;
        }
        return nullptr;
    }

    const std::vector<std::unique_ptr<Behaviour>>& Behaviours() const { return behaviours; }
    bool IsDestroyRequested() const { return destroyRequested; }

private:
    friend class Scene;
    friend class Engine;
    friend class Behaviour;
    friend class Transform;

    template <typename T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (const auto& b : behaviours) {
            if (b->destroyed) continue;
            if (auto* t = dynamic_cast<T*>(b.get())) out.push_back(t);
        }
        for (Transform* c : xform.Children()) c->Owner().template CollectInChildren<T>(out, includeInactive);
    }

    void Attach(std::unique_ptr<Behaviour> behaviour);
    // Runs Awake/OnEnable or OnDisable on this subtree after its active-in-hierarchy state changed.
    void PropagateActivation(bool nowActive);
    void ActivateBehaviour(Behaviour& b);
    void DeactivateBehaviour(Behaviour& b);
    void RemoveDestroyedBehaviours();

    // What every frame's passes over renderers, colliders and behaviours read sits together.
    Scene* owningScene;  // not owning
    mutable uint64_t activeEpoch = 0;  // the epoch activeKept was worked out in
    bool isActiveSelf = true;
    mutable bool activeKept = false;
    bool destroyRequested = false;
    static inline uint64_t activationEpoch = 1;
    Transform xform;
    std::vector<std::unique_ptr<Behaviour>> behaviours;
};

}  // namespace engine
