/*
 * Implements enabling and routine ownership for components. SetEnabled runs the wake, enable and
 * disable hooks in order, with flags that keep OnEnable and OnDisable paired. Routines are shared
 * between this object, the engine's scheduler and the handles, and they are killed with the
 * behaviour.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace engine {

Behaviour::~Behaviour() { EndRoutines(); }

Transform& Behaviour::transform() const { return owner->transform(); }

bool Behaviour::isActiveAndEnabled() const { return isEnabled && !destroyed && owner && owner->activeInHierarchy(); }

void Behaviour::SetEnabled(bool value) {
    if (value == isEnabled) return;
    isEnabled = value;
    if (!owner || destroyed || !owner->activeInHierarchy()) return;
    if (value) {
        if (!awoken) {
            awoken = true;
            Awake();
        }
        // Tested again because Awake may itself have called SetEnabled, either turning this off or
        // already running OnEnable.
        if (!onEnableCalled && isEnabled) {
            onEnableCalled = true;
            if (Engine::HasCurrent()) Engine::Current().QueueStart(*this);
            OnEnable();
        }
    } else if (onEnableCalled) {
        onEnableCalled = false;
        OnDisable();
    }
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    if (!routine.Valid()) return {};
    if (!owner || !owner->activeInHierarchy() || destroyed) {
        Log::Warning("Routine not started: object \"{}\" is inactive", owner ? owner->name : std::string("?"));
        return {};
    }
    // Finished routines are dropped only here, so the list does not grow with each start.
    std::erase_if(routines, [](const std::shared_ptr<RoutineState>& s) { return s->Done(); });
    auto state = std::make_shared<RoutineState>();
    state->coro = routine.Release();
    state->coro.promise().state = state.get();
    state->owner = this;
    routines.push_back(state);
    // The state is in both lists before its first step, so that step can already stop it.
    Engine::Current().Routines().Add(state);
    state->Resume();  // the first step runs at once
    return RoutineHandle(state);
}

void Behaviour::StartRoutine(const RoutineHandle& handle) {
    const auto& s = handle.State();
    if (!s || s->owner != this || s->Done()) return;
    if (!owner || !owner->activeInHierarchy()) return;
    if (s->status == RoutineState::Status::Stopped) {
        s->status = RoutineState::Status::Running;
        // This copy keeps the state alive during the step, whatever the step does to the handle or
        // the list.
        std::shared_ptr<RoutineState> keep = s;
        keep->Resume();
    }
}

void Behaviour::StopRoutine(const RoutineHandle& handle) {
    const auto& s = handle.State();
    if (!s || s->owner != this || s->Done()) return;
    // Only marks the routine; it stays listed, so StartRoutine with the same handle can continue
    // it.
    s->status = RoutineState::Status::Stopped;
}

void Behaviour::StopAllRoutines() { EndRoutines(); }

void Behaviour::EndRoutines() {
    // The list is moved out first, so anything that touches routines during a Kill does not
    // disturb this loop.
    auto list = std::move(routines);
    routines.clear();
    for (auto& s : list) s->Kill();
}

}  // namespace engine
