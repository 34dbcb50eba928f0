/*
 * Turns the run reports of many seeds into one JSON table and prints that table as Markdown. Build
 * first files each run under its section and seed, then derives the section rows, the level rows
 * and the whole-game figures from those sums. Print works from the finished JSON alone, so a key
 * renamed in Build has to be renamed there too. The list of causes is shared by both halves: it
 * fixes which losses are summed and the order they are printed in.
 */
#include "app/SimulationTable.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <set>

#include "state/GameDataManager.h"

namespace game {
namespace {

constexpr int kKinds = GameDataManager::kUpgradeKindCount;
// Column heads of the upgrade kinds, in CarUpgrade order.
constexpr const char* kKindHeads[kKinds] = {"Tu", "Ti", "Ar", "We", "Fu", "Wt", "En", "Tr"};

// Both numbers in the name count from 1: section 7 gives 7 / 3 + 1 = 3 and 7 % 3 + 1 = 2, so
// lvl_3_2.
std::string SceneOf(int section) { return fmt::format("lvl_{}_{}", section / 3 + 1, section % 3 + 1); }

nlohmann::json Spread(const std::vector<double>& values) {
    // An empty list gives nulls instead of zeros, which RunsText shows as a dash; returning here
    // also keeps min_element and max_element from being dereferenced at the end of an empty list.
    if (values.empty()) return {{"median", nullptr}, {"min", nullptr}, {"max", nullptr}, {"seeds", 0}};
    return {{"median", SimulationTable::Median(values)},
            {"min", *std::min_element(values.begin(), values.end())},
            {"max", *std::max_element(values.begin(), values.end())},
            {"seeds", values.size()}};
}

// Each cause starts at 0 instead of being absent, because the level sums and CausesText read it as
// an int without checking that it is there.
nlohmann::json NoCauses() {
    nlohmann::json causes = nlohmann::json::object();
    for (const char* cause : SimulationTable::kCauses) causes[cause] = 0;
    return causes;
}

// What one seed did in one section.
struct SeedSection {
    int runs = 0;
    bool won = false;
    // Summed over the lost runs as well as the won one.
    double seconds = 0.0;
    // Empty until a run is won; a later win replaces it.
    std::vector<int> upgradesAtWin;
};

}  // namespace

// Works on its own copy, since sorting would otherwise reorder the caller's list. An odd count
// gives the middle value, {3, 9, 4} giving 4; an even count gives the mean of the two middle ones,
// {2, 4, 5, 9} giving 4.5.
double SimulationTable::Median(std::vector<double> values) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

// Each game's end must be a JSON object, because value() throws on any other type, null included;
// Simulator puts in an error object for a worker that sent no end.
nlohmann::json SimulationTable::Build(const std::vector<Game>& games, const nlohmann::json& settings) {
    // Eight levels. SceneOf and the level loop below use a plain 3, so they agree with this only
    // while kSectionsPerLevel is 3.
    constexpr int kSections = GameDataManager::kSectionsPerLevel * 8;
    // Per section: each seed's figures, and the sums over all seeds.
    std::vector<std::map<std::uint32_t, SeedSection>> bySeed(kSections);
    std::vector<nlohmann::json> causes(kSections, NoCauses());
    std::vector<double> coins(kSections, 0.0);
    std::vector<int> runs(kSections, 0);
    nlohmann::json tutorial = {{"runs", 0}, {"coins", 0}};

    for (const Game& game : games) {
        for (const nlohmann::json& run : game.runs) {
            // A run without a section number reads as -1 and is counted with the tutorial, which
            // adds to no section, level or whole-game figure.
            const int section = run.value("section", -1);
            const nlohmann::json& report = run["report"];
            if (section < 0) {
                tutorial["runs"] = tutorial["runs"].get<int>() + 1;
                tutorial["coins"] = tutorial["coins"].get<int>() + report["coins"]["total"].get<int>();
                continue;
            }
            if (section >= kSections) continue;
            // The entry is created by the seed's first run here, so being in the map means having
            // reached the section; the loops below test for just that.
            SeedSection& mine = bySeed[section][game.seed];
            ++mine.runs;
            ++runs[section];
            mine.seconds += report["gameSeconds"].get<double>();
            // Summed over runs, not per seed, so that the mean weighs each run alike: one run of
            // 100 coins by one seed and three of 20 by another give 160 / 4 = 40.
            coins[section] += report["coins"]["total"].get<double>();
            if (report["outcome"] == "won") {
                mine.won = true;
                mine.upgradesAtWin = run["upgrades"].get<std::vector<int>>();
            } else {
                const std::string cause = report["endCause"].get<std::string>();
                nlohmann::json& counted = causes[section];
                // A cause outside kCauses gets an entry of its own in the section's JSON, but the
                // level sums and the printed text leave it out.
                counted[cause] = counted.value(cause, 0) + 1;
            }
        }
    }

    nlohmann::json sections = nlohmann::json::array();
    for (int s = 0; s < kSections; ++s) {
        if (bySeed[s].empty()) continue;
        std::vector<double> seedRuns, seconds, totals;
        std::vector<std::vector<double>> kinds(kKinds);
        int wins = 0;
        for (const auto& [seed, mine] : bySeed[s]) {
            seedRuns.push_back(mine.runs);
            seconds.push_back(mine.seconds);
            // Upgrade figures come from the seeds that won; the runs and seconds above also take
            // in those that did not.
            if (!mine.won) continue;
            ++wins;
            double total = 0;
            for (int k = 0; k < kKinds && k < static_cast<int>(mine.upgradesAtWin.size()); ++k) {
                kinds[k].push_back(mine.upgradesAtWin[k]);
                total += mine.upgradesAtWin[k];
            }
            totals.push_back(total);
        }
        nlohmann::json byKind = nlohmann::json::array();
        // Each kind has its own median, so these need not add up to the total: wins with (1, 0),
        // (0, 1) and (0, 0) give 0 and 0 by kind, but a median sum of 1.
        for (const auto& values : kinds) byKind.push_back(values.empty() ? 0.0 : Median(values));
        sections.push_back(
            {{"section", s},
             {"scene", SceneOf(s)},
             {"runs", Spread(seedRuns)},
             {"wins", wins},
             {"losses", causes[s]},
             {"coinsPerRun", runs[s] ? coins[s] / runs[s] : 0.0},
             {"upgradesAtWin", {{"total", totals.empty() ? 0.0 : Median(totals)}, {"byKind", byKind}}},
             {"gameSeconds", Median(seconds)}});
    }

    // A level counts for a seed that won all its sections; the game for a seed that won every section.
    nlohmann::json levels = nlohmann::json::array();
    std::map<std::uint32_t, double> gameRuns, gameSeconds;
    std::set<std::uint32_t> allWon;
    // Starts with every seed; the level loop strikes out those that miss or fail to win a section.
    for (const Game& game : games) allWon.insert(game.seed);
    for (int level = 0; level < 8; ++level) {
        std::vector<double> levelRuns;
        nlohmann::json levelCauses = NoCauses();
        bool reached = false;
        for (const Game& game : games) {
            double sum = 0;
            bool won = true;
            for (int s = level * 3; s < level * 3 + 3; ++s) {
                auto it = bySeed[s].find(game.seed);
                if (it == bySeed[s].end()) {
                    won = false;
                    continue;
                }
                reached = true;
                sum += it->second.runs;
                // Added whether or not the level was won, so these sums also serve the runs played
                // by seeds that never finished.
                gameRuns[game.seed] += it->second.runs;
                gameSeconds[game.seed] += it->second.seconds;
                won = won && it->second.won;
            }
            if (won) levelRuns.push_back(sum);
            if (!won) allWon.erase(game.seed);
        }
        // Must stay below the seed loop: a level nobody reached gets no row, but it still has to
        // strike its seeds from allWon.
        if (!reached) continue;
        for (int s = level * 3; s < level * 3 + 3; ++s) {
            for (const char* cause : kCauses)
                levelCauses[cause] = levelCauses[cause].get<int>() + causes[s][cause].get<int>();
        }
        levels.push_back({{"level", level + 1}, {"runs", Spread(levelRuns)}, {"losses", levelCauses}});
    }
    std::vector<double> wholeRuns, wholeSeconds, reachedRuns;
    for (const Game& game : games) {
        // A seed without any section run gets 0 from the map and still counts in the spread.
        reachedRuns.push_back(gameRuns[game.seed]);
        if (!allWon.count(game.seed) || !game.end.value("finished", false)) continue;
        wholeRuns.push_back(gameRuns[game.seed]);
        wholeSeconds.push_back(gameSeconds[game.seed]);
    }
    nlohmann::json seeds = nlohmann::json::array();
    for (const Game& game : games) {
        seeds.push_back({{"seed", game.seed}, {"runs", gameRuns[game.seed]}, {"end", game.end}});
    }
    return {{"settings", settings},
            {"tutorial", tutorial},
            {"sections", sections},
            {"levels", levels},
            {"total",
             {{"runs", Spread(wholeRuns)},
              {"runsPlayed", Spread(reachedRuns)},
              {"finished", wholeRuns.size()},
              {"gameSeconds", wholeSeconds.empty() ? 0.0 : Median(wholeSeconds)}}},
            {"seeds", seeds}};
}

namespace {

// For runs of 1, 2, 4 and 5 this gives "3 (1–5)"; the g format drops a needless ".0" but keeps a
// median such as 2.5.
std::string RunsText(const nlohmann::json& spread) {
    if (spread["median"].is_null()) return "–";
    return fmt::format("{:g} ({:g}–{:g})", spread["median"].get<double>(), spread["min"].get<double>(),
                       spread["max"].get<double>());
}

// The numbers carry no names, so the order of kCauses has to match the column heads written in
// Print.
std::string CausesText(const nlohmann::json& losses) {
    std::string text;
    for (const char* cause : SimulationTable::kCauses) {
        text += fmt::format("{}{}", text.empty() ? "" : " / ", losses[cause].get<int>());
    }
    return text;
}

}  // namespace

void SimulationTable::Print(const nlohmann::json& table, std::ostream& out) {
    const nlohmann::json& settings = table["settings"];
    out << fmt::format("Shopper {}, videos {}, {} seeds from {}\n\n", settings["policy"].get<std::string>(),
                       settings["videos"].get<std::string>(), settings["seeds"].get<int>(),
                       settings["firstSeed"].get<std::uint32_t>());
    std::string heads;
    for (const char* head : kKindHeads) heads += std::string(heads.empty() ? "" : " ") + head;
    out << "| section | runs: median (min–max) | won | lost: fuel / tooSlow / flipped / quit | coins per run "
           "| "
           "upgrades at the win: sum, "
        << heads << " | game s |\n";
    out << "|---|---|---|---|---|---|---|\n";
    for (const nlohmann::json& s : table["sections"]) {
        std::string kinds;
        for (const nlohmann::json& k : s["upgradesAtWin"]["byKind"]) {
            kinds += fmt::format("{}{:g}", kinds.empty() ? "" : " ", k.get<double>());
        }
        // The wins are set against the seeds that reached the section, not against all seeds
        // simulated.
        out << fmt::format("| {} | {} | {}/{} | {} | {:.0f} | {:g}: {} | {:.0f} |\n",
                           s["scene"].get<std::string>(), RunsText(s["runs"]), s["wins"].get<int>(),
                           s["runs"]["seeds"].get<int>(), CausesText(s["losses"]),
                           s["coinsPerRun"].get<double>(), s["upgradesAtWin"]["total"].get<double>(), kinds,
                           s["gameSeconds"].get<double>());
    }
    out << "\n| level | runs: median (min–max) | seeds | lost: fuel / tooSlow / flipped / quit "
           "|\n|---|---|---|---|\n";
    for (const nlohmann::json& l : table["levels"]) {
        out << fmt::format("| {} | {} | {} | {} |\n", l["level"].get<int>(), RunsText(l["runs"]),
                           l["runs"]["seeds"].get<int>(), CausesText(l["losses"]));
    }
    const nlohmann::json& total = table["total"];
    out << fmt::format(
        "\nWhole game: {} runs over the {} seeds that finished it (of {}), {:.0f} game s; runs "
        "played per seed {}. Tutorial: {} runs.\n",
        RunsText(total["runs"]), total["finished"].get<int>(), settings["seeds"].get<int>(),
        total["gameSeconds"].get<double>(), RunsText(total["runsPlayed"]),
        table["tutorial"]["runs"].get<int>());
    for (const nlohmann::json& seed : table["seeds"]) {
        const nlohmann::json& end = seed["end"];
        // An absent key and a null one both mean there is nothing to tell.
        if (!end.value("stuckAt", nlohmann::json()).is_null()) {
            out << fmt::format("Seed {} stuck at {}.\n", seed["seed"].get<std::uint32_t>(),
                               end["stuckAt"].get<std::string>());
        }
        if (!end.value("error", nlohmann::json()).is_null()) {
            out << fmt::format("Seed {} failed: {}.\n", seed["seed"].get<std::uint32_t>(),
                               end["error"].get<std::string>());
        }
    }
}

}  // namespace game
