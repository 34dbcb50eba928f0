// The command line: the window size (a size WxH, a bare --window for the default size, a malformed size),
// the program's options before or after a subcommand, and the values of the other options, each refused
// with exit code 2 when it is out of its range (the run does not start).
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/CommandLine.h"

namespace {

// One command line and what parsing it must give. An unset exitCode means the run may start and
// the size counts; in a refused case the width and height are fillers that the test does not read.
struct WindowCase {
    std::vector<std::string> args;
    std::optional<int> exitCode;
    int width;
    int height;
};

class WindowOptionTest : public ::testing::TestWithParam<WindowCase> {};

// Parses the case's arguments behind a program name, as main would receive them, then compares the
// exit code and, for an accepted line, the options.
TEST_P(WindowOptionTest, SizeOrError) {
    const WindowCase& c = GetParam();
    std::vector<const char*> argv{"dustfang-rally"};
    // The pointers borrow from the strings in the case, so the loop must go by reference: with a
    // copy per turn, each pointer would dangle before Parse reads it.
    for (const std::string& a : c.args) argv.push_back(a.c_str());
    const game::CommandLine::Result r = game::CommandLine::Parse(static_cast<int>(argv.size()), argv.data());
    EXPECT_EQ(r.exitCode, c.exitCode);
    // After a refusal the options are left unchecked, since no run would use them.
    if (!c.exitCode) {
        EXPECT_EQ(r.options.windowWidth, c.width);
        EXPECT_EQ(r.options.windowHeight, c.height);
        EXPECT_EQ(r.options.scene, "lvl_1_1") << "the next option is not taken for the size";
    }
}

// The bare option stands once before another option and once at the very end, because a size that
// may be left out is read differently in the two places. "big" has no WxH form and "800x" lacks
// its height, so both must give exit code 2 instead of falling back to 1280x720.
INSTANTIATE_TEST_SUITE_P(
    Sizes, WindowOptionTest,
    ::testing::Values(WindowCase{{"--window", "800x600", "--scene", "lvl_1_1"}, std::nullopt, 800, 600},
                      WindowCase{{"--window=1024x576", "--scene", "lvl_1_1"}, std::nullopt, 1024, 576},
                      WindowCase{{"--window", "--scene", "lvl_1_1"}, std::nullopt, 1280, 720},
                      WindowCase{{"--scene", "lvl_1_1", "--window"}, std::nullopt, 1280, 720},
                      WindowCase{{"--window", "big", "--scene", "lvl_1_1"}, 2, 0, 0},
                      WindowCase{{"--window", "800x", "--scene", "lvl_1_1"}, 2, 0, 0}));

// A subcommand line with the data folder put in some place; the folder is "saves" in each case, so
// it needs no field of its own.
struct SubcommandCase {
    std::vector<std::string> args;
    game::AppOptions::Command command;
};

class SubcommandOptionTest : public ::testing::TestWithParam<SubcommandCase> {};

// Checks the subcommand and the folder together: an option read at the wrong level could lose the
// one while still getting the other right.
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
// The third case puts the option between the two words of the subcommand, and the fourth puts it
// after the argument "coins", which must not take the option for a further argument.
INSTANTIATE_TEST_SUITE_P(
    Places, SubcommandOptionTest,
    ::testing::Values(SubcommandCase{{"--data-dir", "saves", "prefs", "list"}, Command::PrefsList},
                      SubcommandCase{{"prefs", "list", "--data-dir", "saves"}, Command::PrefsList},
                      SubcommandCase{{"prefs", "--data-dir", "saves", "list"}, Command::PrefsList},
                      SubcommandCase{{"prefs", "get", "coins", "--data-dir", "saves"}, Command::PrefsGet},
                      SubcommandCase{{"replays", "list", "--data-dir", "saves"}, Command::ReplaysList}));

}  // namespace

