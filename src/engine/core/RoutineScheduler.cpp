/*
 * Keeps the started routines in one list and, once per phase, resumes those whose recorded wait is
 * met. Stopped routines stay in the list without being resumed, while finished ones are dropped at
 * the end of a pass.
 */
#include "engine/core/RoutineScheduler.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace engine {

void RoutineScheduler::Add(const std::shared_ptr<RoutineState>& state) { states.push_back(state); }

bool RoutineScheduler::Ready(RoutineState& s, Phase phase) const {
    if (s.status != RoutineState::Status::Running || s.executing || !s.coro) return false;
    // A wait that began during this pass (or, for frame waits, this frame) is served by a later one.
    switch (phase) {
        // Passes are compared, not frames, so several fixed steps in one frame can each advance a
        // routine: a wait begun in pass 7 is served from pass 8.
        case Phase::FixedStep: return s.wait == WaitKind::FixedStep && s.waitPass < pass;
        case Phase::EndOfFrame: return s.wait == WaitKind::EndOfFrame && s.waitPass < pass;
        case Phase::Frame: break;
    }
    if (s.waitFrame >= Time::frameCount()) return false;
    // Tolerates rounding in the clock: a wait until 2.0 is already met at 1.9999995.
    constexpr double kEpsilon = 1e-6;
    switch (s.wait) {
        case WaitKind::NextFrame: return true;
        case WaitKind::Seconds: return Time::timeAsDouble() + kEpsilon >= s.waitUntil;
        case WaitKind::Realtime: return Time::unscaledTimeAsDouble() + kEpsilon >= s.waitUntil;
        case WaitKind::Until: return !s.predicate || s.predicate();
        case WaitKind::Routine: return !s.awaited || s.awaited->Done();
        default: return false;
    }
}

void RoutineScheduler::Run(Phase phase) {
    ++pass;
    // Indexed because a resumed routine may add others and reallocate the vector. Finished entries
    // are erased only after the loop, so no index shifts.
    for (size_t i = 0; i < states.size(); ++i) {
        std::shared_ptr<RoutineState> s = states[i];  // kept alive while it runs
        if (Ready(*s, phase)) s->Resume();
    }
    std::erase_if(states, [](const std::shared_ptr<RoutineState>& s) { return s->Done(); });
}

size_t RoutineScheduler::Count() const {
    return static_cast<size_t>(std::count_if(states.begin(), states.end(), [](const auto& s) { return !s->Done(); }));
}

void RoutineScheduler::Clear() {
    for (auto& s : states) s->Kill();
    states.clear();
}

}  // namespace engine
