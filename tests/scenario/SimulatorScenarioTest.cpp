// The economy simulator played for real: the program's `simulate` on one seed for the first three
// sections, with the balanced shopper and the videos declined. Its table must be what the runs' own
// reports say (runs, wins, losses by cause, coins, upgrade levels, game seconds), the coins between two
// runs must be the first run's balance less what the garage took, and the store it leaves must hold the
// progress, coins, upgrade levels and best results those runs made.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/prefs/Preferences.h"
#include "state/GameDataManager.h"
#include "state/PrefArrayCodec.h"
#include "state/StateTestSupport.h"
#include "support/ChildProcess.h"
#include "support/TempDir.h"

namespace {

using testing_support::ChildProcess;
using testing_support::TempDir;

nlohmann::json ReadJson(const std::string& path) {
    std::ifstream in(path);
    return nlohmann::json::parse(in, nullptr, false);
}

TEST(SimulatorScenarioTest, TheTableOfTheFirstThreeSectionsIsWhatTheRunsAndTheStoreSay) {
    TempDir dir("dfr-simulate");
    ChildProcess sim(
        {DFR_GAME_BINARY, "simulate", "--seeds", "1", "--first-seed", "5", "--sections", "3", "--policy",
         "balanced", "--videos", "decline", "--json", dir.File("table.json"), "--keep-data"},
        dir.File("out.txt"), {});
    sim.Wait();
    ASSERT_EQ(sim.ExitCode(), 0) << sim.output;
    const nlohmann::json table = ReadJson(dir.File("table.json"));
    ASSERT_FALSE(table.is_discarded());
    ASSERT_EQ(table["runs"].size(), 1u);
    const nlohmann::json& runs = table["runs"][0]["runs"];
    const std::string dataDir = table["seeds"][0]["end"]["dataDir"].get<std::string>();
    struct Removed {
        std::string path;
        ~Removed() {
            std::error_code ec;
            std::filesystem::remove_all(path, ec);
        }
    } removed{dataDir};
    EXPECT_TRUE(table["seeds"][0]["end"]["error"].is_null());
    ASSERT_GE(runs.size(), 4u) << "the tutorial and three sections";
    EXPECT_EQ(runs[0]["scene"], "lvl_tutorial");
    EXPECT_EQ(runs[0]["report"]["outcome"], "won");

    // What the reports say, section by section.
    struct Seen {
        int runs = 0, wins = 0;
        std::map<std::string, int> causes;
        double coins = 0, seconds = 0;
        nlohmann::json upgradesAtWin;
    };
    std::map<int, Seen> seen;
    for (size_t i = 1; i < runs.size(); ++i) {
        const nlohmann::json& run = runs[i];
        const nlohmann::json& report = run["report"];
        EXPECT_EQ(report["scene"], run["scene"]);
        Seen& s = seen[run["section"].get<int>()];
        ++s.runs;
        s.coins += report["coins"]["total"].get<double>();
        s.seconds += report["gameSeconds"].get<double>();
        if (report["outcome"] == "won") {
            ++s.wins;
            EXPECT_EQ(report["endCause"], "finish");
            s.upgradesAtWin = run["upgrades"];
        } else {
            EXPECT_EQ(report["outcome"], "lost");
            ++s.causes[report["endCause"].get<std::string>()];
        }
        // Between two runs the garage took what it sold, and nothing else moved the balance.
        const nlohmann::json& before = runs[i - 1]["report"];
        EXPECT_EQ(report["balanceBefore"].get<int>(),
                  before["balanceAfter"].get<int>() - run["bought"]["coins"].get<int>())
            << "run " << i;
        EXPECT_EQ(report["balanceAfter"].get<int>() - report["balanceBefore"].get<int>(),
                  report["coins"]["total"].get<int>());
    }
    ASSERT_EQ(seen.size(), 3u);
    ASSERT_EQ(table["sections"].size(), 3u);
    double allRuns = 0;
    for (const nlohmann::json& row : table["sections"]) {
        const int section = row["section"].get<int>();
        SCOPED_TRACE(row["scene"].get<std::string>());
        const Seen& s = seen[section];
        EXPECT_EQ(row["scene"], "lvl_1_" + std::to_string(section + 1));
        EXPECT_EQ(row["runs"]["median"].get<double>(), s.runs);
        EXPECT_EQ(row["wins"], 1);
        EXPECT_EQ(s.wins, 1);
        for (const char* cause : {"fuel", "tooSlow", "flipped", "quit"}) {
            EXPECT_EQ(row["losses"][cause].get<int>(), s.causes.count(cause) ? s.causes.at(cause) : 0)
                << cause;
        }
        EXPECT_DOUBLE_EQ(row["coinsPerRun"].get<double>(), s.coins / s.runs);
        EXPECT_DOUBLE_EQ(row["gameSeconds"].get<double>(), s.seconds);
        EXPECT_EQ(row["upgradesAtWin"]["byKind"], s.upgradesAtWin);
        allRuns += s.runs;
    }
    EXPECT_EQ(table["levels"][0]["runs"]["median"].get<double>(), allRuns);
    EXPECT_NE(sim.output.find("| lvl_1_1 | " + std::to_string(seen[0].runs) + " ("), std::string::npos)
        << sim.output;

    // The store the runs left: level 2 with its car, the coins of the last run, the levels it drove with
    // (the simulator stops before the next visit to the garage), and each section's full length as best.
    auto store = engine::Preferences::Open(dataDir);
    state_test::CurrentStore current(*store);
    const nlohmann::json& last = runs.back();
    EXPECT_EQ(store->GetInt(game::GameDataManager::kLevelKey, 0), 2);
    EXPECT_EQ(store->GetInt(game::GameDataManager::kSectionKey, 0), 1);
    EXPECT_EQ(store->GetInt(game::GameDataManager::kCarKey, 0), 1);
    EXPECT_FALSE(game::PrefArrayCodec::GetBool(game::GameDataManager::kShowTutorialKey));
    EXPECT_EQ(store->GetInt("coins", -1), last["report"]["balanceAfter"].get<int>());
    EXPECT_EQ(nlohmann::json(game::PrefArrayCodec::GetIntArray(game::GameDataManager::UpgradeKey(0))),
              last["upgrades"]);
    const std::vector<float> best =
        game::PrefArrayCodec::GetFloatArray(game::GameDataManager::kBestResultsKey);
    ASSERT_GE(best.size(), 9u);
    for (size_t i = 1; i < runs.size(); ++i) {
        const nlohmann::json& report = runs[i]["report"];
        if (report["outcome"] != "won") continue;
        EXPECT_FLOAT_EQ(best[3 * runs[i]["section"].get<size_t>()], report["distance"].get<float>());
    }
}

}  // namespace
