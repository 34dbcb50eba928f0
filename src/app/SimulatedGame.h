#pragma once
// SimulatedGame: one seed's whole game as the simulator plays it, from a fresh store in a data folder of
// its own: the tutorial, then the section the store names, again and again, each run a headless program
// of its own with the autopilot (`--report json`), and between two runs a visit to the garage where the
// shopper spends the coins. With videos accepted the player also watches the menu's coin video once a
// visit and the result screen's double-coins video after every run, and takes the more-fuel video in
// the run (the program's `--ads instant`); declined, the more-fuel video fails and the offer is turned
// down (`--ads fail`). It prints one JSON object a line: {"run": …} for every run, {"end": …} last.
#include <cstdint>
#include <ostream>

#include "app/AppOptions.h"

namespace game {

class SimulatedGame {
public:
    // Plays the seed; 0 when the game was played to its end or to a limit, 1 when a run failed.
    static int Play(const SimulateOptions& options, std::uint32_t seed, std::ostream& out);
};

}  // namespace game
