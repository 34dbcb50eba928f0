#include "app/SimulatedGame.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/ChildRun.h"
#include "app/Shopper.h"
#include "engine/content/ContentPath.h"
#include "engine/prefs/Preferences.h"
#include "services/AdManager.h"
#include "state/CoinManager.h"
#include "state/GameData.h"
#include "state/GameDataManager.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// The store of the seed's data folder, open between two runs (a run's program takes the save's lock, so
// it is closed while one plays), with the state and the coins read as the game's start-up reads them.
class Garage {
public:
    // `tutorialDone`: the menu's Play after the tutorial marks it done, before anything reads the store
    // (a start-up with the tutorial pending would wipe it).
    explicit Garage(const std::string& dataDir, bool tutorialDone = false)
        : store(engine::Preferences::Open(dataDir)) {
        engine::Preferences::SetCurrent(store.get());
        CoinManager::coins = 0;
        CoinManager::LoadCoins();
        AdManager::menuAdReward = AdManager::kBaseAdReward;
        AdManager::LoadMenuAdReward();
        state = std::make_unique<GameDataManager>(GameData::Shipped());
        if (tutorialDone) state->SetTutorial(false);
        state->LoadGameData();
    }
    ~Garage() {
        state.reset();
        engine::Preferences::SetCurrent(nullptr);
    }
    Garage(const Garage&) = delete;
    Garage& operator=(const Garage&) = delete;

    std::unique_ptr<engine::Preferences> store;
    std::unique_ptr<GameDataManager> state;
};

std::string MakeDataFolder(std::uint32_t seed) {
    std::string pattern =
        (fs::temp_directory_path() / ("dustfang-simulate-" + std::to_string(seed) + "-XXXXXX"));
    std::vector<char> path(pattern.begin(), pattern.end());
    path.push_back('\0');
    return mkdtemp(path.data()) ? std::string(path.data()) : std::string();
}

// The run's seed: the game's seed and the run's number mixed, so that no two runs repeat one another.
std::uint32_t RunSeed(std::uint32_t seed, int run) {
    return seed * 2654435761u + static_cast<std::uint32_t>(run) * 40503u + 1u;
}

struct Player {
    const SimulateOptions& options;
    std::uint32_t seed;
    std::string dataDir;
    std::string program = ChildRun::OwnProgram();
    int runs = 0;

    bool Videos() const { return options.videos == "accept"; }

    // One run of `scene` in a program of its own; its report, none when it printed none.
    std::optional<nlohmann::json> Drive(const std::string& scene) {
        const std::vector<std::string> argv = {program,
                                               "--content",
                                               engine::ContentPath::Root(),
                                               "--headless",
                                               "--mute",
                                               "--scene",
                                               scene,
                                               "--autopilot",
                                               "--until-end",
                                               "--seconds",
                                               std::to_string(options.runSeconds),
                                               "--report",
                                               "json",
                                               "--ads",
                                               Videos() ? "instant" : "fail",
                                               "--seed",
                                               std::to_string(RunSeed(seed, runs)),
                                               "--data-dir",
                                               dataDir};
        ++runs;
        const ChildRun::Finished finished = ChildRun::Run(argv);
        // The report is the last line the program prints.
        std::istringstream lines(finished.output);
        std::optional<nlohmann::json> report;
        for (std::string line; std::getline(lines, line);) {
            if (!line.starts_with("{")) continue;
            nlohmann::json parsed = nlohmann::json::parse(line, nullptr, false);
            if (!parsed.is_discarded() && parsed.contains("outcome")) report = std::move(parsed);
        }
        return report;
    }
};

}  // namespace

int SimulatedGame::Play(const SimulateOptions& options, std::uint32_t seed, std::ostream& out) {
    Player player{options, seed, MakeDataFolder(seed)};
    if (player.dataDir.empty() || player.program.empty()) {
        out << nlohmann::json{{"end", {{"error", "no data folder or program"}}}}.dump() << std::endl;
        return 1;
    }
    nlohmann::json end = {{"finished", false}, {"stuckAt", nullptr}, {"error", nullptr}};

    // The first start: the tutorial, then the menu's Play, which marks it done.
    std::optional<nlohmann::json> tutorial = player.Drive("lvl_tutorial");
    if (tutorial) {
        out << nlohmann::json{{"run", {{"scene", "lvl_tutorial"}, {"section", -1}, {"report", *tutorial}}}}
                   .dump()
            << std::endl;
        Garage garage(player.dataDir, true);
    } else {
        end["error"] = "the tutorial printed no report";
    }

    int section = -1;
    int runsOfSection = 0;
    while (end["error"].is_null()) {
        nlohmann::json run = nlohmann::json::object();
        int car = 0;
        {
            Garage garage(player.dataDir);
            GameDataManager& state = *garage.state;
            if (state.GameFinished()) {
                end["finished"] = true;
                break;
            }
            const int now = GameDataManager::LinearSectionIndex(state.LevelID(), state.SectionID());
            if (now >= options.sections) break;
            runsOfSection = now == section ? runsOfSection : 0;
            section = now;
            run["scene"] = "lvl_" + std::to_string(state.LevelID()) + "_" + std::to_string(state.SectionID());
            if (runsOfSection >= options.maxRunsPerSection) {
                end["stuckAt"] = run["scene"];
                break;
            }
            car = state.CarID();
            // The menu's coin video, once a visit, before the garage.
            int videoCoins = 0;
            if (player.Videos()) {
                videoCoins = AdManager::menuAdReward;
                CoinManager::AddCoins(videoCoins);
            }
            const Shopper::Bought bought = Shopper::Shop(*Shopper::ParsePolicy(options.policy), state, car);
            run["section"] = section;
            run["car"] = car;
            run["menuVideoCoins"] = videoCoins;
            run["bought"] = {{"levels", bought.levels}, {"coins", bought.coins}};
            run["upgrades"] = Shopper::Levels(state, car);
        }
        std::optional<nlohmann::json> report = player.Drive(run["scene"].get<std::string>());
        ++runsOfSection;
        if (!report) {
            end["error"] = "run " + std::to_string(player.runs) + " printed no report";
            break;
        }
        int doubled = 0;
        if (player.Videos() && (*report)["outcome"] != "unfinished") {
            // The result screen's video pays the run's coins once more.
            Garage garage(player.dataDir);
            doubled = (*report)["coins"]["total"].get<int>();
            CoinManager::AddCoins(doubled);
        }
        run["doubleCoins"] = doubled;
        run["report"] = std::move(*report);
        out << nlohmann::json{{"run", run}}.dump() << std::endl;
    }

    if (options.keepData) {
        end["dataDir"] = player.dataDir;
    } else {
        std::error_code ec;
        fs::remove_all(player.dataDir, ec);
    }
    out << nlohmann::json{{"end", end}}.dump() << std::endl;
    return end["error"].is_null() ? 0 : 1;
}

}  // namespace game
