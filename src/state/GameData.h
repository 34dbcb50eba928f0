#pragma once
// GameData: the economy record (upgrade prices, per-car multipliers, result-screen multipliers, obstacle
// weights, section lengths), read from content/records/game_data.json and never written at run time.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "state/GameDataManager.h"

namespace game {

// GameData: every economy number of the game, checked field by field when read.
class GameData {
public:
    // Under the content folder.
    static constexpr const char* kFileName = "records/game_data.json";

    // The defaults are what a record that fails to load leaves behind: the sizes the code relies on,
    // every price 0, every multiplier 1, no result-screen coins and 500 m sections. They keep the game
    // running; the failure itself is logged with file and field.
    int carCount = 8;
    std::vector<int> carUpgradePricesMultipliers = std::vector<int>(8, 1);
    std::vector<float> carCoinMultipliers = std::vector<float>(8, 1.0f);
    float distanceMultiplier = 0.0f;                                       // coins per metre
    float averageSpeedMultiplier = 0.0f;                                   // coins per km/h of average speed
    std::vector<float> crateWeightCoefs = std::vector<float>(1, 1.0f);     // indexed by crate kind
    std::vector<float> sectionDistances = std::vector<float>(24, 500.0f);  // metres, by linear section index
    // Base price of the next level, indexed by the current level.
    std::vector<int> basicTurboUpgradePrices = std::vector<int>(8, 0);
    std::vector<int> basicWheelUpgradePrices = std::vector<int>(3, 0);
    std::vector<int> basicArmorgradePrices = std::vector<int>(3, 0);
    std::vector<int> basicWeaponUpgradePrices = std::vector<int>(3, 0);
    std::vector<int> basicFuelUpgradePrices = std::vector<int>(8, 0);
    std::vector<int> basicWeightUpgradePrices = std::vector<int>(3, 0);
    std::vector<int> basicEngineUpgradePrices = std::vector<int>(6, 0);
    std::vector<int> basicTransmissionUpgradePrices = std::vector<int>(6, 0);

    // Price of the level after upgradeLevel: the kind's base price times the car's multiplier; 0 for
    // None and any value outside Turbo…Transmission.
    int GetUpgradePrice(int carID, GameDataManager::CarUpgrade carUpgrade, int upgradeLevel) const;
    float GetCarCoinMultiplier(int carID) const;
    float GetCrateWeightCoef(int crateIdx) const;
    // Metres.
    float GetSectionDistance(int levelID, int sectionID) const;
    float GetLevelDistance(int levelID) const;

    // The base price table of a kind, or null for None and unknown values.
    const std::vector<int>* PriceTable(GameDataManager::CarUpgrade carUpgrade) const;

    // Reads a record from JSON text. On failure gives nothing and sets error to "SOURCE: FIELD: problem".
    static std::optional<GameData> Parse(std::string_view text, std::string_view source, std::string& error);
    // Reads a record under the content folder; a failure is logged (file and field) and gives nothing.
    static std::optional<GameData> Load(const std::string& relative = kFileName);
    // The shipped record, read on first use; the defaults above when it cannot be read.
    static const GameData& Shipped();
};

}  // namespace game
