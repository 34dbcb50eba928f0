#pragma once
// Shopper: spends the coins between two runs of the simulated game the way a kind of player would, one
// upgrade level at a time through the garage's own purchase (the price of the next level, the balance,
// the stored level and coins):
//   cheapest  - the cheapest next level of any kind, again and again while the coins last;
//   balanced  - the kind furthest from its top level (by share), cheaper first among equals, while the
//               coins last, so the car rises evenly in every kind;
//   none      - buys nothing.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "state/GameDataManager.h"

namespace game {

class Shopper {
public:
    enum class Policy { Cheapest, Balanced, None };
    static std::optional<Policy> ParsePolicy(std::string_view name);
    static const char* PolicyName(Policy policy);

    struct Bought {
        int levels = 0;
        int coins = 0;
    };
    // Spends on `car` as the policy says; what was bought.
    static Bought Shop(Policy policy, GameDataManager& state, int car);

    // The next level's price of a kind on a car, none once it is at its top.
    static std::optional<int> NextPrice(const GameDataManager& state, int car,
                                        GameDataManager::CarUpgrade kind);

    // The car's levels in CarUpgrade order.
    static std::array<int, GameDataManager::kUpgradeKindCount> Levels(const GameDataManager& state, int car);
};

}  // namespace game
