/*
 * Keeps a routine in two stages: Start moves the pending one into a handle, which later calls
 * resume and pause.
 */
#include "hazards/ZombieMove.h"

#include <utility>

namespace game {

void ZombieMove::Set(engine::Routine routine) {
    pending = std::move(routine);
    handle.Reset();
}

void ZombieMove::Start(engine::Behaviour& owner) {
    // Moving the routine out empties pending, so the next Start takes the resume path.
    if (pending.Valid()) {
        handle = owner.StartRoutine(std::move(pending));
        return;
    }
    if (handle) owner.StartRoutine(handle);
}

void ZombieMove::Stop(engine::Behaviour& owner) {
    if (handle) owner.StopRoutine(handle);
}

}  // namespace game
