// Where the saves live: --data-dir, then $XDG_DATA_HOME, then ~/.local/share, as SDL's pref path.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "engine/prefs/DataDirectory.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

using testing_support::ScopedEnv;
using testing_support::TempDir;

// Checks how ResolveDataDirectory picks the save folder and that it creates the one it returns.
// Each test works inside its own temporary folder and points the environment variables there. A
// folder given as argument comes first, then XDG_DATA_HOME, then HOME, and the last two get the
// game's own subfolder.
TEST(DataDirectoryTest, TheCommandLineFolderWinsAndIsCreated) {
    TempDir tmp;
    ScopedEnv xdg("XDG_DATA_HOME", (tmp.path / "xdg").string());
    const fs::path wanted = tmp.path / "given" / "deeper";
    EXPECT_EQ(ResolveDataDirectory(wanted.string()), wanted.string());
    EXPECT_TRUE(fs::is_directory(wanted));
    EXPECT_FALSE(fs::exists(tmp.path / "xdg"));
}

TEST(DataDirectoryTest, ARelativeCommandLineFolderIsMadeAbsolute) {
    TempDir tmp;
    const fs::path previous = fs::current_path();
    // The working directory belongs to the whole process, so it is put back right after the call,
    // before any check.
    fs::current_path(tmp.path);
    const std::string resolved = ResolveDataDirectory("saves/");
    fs::current_path(previous);
    // Canonical, because the temporary folder may be reached through a symbolic link. The trailing
    // slash of "saves/" is gone from the result.
    EXPECT_EQ(fs::path(resolved), fs::canonical(tmp.path) / "saves");
    EXPECT_TRUE(fs::is_directory(tmp.path / "saves"));
}

TEST(DataDirectoryTest, WithoutACommandLineFolderXdgDataHomeIsUsed) {
    TempDir tmp;
    ScopedEnv xdg("XDG_DATA_HOME", (tmp.path / "xdg").string());
    // HOME points elsewhere, so the result tells which variable was used.
    ScopedEnv home("HOME", (tmp.path / "home").string());
    EXPECT_EQ(ResolveDataDirectory(""), (tmp.path / "xdg" / "dustfang-rally").string());
    EXPECT_TRUE(fs::is_directory(tmp.path / "xdg" / "dustfang-rally"));
}

struct XdgCase {
    const char* name;
    // Empty optional means the variable is unset; an empty string means it is set but blank. Both
    // must lead to HOME, and so must a relative path.
    std::optional<std::string> xdg;
};

class DataDirectoryHomeTest : public ::testing::TestWithParam<XdgCase> {};

TEST_P(DataDirectoryHomeTest, WithoutAUsableXdgDataHomeTheFolderIsUnderHome) {
    TempDir tmp;
    ScopedEnv xdg("XDG_DATA_HOME", GetParam().xdg);
    ScopedEnv home("HOME", tmp.path.string());
    const fs::path wanted = tmp.path / ".local" / "share" / "dustfang-rally";
    EXPECT_EQ(ResolveDataDirectory(""), wanted.string());
    EXPECT_TRUE(fs::is_directory(wanted));
}

INSTANTIATE_TEST_SUITE_P(Xdg, DataDirectoryHomeTest,
                         ::testing::Values(XdgCase{"Unset", std::nullopt}, XdgCase{"Empty", std::string()},
                                           XdgCase{"Relative", std::string("relative/data")}),
                         [](const ::testing::TestParamInfo<XdgCase>& info) {
                             // Becomes part of the test's name, so it may hold only letters,
                             // digits and underscores.
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace engine
