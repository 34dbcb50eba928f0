/*
 * Runs timed routines as coroutines whose frame has one owner at a time: a Routine until it is
 * released, then a RoutineState. Each co_await reaches an await_suspend function, which writes the
 * wait into that state. RoutineScheduler tests the recorded wait and calls Resume once it is met.
 */
#include "engine/core/Routine.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

void Routine::promise_type::unhandled_exception() {
    // No exception may cross the frame loop: the routine ends here and the game goes on.
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error("Routine ended by an exception: {}", e.what());
    } catch (...) {
        Log::Error("Routine ended by an unknown exception");
    }
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle) handle.destroy();
        handle = other.handle;
        other.handle = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle) handle.destroy();
}

Routine::Awaiter Routine::operator co_await() && { return Awaiter{std::move(*this), nullptr}; }

RoutineState::~RoutineState() {
    if (coro) coro.destroy();
}

void RoutineState::Resume() {
    if (status == Status::Done || !coro || executing) return;
    executing = true;
    // The old wait is cleared before the coroutine runs, because its next co_await records the new
    // one during resume(); clearing afterwards would erase it.
    wait = WaitKind::None;
    predicate = nullptr;
    awaited.reset();
    coro.resume();
    executing = false;
    // final_suspend always suspends, so a finished frame still exists here and has to be destroyed
    // by hand.
    if (coro.done() || killRequested) {
        coro.destroy();
        coro = {};
        status = Status::Done;
        predicate = nullptr;
        awaited.reset();
    }
}

void RoutineState::Kill() {
    // Destroying a coroutine that is not suspended is undefined behaviour, so a routine that kills
    // itself is only marked; Resume frees it after the step.
    if (executing) {
        killRequested = true;
        return;
    }
    if (coro) {
        coro.destroy();
        coro = {};
    }
    status = Status::Done;
    predicate = nullptr;
    awaited.reset();
}

static void BeginWait(RoutineState& s, WaitKind kind) {
    s.wait = kind;
    s.waitFrame = Time::frameCount();
    // Pass numbers start at 1, so 0 counts as older than any pass.
    s.waitPass = Engine::HasCurrent() ? Engine::Current().Routines().CurrentPass() : 0;
}

bool WaitAwaiter::await_suspend(Routine::Handle h) {
    RoutineState* s = h.promise().state;
    assert(s && "a routine must be started through StartRoutine");
    if (kind == WaitKind::Routine && (!awaited || awaited->Done())) return false;
    BeginWait(*s, kind);
    switch (kind) {
        case WaitKind::Seconds: s->waitUntil = Time::timeAsDouble() + seconds; break;
        case WaitKind::Realtime: s->waitUntil = Time::unscaledTimeAsDouble() + seconds; break;
        case WaitKind::Until: s->predicate = std::move(predicate); break;
        case WaitKind::Routine: s->awaited = std::move(awaited); break;
        default: break;
    }
    return true;
}

bool Routine::Awaiter::await_suspend(Routine::Handle h) {
    RoutineState* parent = h.promise().state;
    assert(parent && parent->owner);
    RoutineHandle handle = parent->owner->StartRoutine(std::move(child));
    started = handle.State();
    // A child that finished in its first step leaves nothing to wait for; returning false lets the
    // parent continue at once.
    if (!started || started->Done()) return false;
    BeginWait(*parent, WaitKind::Routine);
    parent->awaited = started;
    return true;
}

}  // namespace engine
