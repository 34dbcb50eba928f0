// The player's saved progress: what a load reads, mends and writes back, and what each operation stores.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "state/CoinManager.h"
#include "state/GameData.h"
#include "state/GameDataManager.h"
#include "state/PrefArrayCodec.h"
#include "state/StateTestSupport.h"

namespace game {
namespace {

using CarUpgrade = GameDataManager::CarUpgrade;
using Ints = std::vector<int>;
using Bools = std::vector<bool>;

// Eight zero upgrade levels: the marker 01 and 32 zero bytes, in Base64.
constexpr const char* kEightZeroLevels = "AQAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA";
// The default unlocked-car list, bytes 02 08 00 00 00 01.
constexpr const char* kFirstCarOnly = "AggAAAAB";

// Tests the manager as a plain object, without a scene: nothing is read until a test calls
// LoadGameData. A typical test writes keys, loads, and then compares the values in memory with
// those in the store, since a mended value has to reach both. While the tutorial is pending a load
// ends by wiping the store, so tests that look at stored values after a load call TutorialDone
// first.
class GameDataManagerTest : public state_test::StoreTest {
protected:
    // Marks the tutorial as done, so that loading keeps the store instead of wiping it.
    void TutorialDone() { PrefArrayCodec::SetBool(GameDataManager::kShowTutorialKey, false); }

    // Gives the raw text, so a test can check the exact encoding and not just that the value
    // decodes again.
    std::string Stored(const std::string& key) const { return store->GetString(key); }

