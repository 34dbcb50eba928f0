#pragma once
// RoutineScheduler: resumes started routines in the frame phase that serves their wait.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

class RoutineScheduler {
public:
    enum class Phase { FixedStep, Frame, EndOfFrame };

    void Add(const std::shared_ptr<RoutineState>& state);
    // One pass over the routines whose wait this phase serves.
    void Run(Phase phase);
    uint64_t CurrentPass() const { return pass; }
    // Routines not yet finished (running or stopped).
    size_t Count() const;
    void Clear();

private:
    bool Ready(RoutineState& s, Phase phase) const;

    std::vector<std::shared_ptr<RoutineState>> states;
    uint64_t pass = 1;
};

}  // namespace engine
