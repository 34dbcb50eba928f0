// Controller mappings: the system's database, then the player's, then SDL_GAMECONTROLLERCONFIG, each
// winning over what came before; a line that is no mapping is reported and passed over.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/input/ControllerMappings.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

using engine::ControllerMappings;

namespace {

// Two made-up pads (GUIDs no real device has) and a mapping line for each.
constexpr const char* kPadOne = "03000000d0fa00000100000000000000";
constexpr const char* kPadTwo = "03000000d0fa00000200000000000000";
// The entry carries no newline, so callers add one where several entries share a text. The input
// for a varies, while b stays on b1.
std::string Line(const char* guid, const std::string& name, const char* a) {
    return std::string(guid) + "," + name + ",a:" + a + ",b:b1,platform:Linux,";
}
// Asks SDL for the mapping now in force and cuts out the text between its first and second comma,
// so an entry that starts with the GUID, then "Pad One", then "a:b0" gives "Pad One". The result
// is empty when SDL knows no mapping for the GUID. SDL's string is the caller's to free, so it is
// copied first.
std::string NameOf(const char* guid) {
    char* mapping = SDL_GameControllerMappingForGUID(SDL_JoystickGetGUIDFromString(guid));
    if (!mapping) return {};
    std::string text = mapping;
    SDL_free(mapping);
    const size_t first = text.find(','), second = text.find(',', first + 1);
    return text.substr(first + 1, second - first - 1);
}

class ControllerMappingsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError(); }
    void TearDown() override { SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER); }
    void Write(const std::string& path, const std::string& text) {
        // An output stream creates a missing file but not the directories above it.
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        // The unnamed stream closes at the end of this statement, so the text is written out
        // before Load reads it.
        std::ofstream(path) << text;
    }
    testing_support::TempDir dir{"dfr-pads"};
};

TEST_F(ControllerMappingsTest, TheSystemDatabaseThenThePlayersThenTheEnvironmentWin) {
    testing_support::ScopedEnv dataDirs("XDG_DATA_DIRS", dir.File("system"));
    // SetUp has already started SDL's controller subsystem, which is when SDL itself reads this
    // variable, so these entries take effect through Load.
    testing_support::ScopedEnv env(ControllerMappings::kEnvironment,
                                   Line(kPadTwo, "Pad Two From The Environment", "b3") + "\nnot a mapping\n");
    const auto files = ControllerMappings::Candidates(dir.File("data"));
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0], dir.File("system") + "/sdl2/gamecontrollerdb.txt");
    EXPECT_EQ(files[1], dir.File("data") + "/gamecontrollerdb.txt");
    Write(files[0],
          "# a comment\n" + Line(kPadOne, "Pad One", "b0") + "\n" + Line(kPadTwo, "Pad Two", "b0") + "\n");
    Write(files[1], Line(kPadOne, "Pad One Of The Player", "b2") + "\n");

    engine::LogCapture log(engine::LogLevel::Warning);
    // Each pad counts once, from the system file; the player's and the environment's entries
    // replace known GUIDs and add nothing to the number.
    EXPECT_EQ(ControllerMappings::Load(files), 2) << "two pads new to SDL; the later files change them";
    EXPECT_EQ(NameOf(kPadOne), "Pad One Of The Player");
    EXPECT_EQ(NameOf(kPadTwo), "Pad Two From The Environment");
    EXPECT_TRUE(log.ContainsSubstring("SDL_GAMECONTROLLERCONFIG: a line is no controller mapping"));
}

TEST_F(ControllerMappingsTest, MissingFilesAreNoProblem) {
    testing_support::ScopedEnv env(ControllerMappings::kEnvironment, std::nullopt);
    testing_support::ScopedEnv dataDirs("XDG_DATA_DIRS", std::nullopt);
    // With the variable unset, the two standard XDG directories are listed in this order, and an
    // empty data folder adds no entry for the player.
    const auto files = ControllerMappings::Candidates("");
    EXPECT_EQ(files, (std::vector<std::string>{"/usr/local/share/sdl2/gamecontrollerdb.txt",
                                               "/usr/share/sdl2/gamecontrollerdb.txt"}));
    engine::LogCapture log(engine::LogLevel::Warning);
    EXPECT_EQ(ControllerMappings::Load({dir.File("none.txt")}), 0);
    EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
