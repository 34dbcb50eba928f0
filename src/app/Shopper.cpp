/*
 * Picks and buys upgrade levels for one car until the policy finds nothing that the coins cover.
 * Shop asks NextChoice for a kind, buys one level and asks again, since a purchase can change the
 * price, the level and the balance in CoinManager that the next choice rests on.
 */
#include "app/Shopper.h"

#include "state/CoinManager.h"

namespace game {
namespace {

using Kind = GameDataManager::CarUpgrade;

Kind KindAt(int index) { return static_cast<Kind>(index); }

// The kind the policy buys next among those the coins cover; none when nothing fits.
std::optional<Kind> NextChoice(Shopper::Policy policy, const GameDataManager& state, int car) {
    std::optional<Kind> best;
    int bestPrice = 0;
    float bestShare = 0.0f;
    for (int k = 0; k < GameDataManager::kUpgradeKindCount; ++k) {
        const Kind kind = KindAt(k);
        const std::optional<int> price = Shopper::NextPrice(state, car, kind);
        if (!price || !CoinManager::IsEnoughCoins(*price)) continue;
        const float share = static_cast<float>(state.GetCarUpgradeLevel(car, kind)) /
                            static_cast<float>(state.GetMaxUpdateLevel(kind));
        // The first affordable kind stands until a better one turns up, and full ties keep the
        // earlier kind in enum order. For Balanced, a kind at level 1 of 4 (0.25) beats one at 2
        // of 4 (0.5) even at a higher price.
        bool better = !best;
        if (!better && policy == Shopper::Policy::Cheapest) better = *price < bestPrice;
        if (!better && policy == Shopper::Policy::Balanced) {
            better = share < bestShare || (share == bestShare && *price < bestPrice);
        }
        if (better) {
            best = kind;
            bestPrice = *price;
            bestShare = share;
        }
    }
    return best;
}

}  // namespace

std::optional<Shopper::Policy> Shopper::ParsePolicy(std::string_view name) {
    if (name == "cheapest") return Policy::Cheapest;
    if (name == "balanced") return Policy::Balanced;
    if (name == "none") return Policy::None;
    return std::nullopt;
}

const char* Shopper::PolicyName(Policy policy) {
    switch (policy) {
        case Policy::Cheapest:
            return "cheapest";
        case Policy::Balanced:
            return "balanced";
        case Policy::None:
            break;
    }
    return "none";
}

std::optional<int> Shopper::NextPrice(const GameDataManager& state, int car, Kind kind) {
    if (!state.CanUpgradeCar(car, kind)) return std::nullopt;
    return state.GetNextUpgradePrice(car, kind);
}

Shopper::Bought Shopper::Shop(Policy policy, GameDataManager& state, int car) {
    Bought bought;
    // NextChoice has no case for None and would hand back the first affordable kind, so the policy
    // has to stop here.
    if (policy == Policy::None) return bought;
    while (const std::optional<Kind> kind = NextChoice(policy, state, car)) {
        // The spend is read off the balance, so it is what the purchase took. A refused purchase
        // must end the loop, as the same choice would come up again.
        const int before = CoinManager::coins;
        // The garage's buy button's own purchase.
        if (!state.BuyCarUpgradeLevel(car, *kind)) break;
        ++bought.levels;
        bought.coins += before - CoinManager::coins;
    }
    return bought;
}

std::array<int, GameDataManager::kUpgradeKindCount> Shopper::Levels(const GameDataManager& state, int car) {
    std::array<int, GameDataManager::kUpgradeKindCount> levels{};
    for (int k = 0; k < GameDataManager::kUpgradeKindCount; ++k) {
        levels[static_cast<size_t>(k)] = state.GetCarUpgradeLevel(car, KindAt(k));
    }
    return levels;
}

}  // namespace game
