#pragma once
// Behaviour: base of every component. The engine calls its hooks only while its object is active in
// the hierarchy and it is enabled; Start runs before its first FixedUpdate or Update.
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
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
    // The per-frame hooks. The engine calls a behaviour's only when its class has a body for them, so a
    // component that only reacts to events costs nothing from frame to frame.
    enum FrameHook : uint8_t { kFixedUpdate = 1, kUpdate = 2, kLateUpdate = 4, kAllFrameHooks = 7 };
    // The frame hooks class T, or a class between it and Behaviour, declares (see below).
    template <typename T>
    static constexpr uint8_t FrameHooksOf();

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
    uint8_t FrameHooks() const { return frameHooks; }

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
    uint64_t registration = 0;  // the engine's count when it was registered: Start hooks run in this order
    uint8_t frameHooks = kAllFrameHooks;  // set by SceneObject::AddComponent from the class
    std::vector<std::shared_ptr<RoutineState>> routines;
};

namespace frame_hooks {
// `&T::Update` names the member of the class that declares it, so its type tells at compile time whether
// anyone below Behaviour declared the hook. A name that cannot be taken (private, overloaded) fails
// these checks and so counts as declared: the hook is then called, as it always was.
template <typename T>
concept KeepsFixedUpdate = std::is_same_v<decltype(&T::FixedUpdate), void (Behaviour::*)()>;
template <typename T>
concept KeepsUpdate = std::is_same_v<decltype(&T::Update), void (Behaviour::*)()>;
template <typename T>
concept KeepsLateUpdate = std::is_same_v<decltype(&T::LateUpdate), void (Behaviour::*)()>;
}  // namespace frame_hooks

template <typename T>
constexpr uint8_t Behaviour::FrameHooksOf() {
    static_assert(std::is_base_of_v<Behaviour, T>);
    return static_cast<uint8_t>((frame_hooks::KeepsFixedUpdate<T> ? 0 : kFixedUpdate) |
                                (frame_hooks::KeepsUpdate<T> ? 0 : kUpdate) |
                                (frame_hooks::KeepsLateUpdate<T> ? 0 : kLateUpdate));
}

}  // namespace engine
