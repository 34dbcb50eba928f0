// The coin balance: its load and store under "coins", purchases, and the zombie coin values.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "state/CoinManager.h"
#include "state/StateTestSupport.h"

namespace game {
namespace {

// Checks the static coin balance against its stored copy: what a load accepts, what adding and
// buying write back, and how the arithmetic behaves at its limits. Tests set the static directly
// to choose a starting balance, which leaves the store untouched until a method saves. The zombie
// values are plain lookups, independent of the balance.
class CoinManagerTest : public state_test::StoreTest {};

TEST_F(CoinManagerTest, LoadTakesTheStoredBalanceOrLeavesItAlone) {
    CoinManager::LoadCoins();
    EXPECT_EQ(CoinManager::coins, 0) << "no key: the balance stays 0";

    store->SetInt("coins", 275);
    CoinManager::LoadCoins();
    EXPECT_EQ(CoinManager::coins, 275);

    store->DeleteKey("coins");
    // Without a key the load keeps the 40 in memory, unlike the achievement totals, which fall
    // back to 0.
    CoinManager::coins = 40;
    CoinManager::LoadCoins();
    EXPECT_EQ(CoinManager::coins, 40);
}

TEST_F(CoinManagerTest, WronglyTypedStoredBalanceIsIgnored) {
    CoinManager::coins = 12;
    store->SetString("coins", "lots");
    CoinManager::LoadCoins();
    EXPECT_EQ(CoinManager::coins, 12);
}

TEST_F(CoinManagerTest, NegativeStoredBalanceIsDamagedAndReadsAsZero) {
    // -1 is the value closest to the valid range and the smallest int the furthest from it. Unlike
    // a wrongly typed entry, a negative one replaces the 12 in memory.
    for (int stored : {-1, -50, std::numeric_limits<int>::min()}) {
        SCOPED_TRACE(stored);
        CoinManager::coins = 12;
        store->SetInt("coins", stored);
        engine::LogCapture log;
        CoinManager::LoadCoins();
        EXPECT_EQ(CoinManager::coins, 0);
        EXPECT_TRUE(log.Contains("Stored coins " + std::to_string(stored) + " is negative, using 0"));
    }
    store->SetInt("coins", 0);
    CoinManager::LoadCoins();
    EXPECT_EQ(CoinManager::coins, 0) << "an empty purse is not damage";
}

TEST_F(CoinManagerTest, AddAndBuyStoreTheNewBalanceAtOnce) {
    CoinManager::coins = 100;
    CoinManager::AddCoins(150);
    EXPECT_EQ(CoinManager::coins, 250);
    EXPECT_EQ(store->GetInt("coins"), 250);

    CoinManager::Buy(90);
    EXPECT_EQ(CoinManager::coins, 160);
    EXPECT_EQ(store->GetInt("coins"), 160);

    // Assigning the static stores nothing by itself; the 7 reaches the store only through
    // SaveCoins.
    CoinManager::coins = 7;
    CoinManager::SaveCoins();
    EXPECT_EQ(store->GetInt("coins"), 7);
}

TEST_F(CoinManagerTest, BuyDoesNotCheckTheBalance) {
    CoinManager::coins = 10;
    // 10 - 30 leaves -20, so a caller has to ask IsEnoughCoins before buying. A negative balance
    // that gets stored reads as 0 at the next load.
    CoinManager::Buy(30);
    EXPECT_EQ(CoinManager::coins, -20);
}

TEST_F(CoinManagerTest, EnoughCoinsIncludesAnExactBalance) {
    CoinManager::coins = 120;
    EXPECT_TRUE(CoinManager::IsEnoughCoins(119));
    EXPECT_TRUE(CoinManager::IsEnoughCoins(120));
    EXPECT_FALSE(CoinManager::IsEnoughCoins(121));
}

TEST_F(CoinManagerTest, BalanceSaturatesInsteadOfWrappingRound) {
    // Only 5 below the largest int, so a plain addition of 100 would overflow, which is undefined
    // for signed integers.
    CoinManager::coins = std::numeric_limits<int>::max() - 5;
    CoinManager::AddCoins(100);
    EXPECT_EQ(CoinManager::coins, std::numeric_limits<int>::max());
}

TEST_F(CoinManagerTest, ZombieKindsPayTheirCoinValue) {
    using Z = CoinManager::ZombieCoins;
    EXPECT_EQ(CoinManager::GetZombieCoins(Z::SmallZombie), 1);
    EXPECT_EQ(CoinManager::GetZombieCoins(Z::HangingZombie), 1);
    EXPECT_EQ(CoinManager::GetZombieCoins(Z::BigZombie), 3);
    EXPECT_EQ(CoinManager::GetZombieCoins(Z::RunningZombie), 5);
    EXPECT_EQ(CoinManager::GetZombieCoins(Z::BossZombie), 10);
    EXPECT_EQ(CoinManager::coinDoubler, 1);
}

}  // namespace
}  // namespace game