    // Must be declared before manager, which is built from it. Prices that a test changes here
    // later are seen by the manager.
    GameData data;  // eight cars
    GameDataManager manager{data};
};

TEST_F(GameDataManagerTest, EmptyStoreLoadsTheDefaultsAndIsWipedWhileTheTutorialIsPending) {
    manager.LoadGameData();

    EXPECT_FALSE(manager.GameFinished());
    EXPECT_TRUE(manager.ShowIntro());
    EXPECT_FALSE(manager.ShowOutro());
    EXPECT_TRUE(GameDataManager::ShowTutorial());
    EXPECT_EQ(manager.unlockedCars, (Bools{true, false, false, false, false, false, false, false}));
    EXPECT_EQ(manager.SectionID(), 1);
    EXPECT_EQ(manager.LevelID(), 1);
    EXPECT_EQ(manager.CarID(), 0);
    // 72 is 8 levels times 3 sections times 3 values: distance, average speed and zombies hit.
    EXPECT_EQ(manager.bestResults, std::vector<float>(72, 0.0f));
    EXPECT_EQ(manager.upgradeLevels, std::vector<Ints>(8, Ints(8, 0)));
    EXPECT_TRUE(store->Entries().empty());
}

TEST_F(GameDataManagerTest, PendingTutorialWipesTheStoreButKeepsWhatWasRead) {
    store->SetInt(GameDataManager::kLevelKey, 3);
    store->SetInt("coins", 400);
    store->SetInt("languageIdx", 2);

    manager.LoadGameData();

    // The level was read before the wipe, so 3 stays in memory although its key is gone. Wiping
    // first would give level 1.
    EXPECT_EQ(manager.LevelID(), 3);
    EXPECT_TRUE(store->Entries().empty()) << "every key of every part goes";
}

TEST_F(GameDataManagerTest, FinishedTutorialKeepsTheStoreAndLoadsEveryValue) {
    TutorialDone();
    // The flags and numbers stored from here on differ from their defaults, so a value that was
    // not loaded shows up as a failure.
    PrefArrayCodec::SetBool(GameDataManager::kShowOutroKey, true);
    PrefArrayCodec::SetBool(GameDataManager::kShowIntroKey, false);
    PrefArrayCodec::SetBool(GameDataManager::kGameFinishedKey, true);
    store->SetInt(GameDataManager::kSectionKey, 2);
    store->SetInt(GameDataManager::kLevelKey, 5);
    store->SetInt(GameDataManager::kCarKey, 4);
    // All eight cars need a key here. In a finished game a late car without one would be granted
    // by the load, which changes the level, the section, the car and the finished flag. Writing
    // the car number as the first level also shows whether arrays get mixed up.
    for (int n = 0; n < 8; ++n)
        PrefArrayCodec::SetIntArray(GameDataManager::UpgradeKey(n), Ints{n, 0, 0, 0, 0, 0, 0, 1});
    PrefArrayCodec::SetBoolArray(GameDataManager::kUnlockedCarsKey,
                                 Bools{true, true, true, true, true, false, false, false});
    store->SetInt("coins", 400);

    manager.LoadGameData();

    EXPECT_FALSE(GameDataManager::ShowTutorial());
    EXPECT_TRUE(manager.ShowOutro());
    EXPECT_FALSE(manager.ShowIntro());
    EXPECT_TRUE(manager.GameFinished());
    EXPECT_EQ(manager.SectionID(), 2);
    EXPECT_EQ(manager.LevelID(), 5);
    EXPECT_EQ(manager.CarID(), 4);
    EXPECT_EQ(manager.upgradeLevels[6], (Ints{6, 0, 0, 0, 0, 0, 0, 1}));
    // Cars 5 to 7 stay locked even though the game is finished: the grant of a late car goes by
    // the missing upgrade key, not by this list.
    EXPECT_EQ(manager.unlockedCars, (Bools{true, true, true, true, true, false, false, false}));
    EXPECT_EQ(store->GetInt("coins"), 400) << "other parts' keys stay";
}

TEST_F(GameDataManagerTest, StoredUpgradeLevelsAreMendedAndWrittenBack) {
    struct Case {
        const char* what;
        Ints stored;
        Ints loaded;
    };
    // Each place in the array has its own maximum, in the order 8, 3, 3, 3, 8, 3, 6, 6. So 4 is
    // cut to 3 in the second place but would be kept in the first, and -2 becomes 0. A wrong
    // length is mended too, to eight entries.
    const Case cases[] = {
        {"above the maximum", {9, 1, 0, 0, 0, 0, 0, 0}, {8, 1, 0, 0, 0, 0, 0, 0}},
        {"every kind above", {99, 4, 4, 4, 9, 4, 7, 7}, {8, 3, 3, 3, 8, 3, 6, 6}},
        {"at the maximum", {8, 3, 3, 3, 8, 3, 6, 6}, {8, 3, 3, 3, 8, 3, 6, 6}},
        {"below zero", {-2, 1, 0, 0, 0, 0, 0, 0}, {0, 1, 0, 0, 0, 0, 0, 0}},
        {"short: padded", {2, 3}, {2, 3, 0, 0, 0, 0, 0, 0}},
        {"long: cut", {1, 1, 1, 1, 1, 1, 1, 1, 5}, {1, 1, 1, 1, 1, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        store->DeleteAll();
        // Has to follow DeleteAll, which removes the tutorial flag as well; without it the load
        // would wipe the mended array that is checked below.
        TutorialDone();
        PrefArrayCodec::SetIntArray("car2", c.stored);
        // A new manager for each case, so that no level from the case before can be mistaken for a
        // loaded one.
        GameDataManager m{data};
        m.LoadGameData();
        EXPECT_EQ(m.upgradeLevels[2], c.loaded);
        EXPECT_EQ(PrefArrayCodec::GetIntArray("car2"), c.loaded);
    }
}

TEST_F(GameDataManagerTest, CarTwoStoredAboveTheMaximumIsWrittenBackInTheArrayEncoding) {
    TutorialDone();
    PrefArrayCodec::SetIntArray("car2", Ints{9, 1, 0, 0, 0, 0, 0, 0});
    manager.LoadGameData();
    // Levels are stored as four bytes, lowest byte first: after the marker 01 come 08 00 00 00 and
    // 01 00 00 00.
    EXPECT_EQ(Stored("car2"), "AQgAAAABAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA");  // 01, then 8, 1 and six zeros
    EXPECT_FALSE(store->HasKey("car3")) << "an absent car gets zeros in memory only";
}

TEST_F(GameDataManagerTest, WronglyTypedUpgradeArrayIsLoggedAndReadsAsZeros) {
    TutorialDone();
    PrefArrayCodec::SetFloatArray("car3", std::vector<float>{1.0f, 2.0f});
    engine::LogCapture log;
    manager.LoadGameData();
    EXPECT_TRUE(log.Contains("car3 is not a Int32 array"));
    EXPECT_EQ(manager.upgradeLevels[3], Ints(8, 0));
    // The key exists but cannot be used, so zeros replace it in the store. This differs from an
    // absent key, which is not created by the load.
    EXPECT_EQ(Stored("car3"), kEightZeroLevels);
}

TEST_F(GameDataManagerTest, IncreasingALevelStopsAtTheKindsMaximum) {
    struct Case {
        CarUpgrade upgrade;
        int from;
        int count;
        int to;
        bool canUpgradeAfter;
    };
    // The new level is the old one plus the count, held at the maximum of the kind: Tire 1 + 5
    // gives 3, while Transmission 2 + 3 gives 5, which is below 6 and leaves room for another. The
    // largest int as a count ends at 8 for Fuel.
    const Case cases[] = {
        {CarUpgrade::Tire, 1, 5, 3, false},        {CarUpgrade::Turbo, 0, 1, 1, true},
        {CarUpgrade::Turbo, 7, 1, 8, false},       {CarUpgrade::Engine, 5, 1, 6, false},
        {CarUpgrade::Transmission, 2, 3, 5, true}, {CarUpgrade::Fuel, 0, 2147483647, 8, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.upgrade));
        Ints levels(8, 0);
        // The value of the enum is the place of that kind in the level array.
        levels[static_cast<std::size_t>(c.upgrade)] = c.from;
        manager.SetUpgradeLevels(0, levels);
        manager.IncreaseCarUpdateLevel(0, c.upgrade, c.count);
        EXPECT_EQ(manager.GetCarUpgradeLevel(0, c.upgrade), c.to);
        EXPECT_EQ(manager.CanUpgradeCar(0, c.upgrade), c.canUpgradeAfter);
        // Read back through the codec, because the increase has to be stored by the call itself;
        // nothing here saves separately.
        EXPECT_EQ(PrefArrayCodec::GetIntArray("car0")[static_cast<std::size_t>(c.upgrade)], c.to);
    }
}

TEST_F(GameDataManagerTest, IncreasingNoneChangesAndStoresNothing) {
    manager.IncreaseCarUpdateLevel(1, CarUpgrade::None, 2);
    EXPECT_EQ(manager.upgradeLevels[1], Ints(8, 0));
    EXPECT_FALSE(store->HasKey("car1"));
    // None has no maximum of its own and gives 0, so it leaves no room for an upgrade.
    EXPECT_EQ(manager.GetMaxUpdateLevel(CarUpgrade::None), 0);
}

// One level bought for coins: the price of the next level times the car's multiplier, checked against the
// balance and the maximum; the balance and the level are stored, or nothing changes at all.
TEST_F(GameDataManagerTest, BuyingALevelSpendsItsPriceOrChangesNothing) {
    // The price is picked by the current level: entry 0 pays for the step from 0 to 1, entry 1 for
    // the step from 1 to 2.
    data.basicFuelUpgradePrices = {100, 200, 300, 400, 500, 600, 700, 800};
    data.carUpgradePricesMultipliers[2] = 3;
    struct Case {
        const char* what;
        int car;
        CarUpgrade upgrade;
        int from;
        int coins;
        bool bought;
        int coinsAfter;
        int levelAfter;
    };
    // Car 2 at level 1 pays 200 * 3 = 600, so 600 coins are just enough and 599 are not. Car 0
    // pays the plain 100 and keeps 900 of 1000. The last three cases have plenty of coins, so the
    // refusal must come from the level, the kind or the car.
    const Case cases[] = {
        {"exact balance", 2, CarUpgrade::Fuel, 1, 600, true, 0, 2},
        {"one coin short", 2, CarUpgrade::Fuel, 1, 599, false, 599, 1},
        {"first car, no multiplier", 0, CarUpgrade::Fuel, 0, 1000, true, 900, 1},
        {"at the maximum", 0, CarUpgrade::Fuel, 8, 100000, false, 100000, 8},
        {"no kind", 0, CarUpgrade::None, 0, 100000, false, 100000, 0},
        {"no such car", 8, CarUpgrade::Fuel, 0, 100000, false, 100000, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        store->DeleteAll();
        Ints levels(8, 0);
        // None is not a place in the array, so it must not be used as an index. The next line
        // likewise leaves out car 8, which does not exist.
        if (c.upgrade != CarUpgrade::None) levels[static_cast<std::size_t>(c.upgrade)] = c.from;
        if (c.car < 8) manager.SetUpgradeLevels(c.car, levels);
        // Set in memory only. The coins key was wiped above, so if it exists afterwards, the
        // purchase wrote it.
        CoinManager::coins = c.coins;
        const std::string key = GameDataManager::UpgradeKey(c.car);
        // Taken before the purchase, so that a refused one can be shown to leave the stored levels
        // exactly as they were.
        const std::string storedLevels = store->GetString(key);

        EXPECT_EQ(manager.BuyCarUpgradeLevel(c.car, c.upgrade), c.bought);
        EXPECT_EQ(CoinManager::coins, c.coinsAfter);
        EXPECT_EQ(manager.GetCarUpgradeLevel(c.car, c.upgrade), c.levelAfter);
        if (c.bought) {
            // The default of -1 matters for the exact balance, where 0 coins are left: a missing
            // key would otherwise read as the right answer.
            EXPECT_EQ(store->GetInt("coins", -1), c.coinsAfter);
            EXPECT_EQ(PrefArrayCodec::GetIntArray(key)[static_cast<std::size_t>(c.upgrade)], c.levelAfter);
        } else {
            EXPECT_FALSE(store->HasKey("coins"));
            EXPECT_EQ(store->GetString(key), storedLevels);
        }
    }
}

TEST_F(GameDataManagerTest, TheNextLevelsPriceIsZeroAtTheMaximum) {
    data.basicWheelUpgradePrices = {30, 60, 90};
    data.carUpgradePricesMultipliers[4] = 5;
    manager.SetUpgradeLevels(4, Ints{0, 2, 0, 0, 0, 0, 0, 0});
    // At level 2 the third price applies, 90, times 5 for this car: 450.
    EXPECT_EQ(manager.GetNextUpgradePrice(4, CarUpgrade::Tire), 90 * 5);
    // Starts empty just before the last level is reached, so a warning about a price beyond the
    // end of the list would be caught.
    engine::LogCapture log;
    manager.IncreaseCarUpdateLevel(4, CarUpgrade::Tire, 1);
    EXPECT_EQ(manager.GetNextUpgradePrice(4, CarUpgrade::Tire), 0);
    EXPECT_TRUE(log.Lines().empty()) << "the maximum is no missing price";
}

TEST_F(GameDataManagerTest, MaximaAndTotalsFollowTheUpgradeKinds) {
    const int maxima[] = {8, 3, 3, 3, 8, 3, 6, 6};
    for (int u = 0; u < 8; ++u) EXPECT_EQ(manager.GetMaxUpdateLevel(static_cast<CarUpgrade>(u)), maxima[u]);
    manager.SetUpgradeLevels(4, Ints{1, 2, 3, 0, 4, 0, 1, 2});
    // 1 + 2 + 3 + 0 + 4 + 0 + 1 + 2 = 13, the sum over the kinds of this one car.
    EXPECT_EQ(manager.GetTotalUpgrades(4), 13);
    EXPECT_EQ(PrefArrayCodec::GetIntArray("car4"), (Ints{1, 2, 3, 0, 4, 0, 1, 2}));
}

TEST_F(GameDataManagerTest, ResetUpgradeLevelsWritesEightZeroArrays) {
    // Just one car has a key before the reset, yet eight are expected afterwards: the reset also
    // writes cars that were not stored before.
    manager.SetUpgradeLevels(5, Ints{1, 1, 1, 1, 1, 1, 1, 1});
    manager.ResetUpgradeLevels();
    for (int n = 0; n < 8; ++n) {
        EXPECT_EQ(Stored(GameDataManager::UpgradeKey(n)), kEightZeroLevels) << "car " << n;
        EXPECT_EQ(manager.GetTotalUpgrades(n), 0);
    }
}

TEST_F(GameDataManagerTest, SectionIsUnlockedUpToTheCurrentOneOrEverywhereOnceFinished) {
    struct Case {
        int level, section;  // reached
        bool finished;
        int askLevel, askSection;
        bool unlocked;
    };
    // The level is compared first and the section counts only within the same level. With 2-1
    // reached, 1-3 is open although 3 is more than 1; with 1-3 reached, 2-1 is still closed. A
    // finished game opens 8-3 even from 1-1.
    const Case cases[] = {
        {1, 3, false, 2, 1, false}, {2, 1, false, 2, 1, true},  {2, 1, false, 1, 3, true},
        {1, 1, false, 1, 1, true},  {1, 1, false, 1, 2, false}, {8, 3, false, 8, 3, true},
        {1, 1, true, 8, 3, true},   {3, 2, true, 5, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.level << "-" << c.section << " asks " << c.askLevel << "-"
                                        << c.askSection << (c.finished ? " finished" : ""));
        manager.SetActualLevelID(c.level);
        manager.SetActualSectionID(c.section);
        // Called with false as well, because the manager is shared by the cases and would keep the
        // flag of an earlier one.
        manager.FinishGame(c.finished);
        EXPECT_EQ(manager.IsSectionUnlocked(c.askLevel, c.askSection), c.unlocked);
    }
}

TEST_F(GameDataManagerTest, BestResultsSitAtThreeTimesTheLinearSectionIndex) {
    TutorialDone();
    std::vector<float> byIndex(72);
    // Every value equals its own index, so a getter's result tells directly which place it read.
    for (int i = 0; i < 72; ++i) byIndex[static_cast<std::size_t>(i)] = static_cast<float>(i);
    PrefArrayCodec::SetFloatArray(GameDataManager::kBestResultsKey, byIndex);
    manager.LoadGameData();

    // The place is ((level - 1) * 3 + section - 1) * 3, plus 0 for distance, 1 for speed and 2 for
    // zombies. For 3-2 that is (6 + 1) * 3 = 21; for 8-3 it is 23 * 3 = 69, so its zombies are at
    // 71, the last place.
    EXPECT_EQ(manager.GetBestDistance(3, 2), 21.0f);
    EXPECT_EQ(manager.GetBestAvgSpeed(3, 2), 22.0f);
    EXPECT_EQ(manager.GetMostZombiesHit(3, 2), 23.0f);
    EXPECT_EQ(manager.GetMostZombiesHit(8, 3), 71.0f);
    EXPECT_EQ(manager.GetBestDistance(1, 1), 0.0f);
    EXPECT_EQ(manager.GetBestDistance(8, 3), 69.0f);
}

TEST_F(GameDataManagerTest, BestResultSettersOverwriteOneValueAndStoreTheWholeArray) {
    manager.SetBestDistance(512.5f, 3, 2);
    manager.SetBestAvgSpeed(40.0f, 3, 2);
    manager.SetMostZombiesHit(17.0f, 8, 3);
    manager.SetBestDistance(100.0f, 3, 2);  // lower, still taken: the caller decides

    std::vector<float> expected(72, 0.0f);
    // Section 3-2 begins at 21, and the later 100 has replaced 512.5 there. Its speed at 22 is
    // untouched by that second write.
    expected[21] = 100.0f;
    expected[22] = 40.0f;
    expected[71] = 17.0f;
    EXPECT_EQ(manager.bestResults, expected);
    EXPECT_EQ(PrefArrayCodec::GetFloatArray(GameDataManager::kBestResultsKey), expected);

    manager.ResetBestResult();
    EXPECT_EQ(PrefArrayCodec::GetFloatArray(GameDataManager::kBestResultsKey), std::vector<float>(72, 0.0f));
}

TEST_F(GameDataManagerTest, BestResultsOutsideTheLevelsReadZeroAndStoreNothing) {
    engine::LogCapture log;
    EXPECT_EQ(manager.GetBestDistance(9, 1), 0.0f);
    // The section needs a check of its own: 1-4 would work out to place 9, which is inside the
    // array but belongs to 2-1. By the same formula 9-1 gives 72, one past the end, and 0-3 gives
    // -3.
    EXPECT_EQ(manager.GetBestDistance(1, 4), 0.0f);
    EXPECT_EQ(manager.GetBestDistance(0, 3), 0.0f);
    manager.SetBestDistance(5.0f, 9, 1);
    // A refused write must not create the key, not even with an array of zeros.
    EXPECT_FALSE(store->HasKey(GameDataManager::kBestResultsKey));
    EXPECT_TRUE(log.ContainsSubstring("No best results for level 9 section 1"));
}

TEST_F(GameDataManagerTest, StoredArraysOfTheWrongLengthAreResizedAndWrittenBack) {
    TutorialDone();
    // Six entries where eight are expected: the two missing cars are added as locked, and the six
    // that were stored keep their values.
    PrefArrayCodec::SetBoolArray(GameDataManager::kUnlockedCarsKey,
                                 Bools{true, true, false, true, false, false});
    PrefArrayCodec::SetFloatArray(GameDataManager::kBestResultsKey, std::vector<float>{3.0f, 4.0f, 5.0f});
    manager.LoadGameData();

    const Bools cars{true, true, false, true, false, false, false, false};
    EXPECT_EQ(manager.unlockedCars, cars);
    EXPECT_EQ(PrefArrayCodec::GetBoolArray(GameDataManager::kUnlockedCarsKey), cars);
    // The three stored values stay at the front, where they belong to section 1-1, and zeros fill
    // the rest up to 72.
    std::vector<float> best(72, 0.0f);
    best[0] = 3.0f, best[1] = 4.0f, best[2] = 5.0f;
    EXPECT_EQ(manager.bestResults, best);
    EXPECT_EQ(PrefArrayCodec::GetFloatArray(GameDataManager::kBestResultsKey), best);
}

TEST_F(GameDataManagerTest, TooLongUnlockedCarListIsCut) {
    TutorialDone();
    // Ten entries are more than there are cars; the two beyond the eighth are dropped from the
    // stored list as well.
    PrefArrayCodec::SetBoolArray(GameDataManager::kUnlockedCarsKey, Bools(10, true));
    manager.LoadGameData();
    EXPECT_EQ(PrefArrayCodec::GetBoolArray(GameDataManager::kUnlockedCarsKey), Bools(8, true));
}

// A damaged car list would otherwise lock every car, the first one included, and ResetUnlockedCars leaves
// entry 0 alone: the player would be left without a car for good. The first car is always the player's,
// so the mended list keeps it unlocked.
TEST_F(GameDataManagerTest, DamagedUnlockedCarListKeepsTheFirstCar) {
    const char* damaged[] = {"not base64!", "AQAAAAA=" /* an int array */, ""};
    for (const char* text : damaged) {
        SCOPED_TRACE(text);
        store->DeleteAll();
        TutorialDone();
        store->SetString(GameDataManager::kUnlockedCarsKey, text);
        // A fresh manager, so the unlocked first car must come from mending this text and not from
        // the case before.
        GameDataManager m{data};
        m.LoadGameData();
        EXPECT_EQ(m.unlockedCars, (Bools{true, false, false, false, false, false, false, false}));
        EXPECT_EQ(Stored(GameDataManager::kUnlockedCarsKey), kFirstCarOnly);
        m.ResetUnlockedCars();
        EXPECT_TRUE(m.IsCarUnlocked(0));
    }
}

TEST_F(GameDataManagerTest, DamagedBestResultsReadAsZerosAndAreWrittenBack) {
    TutorialDone();
    // An integer under a key that should hold an encoded array, so the entry has the wrong type
    // before any decoding starts.
    store->SetInt(GameDataManager::kBestResultsKey, 12);
    engine::LogCapture log;
    manager.LoadGameData();
    EXPECT_TRUE(log.Contains("Corrupt preference file for bestResults"));
    EXPECT_EQ(PrefArrayCodec::GetFloatArray(GameDataManager::kBestResultsKey), std::vector<float>(72, 0.0f));
}

// A NaN or infinite best would beat every later run for good: each such value reads as 0 (logged), the
// others stay, the mended array is written back, and the next run's result is taken as the best again.
TEST_F(GameDataManagerTest, NanOrInfiniteBestResultsReadAsZeroAndAreWrittenBack) {
    TutorialDone();
    std::vector<float> stored(72, 0.0f);
    stored[0] = std::numeric_limits<float>::quiet_NaN();  // best distance of 1-1
    stored[1] = std::numeric_limits<float>::infinity();   // its best speed
    stored[2] = 7.0f;
    // Minus infinity would not beat a run, but it is no finite number either. With places 0 and 1
    // it makes the three values that the log counts.
    stored[71] = -std::numeric_limits<float>::infinity();
    stored[70] = 33.5f;
    PrefArrayCodec::SetFloatArray(GameDataManager::kBestResultsKey, stored);
    engine::LogCapture log;
    manager.LoadGameData();

    std::vector<float> mended(72, 0.0f);
    mended[2] = 7.0f;
    // Right next to the mended place 71, this value must come through unchanged: mending works
    // value by value, not by section.
    mended[70] = 33.5f;
    EXPECT_EQ(manager.bestResults, mended);
    EXPECT_EQ(PrefArrayCodec::GetFloatArray(GameDataManager::kBestResultsKey), mended);
    EXPECT_TRUE(log.Contains("bestResults holds 3 values that are not finite numbers, using 0 for them"));
    EXPECT_EQ(manager.GetBestDistance(1, 1), 0.0f);
    EXPECT_EQ(manager.GetBestAvgSpeed(1, 1), 0.0f);
}

TEST_F(GameDataManagerTest, ResetUnlockedCarsLocksAllButTheFirst) {
    // Starts at 1, because the first car is unlocked from the beginning and needs no call.
    for (int car = 1; car < 8; ++car) manager.UnlockCar(car);
    EXPECT_TRUE(manager.IsCarUnlocked(7));
    manager.ResetUnlockedCars();
    EXPECT_EQ(manager.unlockedCars, (Bools{true, false, false, false, false, false, false, false}));
    EXPECT_EQ(Stored(GameDataManager::kUnlockedCarsKey), kFirstCarOnly);
}

TEST_F(GameDataManagerTest, FinishedGameMissingALateCarContinuesWithIt) {
    TutorialDone();
    PrefArrayCodec::SetBool(GameDataManager::kGameFinishedKey, true);
    store->SetInt(GameDataManager::kLevelKey, 5);
    store->SetInt(GameDataManager::kSectionKey, 3);
    store->SetInt(GameDataManager::kCarKey, 4);
    // Cars 0 to 4 have a key and car 5 is the first without one, which makes it the car to be
    // granted.
    for (int n = 0; n <= 4; ++n) PrefArrayCodec::SetIntArray(GameDataManager::UpgradeKey(n), Ints(8, 1));
    PrefArrayCodec::SetBoolArray(GameDataManager::kUnlockedCarsKey,
                                 Bools{true, true, true, true, true, false, false, false});

    manager.LoadGameData();

    EXPECT_FALSE(manager.GameFinished());
    // The granted car n goes with level n + 1, so car 5 sends the player to level 6, at its first
    // section. The finished flag is cleared, as there is something left to play.
    EXPECT_EQ(manager.LevelID(), 6);
    EXPECT_EQ(manager.SectionID(), 1);
    EXPECT_EQ(manager.CarID(), 5);
    EXPECT_TRUE(manager.IsCarUnlocked(5));
    EXPECT_FALSE(manager.IsCarUnlocked(6)) << "one grant per load";
    // The grant has to be stored during the load as well; otherwise a restart would find the old
    // finished game again.
    EXPECT_FALSE(PrefArrayCodec::GetBool(GameDataManager::kGameFinishedKey));
    EXPECT_EQ(store->GetInt(GameDataManager::kLevelKey), 6);
    EXPECT_EQ(store->GetInt(GameDataManager::kSectionKey), 1);
    EXPECT_EQ(store->GetInt(GameDataManager::kCarKey), 5);
    EXPECT_EQ(PrefArrayCodec::GetBoolArray(GameDataManager::kUnlockedCarsKey),
              (Bools{true, true, true, true, true, true, false, false}));
}

TEST_F(GameDataManagerTest, LateCarGrantNeedsAFinishedGame) {
    struct Case {
        const char* what;
        bool finished;
        int carsWithKeys;
        int level;
        int car;
        bool finishedAfter;
    };
    // With four keys, cars 0 to 3 are saved and car 4 is the first one missing, so the last case
    // goes back to level 5 with car 4. The second case misses the same cars, but its game is not
    // finished, so level 8 and car 7 stay.
    const Case cases[] = {
        {"finished, every car saved", true, 8, 8, 7, true},
        {"not finished, late cars unsaved", false, 4, 8, 7, false},
        {"finished, car 4 unsaved", true, 4, 5, 4, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        store->DeleteAll();
        TutorialDone();
        PrefArrayCodec::SetBool(GameDataManager::kGameFinishedKey, c.finished);
        // Level 8 and car 7 are as far as the game goes, so a grant is visible as a step back in
        // both numbers.
        store->SetInt(GameDataManager::kLevelKey, 8);
        store->SetInt(GameDataManager::kCarKey, 7);
        for (int n = 0; n < c.carsWithKeys; ++n)
            PrefArrayCodec::SetIntArray(GameDataManager::UpgradeKey(n), Ints(8, 0));
        GameDataManager m{data};
        m.LoadGameData();
        EXPECT_EQ(m.LevelID(), c.level);
        EXPECT_EQ(m.CarID(), c.car);
        EXPECT_EQ(m.GameFinished(), c.finishedAfter);
    }
}

TEST_F(GameDataManagerTest, StoredLevelAndSectionOutsideTheGameAreKeptInRangeTheCarAsStored) {
    TutorialDone();
    store->SetInt(GameDataManager::kLevelKey, 12);
    store->SetInt(GameDataManager::kSectionKey, 0);
    store->SetInt(GameDataManager::kCarKey, -3);
    engine::LogCapture log;
    manager.LoadGameData();
    // 12 is brought down to the last level, 8, and section 0 up to the first, 1. Both are moved to
    // the nearest valid number and not reset to the start.
    EXPECT_EQ(manager.LevelID(), 8);
    EXPECT_EQ(manager.SectionID(), 1);
    EXPECT_EQ(manager.CarID(), -3) << "the car loader's fallback takes a car that does not exist";
    EXPECT_TRUE(log.Contains("Stored actualStageId 12 is out of range, using 8"));
}

TEST_F(GameDataManagerTest, EveryOperationStoresItsKeyAtOnce) {
    // No load and no save is called in this test, so what the store holds below was written by the
    // operations themselves.
    manager.FinishGame(true);
    manager.SetIntro(false);
    manager.SetOutro(true);
    manager.SetTutorial(false);
    manager.SetActualLevelID(4);
    manager.SetActualSectionID(2);
    manager.SetCarID(3);
    manager.UnlockCar(3);

    // Flags are stored as the integers 0 and 1, which is why they can be read with GetInt here.
    EXPECT_EQ(store->GetInt(GameDataManager::kGameFinishedKey), 1);
    EXPECT_EQ(store->GetInt(GameDataManager::kShowIntroKey), 0);
    EXPECT_EQ(store->GetInt(GameDataManager::kShowOutroKey), 1);
    EXPECT_EQ(store->GetInt(GameDataManager::kShowTutorialKey), 0);
    EXPECT_FALSE(GameDataManager::ShowTutorial());
    EXPECT_EQ(store->GetInt(GameDataManager::kLevelKey), 4);
    EXPECT_EQ(store->GetInt(GameDataManager::kSectionKey), 2);
    EXPECT_EQ(store->GetInt(GameDataManager::kCarKey), 3);
    // Unlocking car 3 stores the whole list; the cars between the first and the fourth stay
    // locked.
    EXPECT_EQ(PrefArrayCodec::GetBoolArray(GameDataManager::kUnlockedCarsKey),
              (Bools{true, false, false, true, false, false, false, false}));
}

TEST_F(GameDataManagerTest, ResetGameDataRestartsProgressAndKeepsEverythingElse) {
    // Everything is first moved away from its defaults, so that the reset has something to undo
    // and the kept values can be told from fresh ones.
    manager.FinishGame(true);
    manager.SetIntro(false);
    manager.SetOutro(true);
    manager.SetTutorial(false);
    manager.SetActualLevelID(8);
    manager.SetActualSectionID(3);
    manager.SetCarID(7);
    for (int car = 1; car < 8; ++car) manager.UnlockCar(car);
    manager.SetUpgradeLevels(7, Ints{8, 3, 3, 3, 8, 3, 6, 6});
    manager.SetBestDistance(900.0f, 8, 3);
    // These four keys belong to other parts of the game. They are here to show that the reset
    // writes its own keys and does not empty the store, as a load with a pending tutorial does.
    store->SetInt("coins", 1234);
    store->SetFloat("achievement_totalDistance", 5000.0f);
    store->SetInt("isMusicEnabled", 0);
    store->SetInt("languageIdx", 2);

    manager.ResetGameData();

    EXPECT_FALSE(manager.GameFinished());
    EXPECT_EQ(manager.LevelID(), 1);
    EXPECT_EQ(manager.SectionID(), 1);
    EXPECT_EQ(manager.CarID(), 0);
    EXPECT_EQ(manager.upgradeLevels, std::vector<Ints>(8, Ints(8, 0)));
    EXPECT_EQ(manager.unlockedCars, (Bools{true, false, false, false, false, false, false, false}));
    EXPECT_EQ(manager.bestResults, std::vector<float>(72, 0.0f));
    // The store is compared as well as the memory, since progress reset in memory alone would be
    // back after a restart.
    EXPECT_EQ(store->GetInt(GameDataManager::kGameFinishedKey), 0);
    EXPECT_EQ(store->GetInt(GameDataManager::kLevelKey), 1);
    EXPECT_EQ(store->GetInt(GameDataManager::kSectionKey), 1);
    EXPECT_EQ(store->GetInt(GameDataManager::kCarKey), 0);
    EXPECT_EQ(Stored("car7"), kEightZeroLevels);
    EXPECT_EQ(Stored(GameDataManager::kUnlockedCarsKey), kFirstCarOnly);
    EXPECT_EQ(PrefArrayCodec::GetFloatArray(GameDataManager::kBestResultsKey), std::vector<float>(72, 0.0f));

    // Kept: the flags other than GameFinished, coins, statistics, settings and language.
    EXPECT_FALSE(manager.ShowIntro());
    EXPECT_TRUE(manager.ShowOutro());
    EXPECT_FALSE(GameDataManager::ShowTutorial());
    EXPECT_EQ(store->GetInt(GameDataManager::kShowIntroKey), 0);
    EXPECT_EQ(store->GetInt(GameDataManager::kShowOutroKey), 1);
    EXPECT_EQ(store->GetInt(GameDataManager::kShowTutorialKey), 0);
    EXPECT_EQ(store->GetInt("coins"), 1234);
    EXPECT_EQ(store->GetFloat("achievement_totalDistance"), 5000.0f);
    EXPECT_EQ(store->GetInt("isMusicEnabled"), 0);
    EXPECT_EQ(store->GetInt("languageIdx"), 2);
}

TEST_F(GameDataManagerTest, InvalidCarIndexesAreRefusedWithoutTouchingTheStore) {
    engine::LogCapture log;
    // 8 is the first index past the last car, and -1 is below the first; both read as locked.
    EXPECT_FALSE(manager.IsCarUnlocked(8));
    EXPECT_FALSE(manager.IsCarUnlocked(-1));
    manager.UnlockCar(9);
    manager.IncreaseCarUpdateLevel(8, CarUpgrade::Turbo, 1);
    // A level asked for a car that does not exist is 0, the same answer as for a car without
    // upgrades.
    EXPECT_EQ(manager.GetCarUpgradeLevel(-1, CarUpgrade::Turbo), 0);
    EXPECT_FALSE(store->HasKey(GameDataManager::kUnlockedCarsKey));
    // A key such as car8 would be built from the index, so the index has to be refused before
    // anything is written.
    EXPECT_FALSE(store->HasKey("car8"));
    EXPECT_TRUE(log.Contains("Invalid car index 9"));
}

// --- The single instance ---------------------------------------------------------------------------

class GameDataManagerInstanceTest : public state_test::StateSceneTest {
protected:
    // The managers here are added to scene objects, because being published as the single instance
    // is part of their life in a scene.
    GameData data;
};

TEST_F(GameDataManagerInstanceTest, FirstManagerIsPublishedAndSurvivesSceneChanges) {
    engine::SceneObject& first = scene->CreateObject("GameDataManager");
    GameDataManager& manager = first.AddComponent<GameDataManager>(data);
    engine::SceneObject& second = scene->CreateObject("GameDataManager copy");
    GameDataManager& copy = second.AddComponent<GameDataManager>(data);

    // Checked without running a frame: the manager is registered by the time AddComponent returns,
    // and a second one does not take its place.
    EXPECT_EQ(GameDataManager::I.Get(), &manager);
    EXPECT_NE(GameDataManager::I.Get(), &copy);
    // Its object has been moved out of the scene it was created in, and so it is not destroyed
    // when that scene is replaced.
    EXPECT_EQ(&first.scene(), &engine::SceneManager::persistentScene());

    engine::SceneManager::SetBuildList({"test", "next"});
    engine::SceneManager::RegisterBuilder("next", [](engine::SceneBuild&) {});
    ASSERT_TRUE(engine::SceneManager::LoadScene("next"));
    Frames(1);
    // Proves that the scene really changed; if it had not, finding the same manager afterwards
    // would mean nothing.
    ASSERT_EQ(engine::SceneManager::activeScene().name(), "next");
    EXPECT_EQ(GameDataManager::I.Get(), &manager) << "kept across the scene change";
}

TEST_F(GameDataManagerInstanceTest, RegistrationEndsWithTheEngine) {
    scene->CreateObject("GameDataManager").AddComponent<GameDataManager>(data);
    EXPECT_TRUE(GameDataManager::I);
    // Destroying the engine takes the manager with it. The registration must be empty afterwards,
    // so that the next engine's first manager can be published and nothing points at the old one.
    engine.reset();
    EXPECT_FALSE(GameDataManager::I);
}

}  // namespace
}  // namespace game
