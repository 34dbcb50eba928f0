#pragma once
// SimulationTable: the runs of the simulated games summed up per section, per level and for the whole
// game. Per section: the runs it took a seed (median, lowest, highest over the seeds that reached it), the
// seeds that won it, the lost runs by cause (fuel, tooSlow, flipped, quit; all seeds together), the coins
// a run paid (mean), the car's upgrade levels in the winning run (median per kind and of their sum) and
// the game seconds a seed spent on it (median). Per level and for the game: the runs (median over the
// seeds that finished it) and the causes of the lost runs. The same as a Markdown table and as JSON.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

namespace game {

class SimulationTable {
public:
    // One seed's game as its worker told it: its {"run": …} objects in order, and its {"end": …}.
    struct Game {
        std::uint32_t seed = 0;
        std::vector<nlohmann::json> runs;
        nlohmann::json end;
    };

    // `settings` goes into the JSON as it is.
    static nlohmann::json Build(const std::vector<Game>& games, const nlohmann::json& settings);
    static void Print(const nlohmann::json& table, std::ostream& out);

    static constexpr const char* kCauses[] = {"fuel", "tooSlow", "flipped", "quit"};
    static double Median(std::vector<double> values);
};

}  // namespace game
