// A file written whole or not at all: a new file and a replaced one hold exactly the new bytes with no
// temporary file left; a write that cannot happen says why, naming the file, and leaves the old one as
// it was.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/prefs/AtomicFile.h"
#include "support/TempDir.h"

namespace {

std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(AtomicFileTest, WritesAndReplacesWholeFiles) {
    testing_support::TempDir dir("dfr-atomic");
    const std::string path = dir.File("run.replay");
    std::string error;
    ASSERT_TRUE(engine::AtomicFile::Write(path, std::string("first\0bytes", 11), error)) << error;
    EXPECT_EQ(Read(path), std::string("first\0bytes", 11));
    ASSERT_TRUE(engine::AtomicFile::Write(path, "second", error)) << error;
    EXPECT_EQ(Read(path), "second");
    EXPECT_FALSE(std::filesystem::exists(path + std::string(engine::AtomicFile::kTempSuffix)));
}

TEST(AtomicFileTest, AWriteThatCannotHappenLeavesTheOldFile) {
    if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
    testing_support::TempDir dir("dfr-atomic");
    const std::string path = dir.File("run.replay");
    std::string error;
    ASSERT_TRUE(engine::AtomicFile::Write(path, "old", error));
    std::filesystem::permissions(dir.path,
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    EXPECT_FALSE(engine::AtomicFile::Write(path, "new", error));
    EXPECT_TRUE(error.starts_with(path)) << error;
    EXPECT_EQ(Read(path), "old");
}

TEST(AtomicFileTest, AMissingFolderIsAnError) {
    testing_support::TempDir dir("dfr-atomic");
    std::string error;
    EXPECT_FALSE(engine::AtomicFile::Write(dir.File("no/such/folder/run.replay"), "x", error));
    EXPECT_NE(error.find("no/such/folder"), std::string::npos) << error;
}

}  // namespace
