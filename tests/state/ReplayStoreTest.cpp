// The replay folder: every run is kept as the last one; a won section run becomes the section's best when
// it is faster than the best kept, or when the kept one can no longer be used; a slower run, a lost one,
// the tutorial and a section played with the tutorial's car leave the best alone. What an interrupted
// write left is pruned; the listing shows every replay, a damaged one with its error.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "state/ReplayCodec.h"
#include "state/ReplayStore.h"
#include "support/TempDir.h"

namespace {

using game::Replay;
using game::ReplayStore;

Replay Recorded(const std::string& scene, const std::string& outcome, double seconds) {
    Replay r;
    r.gameVersion = "test";
    r.scene = scene;
    r.frames = 100;
    r.steps = 100;
    r.result.outcome = outcome;
    r.result.finishSeconds = seconds;
    return r;
}

class ReplayStoreTest : public ::testing::Test {
protected:
    double BestSeconds(const std::string& scene) {
        std::string error;
        const std::optional<Replay> best = store.Read(ReplayStore::BestName(scene), error);
        return best ? best->result.finishSeconds : -1.0;
    }
    double LastSeconds() {
        std::string error;
        const std::optional<Replay> last = store.Read(ReplayStore::kLastName, error);
        return last ? last->result.finishSeconds : -1.0;
    }

    testing_support::TempDir dir{"dfr-replays"};
    ReplayStore store{dir.Str()};
    ReplayStore::Usable usable = [](const Replay&) { return true; };
};

TEST_F(ReplayStoreTest, AFasterRunReplacesTheBestAndASlowerOneDoesNot) {
    EXPECT_TRUE(store.Keep(Recorded("lvl_1_1", "won", 30.0), usable).best) << "the first win is the best";
    EXPECT_DOUBLE_EQ(BestSeconds("lvl_1_1"), 30.0);

    const ReplayStore::Kept faster = store.Keep(Recorded("lvl_1_1", "won", 25.5), usable);
    EXPECT_TRUE(faster.last);
    EXPECT_TRUE(faster.best);
    EXPECT_DOUBLE_EQ(BestSeconds("lvl_1_1"), 25.5);

    const ReplayStore::Kept slower = store.Keep(Recorded("lvl_1_1", "won", 27.0), usable);
    EXPECT_TRUE(slower.last);
    EXPECT_FALSE(slower.best);
    EXPECT_DOUBLE_EQ(BestSeconds("lvl_1_1"), 25.5);
    EXPECT_DOUBLE_EQ(LastSeconds(), 27.0) << "every run is the last run";

    EXPECT_FALSE(store.Keep(Recorded("lvl_1_1", "won", 25.5), usable).best) << "a tie keeps the older best";
    EXPECT_TRUE(store.Keep(Recorded("lvl_1_2", "won", 40.0), usable).best) << "each section has its own";
    EXPECT_DOUBLE_EQ(BestSeconds("lvl_1_1"), 25.5);
}

TEST_F(ReplayStoreTest, OnlyAWonSectionWithItsOwnCarCanBeTheBest) {
    EXPECT_FALSE(store.Keep(Recorded("lvl_2_1", "lost", 5.0), usable).best);
    EXPECT_FALSE(store.Keep(Recorded("lvl_2_1", "unfinished", 4.0), usable).best);
    EXPECT_FALSE(store.Keep(Recorded("lvl_tutorial", "won", 20.0), usable).best);
    Replay withTutorialCar = Recorded("lvl_2_1", "won", 3.0);
    withTutorialCar.tutorialCar = true;
    EXPECT_FALSE(store.Keep(withTutorialCar, usable).best);
    EXPECT_DOUBLE_EQ(BestSeconds("lvl_2_1"), -1.0);
    EXPECT_DOUBLE_EQ(BestSeconds("lvl_tutorial"), -1.0);
    EXPECT_DOUBLE_EQ(LastSeconds(), 3.0);
}

TEST_F(ReplayStoreTest, ABestThisGameCannotUseIsReplacedEvenBySlowerRun) {
    store.Keep(Recorded("lvl_3_3", "won", 20.0), usable);
    // Recorded by another version of the game, or on content that has changed since.
    const auto onlyNew = [](const Replay& r) { return r.gameVersion == "new"; };
    Replay slower = Recorded("lvl_3_3", "won", 35.0);
    slower.gameVersion = "new";
    EXPECT_TRUE(store.Keep(slower, onlyNew).best);
    EXPECT_DOUBLE_EQ(BestSeconds("lvl_3_3"), 35.0);

    // A damaged best is no best either.
    std::ofstream(store.PathOf(ReplayStore::BestName("lvl_3_3")), std::ios::trunc) << "scribbled over";
    EXPECT_TRUE(store.Keep(Recorded("lvl_3_3", "won", 50.0), usable).best);
    EXPECT_DOUBLE_EQ(BestSeconds("lvl_3_3"), 50.0);
}

TEST_F(ReplayStoreTest, WhatAnInterruptedWriteLeftIsPrunedAndTheListingShowsEveryReplay) {
    store.Keep(Recorded("lvl_1_1", "won", 30.0), usable);
    const std::string leftover = store.PathOf("last") + ".partial";
    std::ofstream(leftover) << "half a replay";
    std::ofstream(store.PathOf("from-a-friend")) << "not a replay";
    std::ofstream(dir.File("replays/notes.txt")) << "not listed";

    store.Keep(Recorded("lvl_1_1", "lost", 10.0), usable);
    EXPECT_FALSE(std::filesystem::exists(leftover));

    const std::vector<ReplayStore::Entry> list = store.List();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].name, "best-lvl_1_1");
    ASSERT_TRUE(list[0].replay);
    EXPECT_DOUBLE_EQ(list[0].replay->result.finishSeconds, 30.0);
    EXPECT_EQ(list[1].name, "from-a-friend");
    EXPECT_FALSE(list[1].replay);
    EXPECT_EQ(list[1].error, list[1].path + ": not a replay file");
    EXPECT_EQ(list[2].name, "last");
    EXPECT_GT(list[2].bytes, 0u);
}

TEST(ReplayStoreNameTest, AStoredNameNeverLeavesTheFolder) {
    for (const char* good : {"last", "best-lvl_1_1", "Run_2"})
        EXPECT_TRUE(ReplayStore::IsStoredName(good)) << good;
    for (const char* bad : {"", "../prefs", "a/b", "..", "best.lvl", "x y", "/etc/passwd"})
        EXPECT_FALSE(ReplayStore::IsStoredName(bad)) << bad;
}

}  // namespace
