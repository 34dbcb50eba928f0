#pragma once
// RunWatch: what the replays count of the live run: its physics steps, the step its car first drove in
// (its first gas press), and the run's figures with the car body's pose. The recorder, the replay's
// check and the ghost all count the same way, so a ghost's time, a recorded finish time and a replayed
// one mean the same thing.
#include <cstdint>

#include "state/Replay.h"

namespace game {

class CarController;

// RunWatch: the step count of a run and its figures.
class RunWatch {
public:
    // Once at the start of every physics step of the run (before the car's own step).
    void Step();
    int64_t Steps() const { return steps; }
    // Steps run before the car first drove; -1 while it waits for its first gas press.
    int64_t FirstGasStep() const { return firstGasStep; }
    // Seconds of game time since the first gas press (0 before it).
    double SecondsDriven(float physicsStep) const;

    // The live run's car, or null (not owning).
    static const CarController* Car();
    // The live run's figures and the car body's pose now (finishSeconds left at 0).
    static Replay::Result Figures();

private:
    int64_t steps = 0;
    int64_t firstGasStep = -1;
};

}  // namespace game
