// The window size option: a size WxH, a bare --window (the default size) and a malformed size (the
// run does not start, exit code 2); the program's options before or after a subcommand.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace {

struct WindowCase {
    std::vector<std::string> args;
    std::optional<int> exitCode;
    int width;
    int height;
};

class WindowOptionTest : public ::testing::TestWithParam<WindowCase> {};

TEST_P(WindowOptionTest, SizeOrError) {
    const WindowCase& c = GetParam();
    std::vector<const char*> argv{"dustfang-rally"};
    for (const std::string& a : c.args) argv.push_back(a.c_str());
    const game::CommandLine::Result r = game::CommandLine::Parse(static_cast<int>(argv.size()), argv.data());
    EXPECT_EQ(r.exitCode, c.exitCode);
    if (!c.exitCode) {
        EXPECT_EQ(r.options.windowWidth, c.width);
        EXPECT_EQ(r.options.windowHeight, c.height);
        EXPECT_EQ(r.options.scene, "lvl_1_1") << "the next option is not taken for the size";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, WindowOptionTest,
    ::testing::Values(WindowCase{{"--window", "800x600", "--scene", "lvl_1_1"}, std::nullopt, 800, 600},
                      WindowCase{{"--window=1024x576", "--scene", "lvl_1_1"}, std::nullopt, 1024, 576},
                      WindowCase{{"--window", "--scene", "lvl_1_1"}, std::nullopt, 1280, 720},
                      WindowCase{{"--scene", "lvl_1_1", "--window"}, std::nullopt, 1280, 720},
                      WindowCase{{"--window", "big", "--scene", "lvl_1_1"}, 2, 0, 0},
                      WindowCase{{"--window", "800x", "--scene", "lvl_1_1"}, 2, 0, 0}));

struct SubcommandCase {
    std::vector<std::string> args;
    game::AppOptions::Command command;
};

class SubcommandOptionTest : public ::testing::TestWithParam<SubcommandCase> {};

TEST_P(SubcommandOptionTest, TheDataFolderMayComeBeforeOrAfterTheSubcommand) {
    const SubcommandCase& c = GetParam();
    std::vector<const char*> argv{"dustfang-rally"};
    for (const std::string& a : c.args) argv.push_back(a.c_str());
    const game::CommandLine::Result r = game::CommandLine::Parse(static_cast<int>(argv.size()), argv.data());
    EXPECT_EQ(r.exitCode, std::nullopt);
    EXPECT_EQ(r.options.command, c.command);
    EXPECT_EQ(r.options.dataDir, "saves");
}

using Command = game::AppOptions::Command;
INSTANTIATE_TEST_SUITE_P(
    Places, SubcommandOptionTest,
    ::testing::Values(SubcommandCase{{"--data-dir", "saves", "prefs", "list"}, Command::PrefsList},
                      SubcommandCase{{"prefs", "list", "--data-dir", "saves"}, Command::PrefsList},
                      SubcommandCase{{"prefs", "--data-dir", "saves", "list"}, Command::PrefsList},
                      SubcommandCase{{"prefs", "get", "coins", "--data-dir", "saves"}, Command::PrefsGet}));

}  // namespace