namespace {

// A value out of its range is refused with exit code 2 and a message naming the option and its bounds as
// a player writes them; a value in range is taken as it is.
struct ValueCase {
    // Becomes the last part of the test's name through the lambda at the end of the suite, so it
    // must be unique there and hold letters, digits or underscores, as GoogleTest demands.
    const char* name;
    std::vector<std::string> args;
    std::string message;  // empty: the options are taken
};

class OptionValueTest : public ::testing::TestWithParam<ValueCase> {};

// Splits on the expected message: an empty one asks for a clean parse, another for exit code 2 and
// that text.
TEST_P(OptionValueTest, RefusedWithAReadableMessageOrTaken) {
    const ValueCase& c = GetParam();
    std::vector<const char*> argv{"dustfang-rally"};
    for (const std::string& a : c.args) argv.push_back(a.c_str());
    // Handing Parse its own streams lets the test read the messages it writes.
    std::ostringstream out, err;
    const game::CommandLine::Result r =
        game::CommandLine::Parse(static_cast<int>(argv.size()), argv.data(), out, err);
    if (c.message.empty()) {
        EXPECT_EQ(r.exitCode, std::nullopt) << err.str();
        // An accepted value must also be silent, so a stray warning fails the case.
        EXPECT_EQ(err.str(), "");
    } else {
        EXPECT_EQ(r.exitCode, 2);
        // Compares the first line, so further lines after the message do not matter. Without a
        // line break, find gives npos and substr keeps the whole text.
        EXPECT_EQ(err.str().substr(0, err.str().find('\n')), c.message);
    }
}

// DFR_SOURCE_DIR must be a string literal from the build, since it is joined to the next literal
// at compile time. The path cases rest on the source tree: content has to be a folder, README.md a
// file, and the third name must stay absent.
const std::string kFolder = DFR_SOURCE_DIR "/content";
const std::string kFile = DFR_SOURCE_DIR "/README.md";
const std::string kMissing = DFR_SOURCE_DIR "/no such folder";

// Limits are tried from both sides where it matters: 4294967295 is the largest 32-bit unsigned
// value and is taken, while 4294967296 is refused and must not wrap to 0. 1e400 is a well-formed
// number but lies beyond a double's top of about 1.8e308, so it is refused with the same words as
// inf.
INSTANTIATE_TEST_SUITE_P(
    Values, OptionValueTest,
    ::testing::Values(
        ValueCase{"SecondsNan", {"--seconds", "nan"}, "--seconds: Value nan is not a finite number above 0"},
        ValueCase{
            "SecondsInfinite", {"--seconds", "inf"}, "--seconds: Value inf is not a finite number above 0"},
        ValueCase{"SecondsOverflowing",
                  {"--seconds", "1e400"},
                  "--seconds: Value 1e400 is not a finite number above 0"},
        ValueCase{"SecondsZero", {"--seconds", "0"}, "--seconds: Value 0 is not a finite number above 0"},
        ValueCase{
            "SecondsNegative", {"--seconds", "-2"}, "--seconds: Value -2 is not a finite number above 0"},
        ValueCase{"SecondsFraction", {"--seconds", "0.5"}, ""},
        ValueCase{"FramesZero", {"--frames", "0"}, "--frames: Value 0 is not a whole number of at least 1"},
        ValueCase{
            "FramesFraction", {"--frames", "2.5"}, "--frames: Value 2.5 is not a whole number of at least 1"},
        ValueCase{"FramesOne", {"--frames", "1"}, ""},
        ValueCase{
            "SeedNegative", {"--seed", "-1"}, "--seed: Value -1 is not a whole number from 0 to 4294967295"},
        ValueCase{"SeedPastTheTop",
                  {"--seed", "4294967296"},
                  "--seed: Value 4294967296 is not a whole number from 0 to 4294967295"},
        ValueCase{
            "SeedHex", {"--seed", "0x10"}, "--seed: Value 0x10 is not a whole number from 0 to 4294967295"},
        ValueCase{"SeedTop", {"--seed", "4294967295"}, ""}, ValueCase{"SeedZero", {"--seed", "0"}, ""},
        ValueCase{"MemoryZero", {"--memory-mb", "0"}, "--memory-mb: Value 0 not in range 1 to 1048576"},
        ValueCase{"ScriptFolder", {"--script", kFolder}, "--script: " + kFolder + " is a folder, not a file"},
        ValueCase{"ContentFile", {"--content", kFile}, "--content: " + kFile + " is not a folder"},
        ValueCase{"ContentMissing", {"--content", kMissing}, "--content: " + kMissing + " does not exist"},
        ValueCase{"ContentFolder", {"--content", kFolder}, ""},
        ValueCase{"DataDirEmpty", {"--data-dir", ""}, "--data-dir: the name is empty"},
        // A replay brings its scene, seed and inputs; its speed is one of the viewer's.
        ValueCase{"ReplaySpeedAlone", {"--replay-speed", "2"}, "--replay-speed requires --replay"},
        ValueCase{"ReplaySpeedUnknown",
                  {"--replay", "last", "--replay-speed", "3"},
                  "--replay-speed: 3 not in {0.5,1,2,4}"},
        ValueCase{"ReplayWithScene", {"--replay", "last", "--scene", "lvl_1_1"}, "--scene excludes --replay"},
        ValueCase{
            "ReplayWithAutopilot", {"--replay", "last", "--autopilot"}, "--autopilot excludes --replay"},
        ValueCase{"ReplayAtHalfSpeed", {"--replay", "last", "--replay-speed", "0.5"}, ""}),
    [](const ::testing::TestParamInfo<ValueCase>& info) { return std::string(info.param.name); });

// The seed is taken in decimal, whole: leading zeros do not make it octal.
TEST(SeedOptionTest, IsReadInDecimal) {
    // For "010" the expected seed is 10, where an octal reading would give 8. The top value shows
    // that the seed is not squeezed through a signed 32-bit number.
    for (const auto& [text, seed] : std::vector<std::pair<std::string, std::uint32_t>>{
             {"0", 0u}, {"010", 10u}, {"4294967295", 4294967295u}}) {
        std::vector<const char*> argv{"dustfang-rally", "--seed", text.c_str()};
        const game::CommandLine::Result r = game::CommandLine::Parse(3, argv.data());
        EXPECT_EQ(r.options.seed, seed) << text;
    }
}

}  // namespace
