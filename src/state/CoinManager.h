#pragma once
// CoinManager: the player's coin balance, stored under "coins", and the coin value of each zombie kind.
// Class-wide: the balance lives for the whole program run.
#include <string_view>

namespace game {

// CoinManager: static coin balance with its load, save, purchase and zombie coin values.
class CoinManager {
public:
    static constexpr std::string_view kCoinsKey = "coins";

    // The members are the coin values of the kinds.
    enum class ZombieCoins {
        SmallZombie = 1,
        HangingZombie = 1,
        BigZombie = 3,
        RunningZombie = 5,
        BossZombie = 10
    };

    static int coins;
    // Multiplier of the result-screen coins; stays 1.
    static int coinDoubler;

    // The stored balance, when there is one (a negative one is damaged data: logged, read as 0);
    // otherwise the balance is left as it is.
    static void LoadCoins();
    static void SaveCoins();
    static void AddCoins(int amount);
    static bool IsEnoughCoins(int price);
    // Does not check the balance: callers ask IsEnoughCoins first.
    static void Buy(int price);
    static int GetZombieCoins(ZombieCoins zombieCoins);
};

}  // namespace game
