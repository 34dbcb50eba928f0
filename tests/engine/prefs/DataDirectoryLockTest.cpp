// The lock of one game per save: a second holder is refused while the first holds it, the lock goes
// with its holder, and a folder that cannot be written still locks through a lock file left there.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/prefs/DataDirectoryLock.h"
#include "support/AsUnprivilegedUser.h"
#include "support/TempDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using Outcome = DataDirectoryLock::Outcome;
using testing_support::AsUnprivilegedUser;
using testing_support::TempDir;

std::string LockFileText(const TempDir& dir) {
    std::ifstream in(dir.File(DataDirectoryLock::kFileName));
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(DataDirectoryLockTest, OneHolderAtATimeAndTheLockGoesWithItsHolder) {
    TempDir dir;
    DataDirectoryLock::Result first = DataDirectoryLock::Acquire(dir.Str());
    ASSERT_EQ(first.outcome, Outcome::Locked);
    ASSERT_NE(first.lock, nullptr);
    EXPECT_EQ(LockFileText(dir), std::to_string(getpid()) + "\n");

    // The lock belongs to the open file, so a second opening refuses even in the same process.
    DataDirectoryLock::Result second = DataDirectoryLock::Acquire(dir.Str());
    EXPECT_EQ(second.outcome, Outcome::HeldElsewhere);
    EXPECT_EQ(second.lock, nullptr);
    EXPECT_EQ(second.holder, static_cast<long>(getpid()));

    first.lock.reset();
    DataDirectoryLock::Result third = DataDirectoryLock::Acquire(dir.Str());
    EXPECT_EQ(third.outcome, Outcome::Locked);
}

TEST(DataDirectoryLockTest, AHolderWithoutAReadableIdIsStillHeldElsewhere) {
    TempDir dir;
    DataDirectoryLock::Result first = DataDirectoryLock::Acquire(dir.Str());
    ASSERT_EQ(first.outcome, Outcome::Locked);
    std::ofstream(dir.File(DataDirectoryLock::kFileName), std::ios::trunc) << "not a number";
    DataDirectoryLock::Result second = DataDirectoryLock::Acquire(dir.Str());
    EXPECT_EQ(second.outcome, Outcome::HeldElsewhere);
    EXPECT_FALSE(second.holder.has_value());
}

TEST(DataDirectoryLockTest, AFolderThatCannotBeWrittenLocksThroughAnOldLockFileOrNotAtAll) {
    TempDir dir;
    TempDir bare;
    DataDirectoryLock::Acquire(dir.Str());  // leaves its lock file behind
    for (const TempDir* d : {&dir, &bare}) {
        fs::permissions(d->path, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                                     fs::perms::others_exec);
    }
    AsUnprivilegedUser user;
    if (user.failed) GTEST_SKIP() << "cannot drop root privileges to make a folder read-only";
    DataDirectoryLock::Result old = DataDirectoryLock::Acquire(dir.Str());
    EXPECT_EQ(old.outcome, Outcome::Locked);
    EXPECT_EQ(DataDirectoryLock::Acquire(dir.Str()).outcome, Outcome::HeldElsewhere);
    EXPECT_EQ(DataDirectoryLock::Acquire(bare.Str()).outcome, Outcome::Unavailable);
}

}  // namespace
}  // namespace engine
