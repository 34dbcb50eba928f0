// Lifetime statistics: defaults, loading damaged data, the per-run updates and the debug print.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "state/AchievementsManager.h"
#include "state/PrefArrayCodec.h"
#include "state/StateTestSupport.h"

namespace game {
namespace {

using Ints = std::vector<int>;

// Exercises the static totals of AchievementsManager together with the store behind them, in both
// directions. Loading tests plant values or damage under the stored keys, call LoadAchievments and
// read the statics; run tests call the update methods and check both the statics and the stored
// copy. The print tests go from the statics to captured log lines. Because the totals are static,
// they outlive a single call, and several tests add to them or print them without setting them
// first, so these count on each test starting with zeroed totals.
class AchievementsManagerTest : public state_test::StoreTest {};

TEST_F(AchievementsManagerTest, EmptyStoreLoadsZeros) {
    // Non-zero values are put in first so that the zeros afterwards can only come from the load: a
    // missing key overwrites what is in memory instead of leaving it alone.
    AchievementsManager::totalKilledZombies = {5, 5, 5, 5};
    AchievementsManager::totalDistance = 3.0f;
    AchievementsManager::maxAvgSpeed = 9.0f;
    AchievementsManager::LoadAchievments();
    EXPECT_EQ(AchievementsManager::totalKilledZombies, (std::array<int, 4>{0, 0, 0, 0}));
    EXPECT_EQ(AchievementsManager::totalDistance, 0.0f);
    EXPECT_EQ(AchievementsManager::maxAvgSpeed, 0.0f);
}

TEST_F(AchievementsManagerTest, KeysArePrefixAndNameWithoutSeparator) {
    // The keys are spelled out here instead of taken from the class, so a change to the prefix or
    // a name, which would orphan statistics already saved, fails this test. The floats are exact
    // in binary, which is why plain equality works.
    PrefArrayCodec::SetIntArray("achievement_totalKilledZombies", Ints{4, 3, 2, 1});
    store->SetFloat("achievement_totalDistance", 1234.5f);
    store->SetFloat("achievement_maxAvgSpeed", 61.25f);
    AchievementsManager::LoadAchievments();
    EXPECT_EQ(AchievementsManager::totalKilledZombies, (std::array<int, 4>{4, 3, 2, 1}));
    EXPECT_EQ(AchievementsManager::totalDistance, 1234.5f);
    EXPECT_EQ(AchievementsManager::maxAvgSpeed, 61.25f);
}

TEST_F(AchievementsManagerTest, StoredKillArrayOfTheWrongLengthKeepsWhatFits) {
    struct Case {
        Ints stored;
        std::array<int, 4> loaded;
    };
    // Missing kinds are filled with 0 and surplus ones dropped. The totals are not reset between
    // cases, so the empty array also has to clear the 1, 2, 3, 4 left by the case before it.
    const Case cases[] = {
        {{7, 8}, {7, 8, 0, 0}},
        {{1, 2, 3, 4, 5, 6}, {1, 2, 3, 4}},
        {{}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.size());
        PrefArrayCodec::SetIntArray(AchievementsManager::KilledZombiesKey(), c.stored);
        AchievementsManager::LoadAchievments();
        EXPECT_EQ(AchievementsManager::totalKilledZombies, c.loaded);
    }
}

TEST_F(AchievementsManagerTest, DamagedKillArrayReadsAsZeros) {
    AchievementsManager::totalKilledZombies = {9, 9, 9, 9};
    store->SetString(AchievementsManager::KilledZombiesKey(), "####");
    engine::LogCapture log;
    AchievementsManager::LoadAchievments();
    EXPECT_TRUE(log.Contains("Corrupt preference file for achievement_totalKilledZombies"));
    EXPECT_EQ(AchievementsManager::totalKilledZombies, (std::array<int, 4>{0, 0, 0, 0}));
}

TEST_F(AchievementsManagerTest, RunResultsAddUpAndAreStored) {
    // Despite its name the setter adds one run's kills to the total, kind by kind: 3+1, 1+1, 0+1
    // and 2+1 give 4, 2, 1, 3.
    AchievementsManager::SetTotalKilledZombies(Ints{3, 1, 0, 2});
    AchievementsManager::SetTotalKilledZombies(Ints{1, 1, 1, 1});
    EXPECT_EQ(AchievementsManager::totalKilledZombies, (std::array<int, 4>{4, 2, 1, 3}));
    EXPECT_EQ(AchievementsManager::GetTotalKilledZombies(3), 3);
    EXPECT_EQ(PrefArrayCodec::GetIntArray("achievement_totalKilledZombies"), (Ints{4, 2, 1, 3}));

    AchievementsManager::AddToTotalDistance(250.5f);
    AchievementsManager::AddToTotalDistance(100.0f);
    EXPECT_EQ(AchievementsManager::totalDistance, 350.5f);
    EXPECT_EQ(store->GetFloat("achievement_totalDistance"), 350.5f);
}

TEST_F(AchievementsManagerTest, ShortOrLongRunArraysOnlyTouchTheKnownKinds) {
    // A one-element run raises only kind 0, to 2. The next run adds 1 to each of the four kinds,
    // giving 3, 1, 1, 1, and its fifth value, 50, has no slot to go to.
    AchievementsManager::SetTotalKilledZombies(Ints{2});
    AchievementsManager::SetTotalKilledZombies(Ints{1, 1, 1, 1, 50});
    EXPECT_EQ(AchievementsManager::totalKilledZombies, (std::array<int, 4>{3, 1, 1, 1}));
}

TEST_F(AchievementsManagerTest, BestSpeedIsOnlyTakenWhenBeaten) {
    AchievementsManager::SetMaxAvgSpeed(25.0f);
    EXPECT_EQ(store->GetFloat("achievement_maxAvgSpeed"), 25.0f);

    // With the key deleted, a write of any value would bring it back. The best of 25 is still in
    // memory, so neither 20 nor an equal 25 may store anything.
    store->DeleteKey("achievement_maxAvgSpeed");
    AchievementsManager::SetMaxAvgSpeed(20.0f);
    AchievementsManager::SetMaxAvgSpeed(25.0f);
    EXPECT_EQ(AchievementsManager::maxAvgSpeed, 25.0f);
    EXPECT_FALSE(store->HasKey("achievement_maxAvgSpeed")) << "a slower or equal run writes nothing";

    AchievementsManager::SetMaxAvgSpeed(31.5f);
    EXPECT_EQ(store->GetFloat("achievement_maxAvgSpeed"), 31.5f);
}

// An infinite best speed could never be beaten, and an infinite distance swallows every later one: both
// read as 0 (logged), and the next run counts again. (The store refuses NaN, so a float row is never one.)
TEST_F(AchievementsManagerTest, InfiniteStatisticsReadAsZero) {
    for (float damaged : {std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()}) {
        SCOPED_TRACE(damaged);
        store->SetFloat("achievement_totalDistance", damaged);
        store->SetFloat("achievement_maxAvgSpeed", damaged);
        engine::LogCapture log;
        AchievementsManager::LoadAchievments();
        EXPECT_EQ(AchievementsManager::totalDistance, 0.0f);
        EXPECT_EQ(AchievementsManager::maxAvgSpeed, 0.0f);
        EXPECT_TRUE(log.Contains(
            fmt::format("Stored achievement_maxAvgSpeed {} is not a finite number, using 0", damaged)));
    }
    // Both statics are 0 after the last load, so 20 beats the best speed and the distance becomes
    // 0 + 150. Had an infinity survived, neither stored value could come out like this.
    AchievementsManager::SetMaxAvgSpeed(20.0f);
    AchievementsManager::AddToTotalDistance(150.0f);
    EXPECT_EQ(store->GetFloat("achievement_maxAvgSpeed"), 20.0f);
    EXPECT_EQ(store->GetFloat("achievement_totalDistance"), 150.0f);
}

TEST_F(AchievementsManagerTest, UnknownZombieKindCountsZero) {
    AchievementsManager::totalKilledZombies = {1, 2, 3, 4};
    // 4 is the first index past the four kinds and -1 the last one before them; both must give 0
    // without reading outside the array.
    EXPECT_EQ(AchievementsManager::GetTotalKilledZombies(4), 0);
    EXPECT_EQ(AchievementsManager::GetTotalKilledZombies(-1), 0);
}

TEST_F(AchievementsManagerTest, PrintWritesTheStatisticsLineByLine) {
    AchievementsManager::totalKilledZombies = {120, 14, 3, 1};
    AchievementsManager::totalDistance = 5230.5f;
    AchievementsManager::maxAvgSpeed = 47.25f;
    engine::LogCapture log;
    AchievementsManager::PrintAchievements();
    const std::string rule(29, '-');
    // The whole list is compared, so the order of the lines, the closing rule and the absence of
    // extra lines are all part of the expected output.
    EXPECT_EQ(log.Lines(),
              (std::vector<std::string>{rule, "Achievements: ", "Total distance - 5230.5m",
                                        "Max average speed - 47.25km/h", "Total killed Small zombies - 120",
                                        "Total killed Big zombies - 14", "Total killed Large zombies - 3",
                                        "Total killed Boss zombies - 1", rule}));
}

TEST_F(AchievementsManagerTest, WholeNumbersPrintWithoutDecimals) {
    engine::LogCapture log;
    AchievementsManager::PrintAchievements();
    EXPECT_TRUE(log.Contains("Total distance - 0m"));
    EXPECT_TRUE(log.Contains("Max average speed - 0km/h"));
}

}  // namespace
}  // namespace game
