// Damaged content as a player meets it: the real program, started headless on a copy of the content with
// a number too large for a double in a sound and a figure that the level needs later, plays on, says
// which file and field it could not read, and `content check` names them too.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/TempDir.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces the first `from` in a file of the copy with `to`.
void Spoil(const fs::path& file, const std::string& from, const std::string& to) {
    std::string text = ReadAll(file);
    const std::size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from << " in " << file;
    text.replace(at, from.size(), to);
    std::ofstream(file, std::ios::binary) << text;
}

class DamagedContentScenarioTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(dir / "data");
        fs::copy(fs::path(DFR_SOURCE_DIR) / "content", dir / "content", fs::copy_options::recursive);
        // The geyser's sound is built in the background at start, though no geyser stands near the
        // start of a run; the boss's figure is read when the last section is built.
        Spoil(dir / "content/audio/geyser.json", "\"peak\": 0.8", "\"peak\": 1e999");
        Spoil(dir / "content/figures/boss_zombie.json", "\"length\": 1.0098", "\"length\": 1e999");
    }
    // Runs the game with `args` on the damaged copy; its exit status, and all it printed in `output`.
    int Run(std::vector<std::string> args) {
        // The folders go first: a subcommand's own arguments follow it.
        args.insert(args.begin(), {DFR_GAME_BINARY, "--content", (dir / "content").string(), "--data-dir",
                                   (dir / "data").string()});
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        const std::string out = (dir / "output.txt").string();
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        posix_spawn_file_actions_adddup2(&files, STDOUT_FILENO, STDERR_FILENO);
        pid_t pid = -1;
        const int spawned = posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&files);
        if (spawned != 0) return -1;
        int status = 0;
        waitpid(pid, &status, 0);
        output = ReadAll(out);
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

    testing_support::TempDir temp{"dfr-damaged"};
    const fs::path& dir = temp.path;
    std::string output;
};

TEST_F(DamagedContentScenarioTest, TheGamePlaysOnAndNamesWhatItCouldNotRead) {
    EXPECT_EQ(Run({"--headless", "--scene", "lvl_8_3", "--seed", "7", "--frames", "240"}), 0) << output;
    EXPECT_NE(output.find("figures/boss_zombie.json: bones[1].length: 1e999 is out of range"),
              std::string::npos)
        << output;
    EXPECT_NE(output.find("audio/geyser.json: peak: 1e999 is out of range"), std::string::npos) << output;
}

TEST_F(DamagedContentScenarioTest, ContentCheckNamesFileAndField) {
    EXPECT_EQ(Run({"content", "check"}), 1) << output;
    EXPECT_NE(output.find("figures/boss_zombie.json: bones[1].length: 1e999 is out of range"),
              std::string::npos)
        << output;
    EXPECT_NE(output.find("audio/geyser.json: peak: 1e999 is out of range"), std::string::npos) << output;
}

}  // namespace
