#pragma once
// Behaviour: base of every component. The engine calls its hooks only while its object is active in
// the hierarchy and it is enabled; Start runs before its first FixedUpdate or Update.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {

class SceneObject;
class Transform;
class Collider;
struct Collision;

class Behaviour : public Object {
public:
    Behaviour() = default;
    ~Behaviour() override;

    SceneObject& gameObject() const { return *owner; }
    Transform& transform() const;
    bool enabled() const { return isEnabled; }
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const;

    RoutineHandle StartRoutine(Routine routine);
    // Resumes a stopped routine where it stopped (its next step runs at once).
    void StartRoutine(const RoutineHandle& handle);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    // Hooks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnBecameVisible() {}
    virtual void OnBecameInvisible() {}
    // A message sent to this object by name (platform callbacks arrive this way between frames).
    virtual void OnMessage(const std::string& /*method*/, const std::string& /*body*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}

    bool IsStarted() const { return started; }

private:
    friend class SceneObject;
    friend class Engine;
    void EndRoutines();

    SceneObject* owner = nullptr;  // not owning: the object owns this behaviour
    bool isEnabled = true;
    bool awoken = false;
    bool started = false;
    bool onEnableCalled = false;
    bool destroyed = false;
    std::vector<std::shared_ptr<RoutineState>> routines;
};

}  // namespace engine
