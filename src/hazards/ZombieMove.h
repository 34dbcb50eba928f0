#pragma once
// ZombieMove: the movement routine of a ground zombie. It is chosen at start but not run; the first
// Start runs it from its beginning, Stop pauses it, and a later Start resumes it where it stopped
// without repeating its first step. A routine that has ended stays ended.
#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"

namespace game {

// ZombieMove: a chosen-then-started, pausable routine of one zombie.
class ZombieMove {
public:
    // Chooses the routine (not started yet); replaces one chosen before.
    void Set(engine::Routine routine);
    bool IsSet() const { return pending.Valid() || static_cast<bool>(handle); }
    // Runs it (first time) or resumes it (after Stop) on `owner`; nothing when none was chosen or it ended.
    void Start(engine::Behaviour& owner);
    void Stop(engine::Behaviour& owner);
    bool IsRunning() const { return handle.IsRunning(); }
    bool IsDone() const { return handle && handle.IsDone(); }
    const engine::RoutineHandle& Handle() const { return handle; }

private:
    engine::Routine pending;
    engine::RoutineHandle handle;
};

}  // namespace game
