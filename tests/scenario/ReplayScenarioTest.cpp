// Recorded runs played again by the real program. A fixed-seed autopilot run of "lvl_1_1", "lvl_4_2" and
// "lvl_8_3", recorded headless, replays headless with the same report and the same final car pose (the
// replay checks the pose and every figure itself and fails when one differs), at the recording's frame
// rate and at the other one; a run recorded at 30 frames a second replays as well, and so does a run
// recorded in a window. A faster won run replaces the section's best replay and a slower one does not.
// A damaged or hostile file, and a replay of other content, are refused with a message naming the file.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/prefs/Preferences.h"
#include "state/GameDataManager.h"
#include "state/PrefArrayCodec.h"
#include "state/ReplayCodec.h"
#include "state/ReplayStore.h"
#include "support/ChildProgram.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using testing_support::TempDir;

using Finished = testing_support::ChildRun;

// The program with these arguments over the data folder, headless unless a window is asked for (SDL's
// dummy video driver then gives it a real window with no screen).
Finished Game(std::vector<std::string> args, const std::string& dataDir, bool window = false) {
    args.insert(args.begin(), DFR_GAME_BINARY);
    if (!window) args.push_back("--headless");
    args.insert(args.end(), {"--data-dir", dataDir, "--mute"});
    std::vector<std::string> env = testing_support::EnvironmentWithout({"DISPLAY=", "WAYLAND_DISPLAY="});
    env.insert(env.end(), {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"});
    if (window) env.push_back("DISPLAY=:dummy");
    return testing_support::RunChild(std::move(args), std::move(env), dataDir);
}

// The run's report without the one figure no two program runs share, the wall clock.
json Report(const Finished& run) {
    json report = json::parse(run.out, nullptr, false);
    if (report.is_object()) report.erase("wallSeconds");
    return report;
}

using Upgrades = std::array<int, game::Replay::kUpgradeKinds>;

// A returning player's store: the tutorial done, driving `car` with these upgrades (Turbo, Tire, Armor,
// Weapon, Fuel, Weight, Engine, Transmission) in the level of the scene.
void ReturningPlayer(const std::string& dataDir, int level, int section, int car,
                     const Upgrades& upgrades = {}) {
    auto store = engine::Preferences::Open(dataDir);
    engine::Preferences::SetCurrent(store.get());
    store->SetInt(game::GameDataManager::kShowTutorialKey, 0);
    store->SetInt(game::GameDataManager::kLevelKey, level);
    store->SetInt(game::GameDataManager::kSectionKey, section);
    store->SetInt(game::GameDataManager::kCarKey, car);
    game::PrefArrayCodec::SetIntArray(game::GameDataManager::UpgradeKey(car), upgrades);
    engine::Preferences::SetCurrent(nullptr);
}

std::string Kept(const std::string& dataDir, const std::string& name, const std::string& as) {
    const std::string path = dataDir + "/" + as;
    fs::copy_file(game::ReplayStore(dataDir).PathOf(name), path, fs::copy_options::overwrite_existing);
    return path;
}

struct Section {
    std::string scene;
    int level, section, car;
    Upgrades upgrades;
};

class ReplayOfASectionTest : public ::testing::TestWithParam<Section> {};

TEST_P(ReplayOfASectionTest, ReplaysExactlyAtEitherFrameRate) {
    const Section& s = GetParam();
    TempDir data("dfr-replay-" + s.scene);
    ReturningPlayer(data.Str(), s.level, s.section, s.car, s.upgrades);
    const std::vector<std::string> autopilot{"--scene",     s.scene,     "--seed", "7",        "--autopilot",
                                             "--until-end", "--seconds", "400",    "--report", "json"};
    const Finished recorded = Game(autopilot, data.Str());
    ASSERT_EQ(recorded.exitCode, 0) << recorded.err;
    const json report = Report(recorded);
    ASSERT_TRUE(report.is_object()) << recorded.out;
    ASSERT_NE(report["outcome"], "unfinished") << "the autopilot's run ends: " << recorded.out;
    const std::string replay = Kept(data.Str(), "last", "recorded.replay");

    const std::string storeAfterTheRun = Game({"prefs", "list"}, data.Str()).out;
    for (const char* memory : {"4096", "2000"}) {
        const Finished again = Game({"--replay", replay, "--memory-mb", memory}, data.Str());
        EXPECT_EQ(again.exitCode, 0) << "at " << memory << " MB: " << again.err;
        EXPECT_EQ(Report(again), report) << "at " << memory << " MB";
    }
    // The replays drove copies of the store: the player's own saw the recorded run only.
    EXPECT_EQ(Game({"prefs", "list"}, data.Str()).out, storeAfterTheRun);

    // A recorded minute of inputs and poses takes a few kilobytes, on top of a set-up of a few more (most
    // of it the copy of the store).
    std::string error;
    std::optional<game::Replay> run = game::ReplayCodec::Load(replay, error);
    ASSERT_TRUE(run) << error;
    const double minutes = static_cast<double>(run->frames) / run->frameRate / 60.0;
    const size_t whole = game::ReplayCodec::Encode(*run).size();
    run->events.clear();
    run->poses.clear();
    const size_t setUp = game::ReplayCodec::Encode(*run).size();
    EXPECT_EQ(whole, fs::file_size(replay));
    EXPECT_LT(static_cast<double>(whole - setUp) / minutes, 6.0 * 1024.0) << whole - setUp << " bytes";
    EXPECT_LT(setUp, 4u * 1024u);
}

INSTANTIATE_TEST_SUITE_P(Sections, ReplayOfASectionTest,
                         // The later cars with their turbo, gun and armour, so the replay drives those too.
                         ::testing::Values(Section{"lvl_1_1", 1, 1, 0, {}},
                                           Section{"lvl_4_2", 4, 2, 3, {2, 1, 0, 0, 4, 0, 2, 1}},
                                           Section{"lvl_8_3", 8, 3, 7, {4, 2, 2, 2, 6, 1, 3, 3}}),
                         [](const ::testing::TestParamInfo<Section>& info) { return info.param.scene; });

TEST(ReplayScenarioTest, ARunRecordedAtThirtyFramesASecondReplaysAtSixty) {
    TempDir data("dfr-replay-30");
    ReturningPlayer(data.Str(), 1, 1, 0);
    const Finished recorded = Game({"--scene", "lvl_1_1", "--autopilot", "--until-end", "--seconds", "400",
                                    "--report", "json", "--memory-mb", "2000"},
                                   data.Str());
    ASSERT_EQ(recorded.exitCode, 0) << recorded.err;
    const Finished again = Game({"--replay", "last", "--memory-mb", "8000", "--report", "json"}, data.Str());
    EXPECT_EQ(again.exitCode, 0) << again.err;
    EXPECT_EQ(Report(again), Report(recorded));
}

TEST(ReplayScenarioTest, TheFirstStartsTutorialReachedThroughTheLoadingSceneReplays) {
    // The splash hands over to the tutorial through the loading scene, which builds it a step a frame:
    // the run is seeded and its store taken at the build's first step, whatever ran before.
    TempDir data("dfr-replay-first");
    const Finished recorded = Game({"--autopilot", "--until-end", "--seconds", "300"}, data.Str());
    ASSERT_EQ(recorded.exitCode, 0) << recorded.err;
    std::string error;
    const std::optional<game::Replay> run = game::ReplayStore(data.Str()).Read("last", error);
    ASSERT_TRUE(run) << error;
    EXPECT_EQ(run->scene, "lvl_tutorial");
    EXPECT_EQ(run->result.outcome, "won");
    const Finished again = Game({"--replay", "last"}, data.Str());
    EXPECT_EQ(again.exitCode, 0) << again.err;
    EXPECT_EQ(Report(again)["distance"], run->result.distance);
}

TEST(ReplayScenarioTest, ARunRecordedInAWindowReplaysHeadless) {
    TempDir data("dfr-replay-window");
    ReturningPlayer(data.Str(), 1, 1, 0);
    // The window's frames follow the wall clock; the game's do not.
    const Finished recorded = Game({"--scene", "lvl_1_1", "--autopilot", "--seconds", "4", "--report", "json",
                                    "--window", "640x360", "--ads", "instant"},
                                   data.Str(), true);
    ASSERT_EQ(recorded.exitCode, 0) << recorded.err;
    const Finished again = Game({"--replay", "last", "--report", "json"}, data.Str());
    EXPECT_EQ(again.exitCode, 0) << again.err;
    EXPECT_EQ(Report(again), Report(recorded));
}

TEST(ReplayScenarioTest, AFasterRunReplacesTheBestReplayAndASlowerOneDoesNot) {
    TempDir data("dfr-replay-best");
    // Fuel enough for a slow run to get through too.
    ReturningPlayer(data.Str(), 1, 1, 0, {0, 0, 0, 0, 8, 0, 0, 0});
    const std::string slow = data.File("slow.txt");
    // Gas, a second off it, gas again: slower than the autopilot, and still through the section.
    std::ofstream(slow) << "0.5 press gas\n3.0 release gas\n4.0 press gas\n";
    auto best = [&data] {
        std::string error;
        const std::optional<game::Replay> r = game::ReplayStore(data.Str()).Read("best-lvl_1_1", error);
        return r ? r->result.finishSeconds : -1.0;
    };
    const std::vector<std::string> section{"--scene", "lvl_1_1", "--until-end", "--seconds", "200"};
    auto with = [&section](std::vector<std::string> extra) {
        extra.insert(extra.begin(), section.begin(), section.end());
        return extra;
    };

    ASSERT_EQ(Game(with({"--script", slow}), data.Str()).exitCode, 0);
    const double slowSeconds = best();
    ASSERT_GT(slowSeconds, 0.0) << "the slow run won and is the first best";

    ASSERT_EQ(Game(with({"--autopilot"}), data.Str()).exitCode, 0);
    const double fastSeconds = best();
    EXPECT_LT(fastSeconds, slowSeconds) << "the autopilot's faster run is the best now";

    ASSERT_EQ(Game(with({"--script", slow}), data.Str()).exitCode, 0);
    EXPECT_DOUBLE_EQ(best(), fastSeconds) << "a slower run leaves the best alone";
    std::string error;
    const std::optional<game::Replay> last = game::ReplayStore(data.Str()).Read("last", error);
    ASSERT_TRUE(last) << error;
    EXPECT_DOUBLE_EQ(last->result.finishSeconds, slowSeconds) << "and is the last run";

    // The list says the same, one object a line.
    const Finished list = Game({"replays", "list"}, data.Str());
    ASSERT_EQ(list.exitCode, 0);
    std::istringstream lines(list.out);
    std::string line;
    std::vector<json> entries;
    while (std::getline(lines, line)) entries.push_back(json::parse(line));
    ASSERT_EQ(entries.size(), 2u) << list.out;
    EXPECT_EQ(entries[0]["name"], "best-lvl_1_1");
    EXPECT_DOUBLE_EQ(entries[0]["seconds"].get<double>(), fastSeconds);
    EXPECT_EQ(entries[0]["playable"], true);
    EXPECT_EQ(entries[1]["name"], "last");
}

TEST(ReplayScenarioTest, ABadReplayIsRefusedNamingTheFile) {
    TempDir data("dfr-replay-bad");
    const std::string junk = data.File("junk.replay");
    std::ofstream(junk) << "DFRREPLY but nothing after it";
    Finished run = Game({"--replay", junk}, data.Str());
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("--replay: " + junk + ": "), std::string::npos) << run.err;

    run = Game({"--replay", "best-lvl_9_9"}, data.Str());
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("no such replay"), std::string::npos) << run.err;

    // Whole and sound, but recorded on other content: it would drive another run, so it is not played.
    game::Replay other;
    other.gameVersion = DFR_VERSION;
    other.scene = "lvl_2_1";
    other.contentHash = "0123456789abcdef";
    const std::string otherFile = data.File("other.replay");
    std::ofstream(otherFile, std::ios::binary) << game::ReplayCodec::Encode(other);
    run = Game({"--replay", otherFile}, data.Str());
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find(otherFile + ": recorded by Dustfang Rally " DFR_VERSION " on other content"),
              std::string::npos)
        << run.err;

    run = Game({"--replay", otherFile, "--scene", "lvl_1_1"}, data.Str());
    EXPECT_EQ(run.exitCode, 2) << "a replay brings its own scene";
}

}  // namespace
