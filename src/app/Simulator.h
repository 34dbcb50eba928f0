#pragma once
// Simulator: the `simulate` command. Plays one game per seed, several at once, each in a worker process
// of its own (SimulatedGame), shows a progress bar while they play when the error stream is a terminal,
// then prints the table of runs per section (SimulationTable) and writes it as JSON when asked.
#include <iostream>
#include <ostream>

#include "app/AppOptions.h"

namespace game {

class Simulator {
public:
    // The exit code: 0 when every seed was played, 1 when one failed.
    static int Run(const SimulateOptions& options, std::ostream& out = std::cout);
};

}  // namespace game
