#pragma once
// Routine: the coroutine type of timed routines. A behaviour writes
//   Routine Timer() { while (!lost) { co_await Wait::Seconds(1); ++time; } }
// and starts it with StartRoutine(Timer()). The first step runs at once; each co_await suspends until
// its condition holds in the frame phase that serves it (fixed step, frame, end of frame).
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>

namespace engine {

class Behaviour;
struct RoutineState;

enum class WaitKind { None, NextFrame, Seconds, Realtime, EndOfFrame, FixedStep, Until, Routine };

class Routine {
public:
    struct promise_type {
        RoutineState* state = nullptr;  // not owning; the state owns this frame

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle(h) {}
    Routine(Routine&& other) noexcept : handle(other.handle) { other.handle = {}; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // Hands the frame over to whoever starts the routine.
    Handle Release() {
        Handle h = handle;
        handle = {};
        return h;
    }
    bool Valid() const { return static_cast<bool>(handle); }

    struct Awaiter;
    // Awaiting a routine starts it on the same behaviour and continues once it has finished.
    Awaiter operator co_await() &&;

private:
    Handle handle;
};

// The shared record of one started routine: its frame, owner, status and current wait.
struct RoutineState {
    enum class Status { Running, Stopped, Done };

    Routine::Handle coro;
    Behaviour* owner = nullptr;  // not owning; the owner ends its routines before it goes
    Status status = Status::Running;

    WaitKind wait = WaitKind::None;
    double waitUntil = 0.0;
    std::function<bool()> predicate;
    std::shared_ptr<RoutineState> awaited;
    int64_t waitFrame = 0;   // frame in which the wait began
    uint64_t waitPass = 0;   // scheduler pass in which the wait began

    bool executing = false;
    bool killRequested = false;

    ~RoutineState();
    // Runs the routine until its next suspension; frees the frame when it has finished or was killed.
    void Resume();
    // Ends the routine for good (deferred while it is running its own step).
    void Kill();
    bool Done() const { return status == Status::Done; }
};

// The handle StartRoutine returns: stop and resume it, ask whether it is done.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<RoutineState> s) : state(std::move(s)) {}
    bool IsRunning() const { return state && state->status == RoutineState::Status::Running; }
    bool IsDone() const { return !state || state->Done(); }
    explicit operator bool() const { return static_cast<bool>(state); }
    bool operator==(const RoutineHandle& o) const { return state == o.state; }
    const std::shared_ptr<RoutineState>& State() const { return state; }
    void Reset() { state.reset(); }

private:
    std::shared_ptr<RoutineState> state;
};

// Awaitables of routines.
struct WaitAwaiter {
    WaitKind kind;
    double seconds = 0.0;
    std::function<bool()> predicate;
    std::shared_ptr<RoutineState> awaited;

    bool await_ready() const noexcept { return false; }
    bool await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

namespace Wait {
inline WaitAwaiter NextFrame() { return {WaitKind::NextFrame}; }
// Scaled game time: stretched by slow motion, never completes at time scale 0.
inline WaitAwaiter Seconds(double s) { return {WaitKind::Seconds, s}; }
// Unscaled (real) time.
inline WaitAwaiter Realtime(double s) { return {WaitKind::Realtime, s}; }
inline WaitAwaiter EndOfFrame() { return {WaitKind::EndOfFrame}; }
inline WaitAwaiter FixedStep() { return {WaitKind::FixedStep}; }
inline WaitAwaiter Until(std::function<bool()> predicate) { return {WaitKind::Until, 0.0, std::move(predicate)}; }
// Waits until a started routine has finished.
inline WaitAwaiter For(const RoutineHandle& routine) { return {WaitKind::Routine, 0.0, {}, routine.State()}; }
}  // namespace Wait

struct Routine::Awaiter {
    Routine child;
    std::shared_ptr<RoutineState> started;

    bool await_ready() const noexcept { return false; }
    bool await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

}  // namespace engine
