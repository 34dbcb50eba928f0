// The real program and its save folder, as child processes: one game per save (a second copy says the
// game is already running and exits; the store's readers still read; a killed game leaves no lock
// behind), and a save folder the player cannot write (read, played with, the player told once, nothing
// changed on disk).
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/App.h"
#include "engine/prefs/DataDirectoryLock.h"
#include "engine/prefs/Preferences.h"
#include "support/AsUnprivilegedUser.h"
#include "support/ChildProcess.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ChildProcess;
using testing_support::TempDir;

// The game with these arguments, headless and silent, its output in `outputFolder`.
std::unique_ptr<ChildProcess> StartGame(const std::vector<std::string>& args, const TempDir& outputFolder,
                                        const std::string& name, std::optional<uid_t> user = std::nullopt) {
    std::vector<std::string> argv{DFR_GAME_BINARY};
    argv.insert(argv.end(), args.begin(), args.end());
    ChildProcess::Options options;
    options.environment = {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"};
    options.user = user;
    return std::make_unique<ChildProcess>(argv, outputFolder.File(name + ".txt"), options);
}

std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

size_t Count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
    return n;
}

// A returning player's save: past the tutorial (so that nothing is wiped), with coins and progress.
void WriteSave(const TempDir& data) {
    auto store = engine::Preferences::Open(data.Str());
    store->SetInt("showTutorial", 0);
    store->SetInt("coins", 321);
    store->SetInt("actualStageId", 3);
    store->SetInt("actualSectionId", 2);
    store->SetInt("actualCarIndex", 2);
}

TEST(SaveFolderProgramTest, ASecondCopyOnTheSameSaveSaysSoAndExitsWhileReadersStillRead) {
    TempDir data("dfr-save");
    TempDir out("dfr-out");
    WriteSave(data);
    // A level waits for its first gas press for ever: the game runs until it is killed below.
    auto first = StartGame(
        {"--headless", "--mute", "--scene", "lvl_1_1", "--frames", "100000000", "--data-dir", data.Str()},
        out, "first");
    // The holder writes its process id into the lock file once it holds the lock.
    const fs::path lockFile = data.path / engine::DataDirectoryLock::kFileName;
    const std::string holder = std::to_string(first->pid) + "\n";
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (ReadFile(lockFile) != holder && first->Running() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_EQ(ReadFile(lockFile), holder) << "the first game took the lock";

    auto second =
        StartGame({"--headless", "--mute", "--frames", "3", "--data-dir", data.Str()}, out, "second");
    second->Wait();
    EXPECT_EQ(second->ExitCode(), game::App::kAlreadyRunningExitCode) << second->output;
    EXPECT_NE(second->output.find("Dustfang Rally is already running with the save in " + data.Str() +
                                  " (process " + std::to_string(first->pid) + ")"),
              std::string::npos)
        << second->output;

    auto list = StartGame({"--data-dir", data.Str(), "prefs", "list"}, out, "list");
    auto get = StartGame({"--data-dir", data.Str(), "prefs", "get", "coins"}, out, "get");
    list->Wait();
    get->Wait();
    EXPECT_EQ(list->ExitCode(), 0) << list->output;
    EXPECT_NE(list->output.find(R"({"key":"coins","type":"int","value":321})"), std::string::npos)
        << list->output;
    EXPECT_EQ(get->ExitCode(), 0) << get->output;
    EXPECT_EQ(get->output, "321\n");
    EXPECT_TRUE(first->Running()) << "the readers left the game alone";

    // However the game ends, the system lets go of its lock: the next game starts.
    first->Kill(SIGKILL);
    first->Wait();
    auto next = StartGame({"--headless", "--mute", "--frames", "3", "--data-dir", data.Str()}, out, "next");
    next->Wait();
    EXPECT_EQ(next->ExitCode(), 0) << next->output;
}

// What a folder holds, file by file.
std::map<std::string, std::string> Contents(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::directory_iterator(folder))
        files[e.path().filename().string()] = ReadFile(e.path());
    return files;
}

TEST(SaveFolderProgramTest, ASaveFolderThatCannotBeWrittenIsPlayedWithAndThePlayerIsToldOnce) {
    TempDir data("dfr-save");
    TempDir out("dfr-out");
    WriteSave(data);
    // Root writes anywhere: the game runs as an ordinary user, for whom the folder and the store are
    // read-only (they belong to root).
    const std::optional<uid_t> user =
        geteuid() == 0 ? std::optional<uid_t>(testing_support::AsUnprivilegedUser::kNobody) : std::nullopt;
    fs::permissions(out.path, fs::perms::all);
    fs::permissions(data.path, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                   fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    const auto before = Contents(data.path);

    auto game = StartGame({"--headless", "--mute", "--scene", "lvl_3_2", "--frames", "10", "--report", "json",
                           "--data-dir", data.Str()},
                          out, "game", user);
    game->Wait();
    ASSERT_EQ(game->ExitCode(), 0) << game->output;
    const std::string notice = "Progress cannot be saved in " + data.Str() + " this run";
    EXPECT_EQ(Count(game->output, notice), 1u) << game->output;

    // The report (the one line that is a JSON object) tells what was read from the save.
    nlohmann::json report;
    std::istringstream lines(game->output);
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with("{")) report = nlohmann::json::parse(line, nullptr, false);
    }
    ASSERT_TRUE(report.is_object()) << game->output;
    EXPECT_EQ(report["balanceAfter"], 321);
    EXPECT_EQ(report["progress"]["level"], 3);
    EXPECT_EQ(report["progress"]["section"], 2);
    EXPECT_EQ(Contents(data.path), before) << "nothing in the folder changed";
}

}  // namespace
