#include "state/CoinManager.h"

#include <algorithm>
#include <limits>

#include "engine/core/Log.h"
#include "engine/prefs/Preferences.h"

namespace game {
namespace {

// The balance saturates instead of wrapping round: a wrapped balance would lose the player's coins.
int Saturate(long long value) {
    return static_cast<int>(
        std::clamp<long long>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

int CoinManager::coins = 0;
int CoinManager::coinDoubler = 1;

void CoinManager::LoadCoins() {
    const engine::Preferences& store = engine::Preferences::Current();
    if (!store.HasKey(kCoinsKey)) return;
    if (store.TypeOf(kCoinsKey) != engine::Preferences::Type::Int) {
        engine::Log::Warning("Stored {} is not a whole number; keeping the balance {}", kCoinsKey, coins);
        return;
    }
    const int stored = store.GetInt(kCoinsKey, coins);
    // Purchases check the balance first and rewards only add, so a negative balance is damaged data.
    if (stored < 0) {
        engine::Log::Warning("Stored {} {} is negative, using 0", kCoinsKey, stored);
        coins = 0;
        return;
    }
    coins = stored;
}

void CoinManager::SaveCoins() { engine::Preferences::Current().SetInt(kCoinsKey, coins); }

void CoinManager::AddCoins(int amount) {
    // The sum is taken in long long because an int sum would overflow before Saturate could act:
    // 2147483647 + 1 becomes 2147483648 and is then clamped back to 2147483647.
    coins = Saturate(static_cast<long long>(coins) + amount);
    SaveCoins();
}

bool CoinManager::IsEnoughCoins(int price) { return coins >= price; }

void CoinManager::Buy(int price) {
    coins = Saturate(static_cast<long long>(coins) - price);
    SaveCoins();
}

int CoinManager::GetZombieCoins(ZombieCoins zombieCoins) { return static_cast<int>(zombieCoins); }

}  // namespace game
