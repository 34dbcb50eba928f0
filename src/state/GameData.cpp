/*
 * Turns the JSON economy record into a GameData and answers price, multiplier and distance
 * questions from it. Load reads the text, Parse hands it to ReadRecord, and ReadRecord checks the
 * fields while filling the object, so one bad field means no object at all. Shipped keeps one
 * result for the whole program run, with the member defaults standing in when loading fails. The
 * getters check their indexes and answer a bad one with a logged error and a fallback value. Cars
 * and crate kinds count from 0, levels and sections from 1.
 */
#include "state/GameData.h"

#include <fmt/format.h>

#include <limits>

#include "engine/content/ContentPath.h"
#include "engine/content/RecordReader.h"
#include "engine/core/Log.h"

namespace game {
namespace {

using CarUpgrade = GameDataManager::CarUpgrade;
using engine::RecordReader;

// A sane bound for the number of cars: more would be a typing mistake in the record, not content.
constexpr int kMaxCarCount = 64;
constexpr int kAnyInt = std::numeric_limits<int>::max();
constexpr float kAnyFloat = std::numeric_limits<float>::max();

// The length is checked before the values are read: count is the exact length, or the least one
// when atLeast is set. Negative entries are out of range.
std::vector<int> ReadIntArray(const RecordReader& r, const char* name, std::size_t count, bool atLeast) {
    r.Array(name, count, atLeast);
    return r.IntArray(name, 0, kAnyInt);
}

// Lengths and weights must be above 0 (strictlyAbove), multipliers at least 0.
std::vector<float> ReadFloatArray(const RecordReader& r, const char* name, std::size_t count, bool atLeast,
                                  bool strictlyAbove) {
    r.Array(name, count, atLeast);
    std::vector<float> out = r.FloatArray(name, 0.0f, kAnyFloat);
    // The range given to FloatArray includes 0, so lengths and weights need this second pass. A 0
    // in third place fails with index 2 in the field name; with strictlyAbove false the loop never
    // starts.
    for (std::size_t i = 0; strictlyAbove && i < out.size(); ++i) {
        if (out[i] <= 0.0f)
            RecordReader::FailAt(RecordReader::Index(name, i),
                                 fmt::format("{} is out of range (above 0)", out[i]));
    }
    return out;
}

// Highest level of a real kind, used to size its price table. The enum value is the array index
// and is not checked, so None must not be passed.
int MaxLevel(CarUpgrade upgrade) { return GameDataManager::kMaxUpdateLevels[static_cast<int>(upgrade)]; }

GameData ReadRecord(const RecordReader& r) {
    // Field names of the record, in declaration order; anything else in the file is a mistake.
    r.OnlyKnown({"carCount", "carUpgradePricesMultipliers", "carCoinMultipliers", "distanceMultiplier",
                 "averageSpeedMultiplier", "crateWeightCoefs", "sectionDistances", "basicTurboUpgradePrices",
                 "basicWheelUpgradePrices", "basicArmorgradePrices", "basicWeaponUpgradePrices",
                 "basicFuelUpgradePrices", "basicWeightUpgradePrices", "basicEngineUpgradePrices",
                 "basicTransmissionUpgradePrices"});
    GameData d;
    // Read first, because the lengths of the per-car arrays follow from it: 8 cars need 8 entries
    // in each multiplier list and 8 × 3 = 24 section distances.
    d.carCount = r.Int("carCount", 1, kAnyInt);
    if (d.carCount > kMaxCarCount)
        r.Fail("carCount", fmt::format("{} is out of range (at most {})", d.carCount, kMaxCarCount));
    const auto cars = static_cast<std::size_t>(d.carCount);
    d.carUpgradePricesMultipliers = ReadIntArray(r, "carUpgradePricesMultipliers", cars, false);
    d.carCoinMultipliers = ReadFloatArray(r, "carCoinMultipliers", cars, false, false);
    d.distanceMultiplier = r.Float("distanceMultiplier", 0.0f, kAnyFloat);
    d.averageSpeedMultiplier = r.Float("averageSpeedMultiplier", 0.0f, kAnyFloat);
    d.crateWeightCoefs = ReadFloatArray(r, "crateWeightCoefs", 1, true, true);
    d.sectionDistances =
        ReadFloatArray(r, "sectionDistances", cars * GameDataManager::kSectionsPerLevel, false, true);
    // A kind whose highest level is 3 needs prices at indexes 0, 1 and 2, one for each step up. A
    // longer table is accepted.
    auto prices = [&](const char* name, CarUpgrade kind) {
        return ReadIntArray(r, name, static_cast<std::size_t>(MaxLevel(kind)), true);
    };
    d.basicTurboUpgradePrices = prices("basicTurboUpgradePrices", CarUpgrade::Turbo);
    d.basicWheelUpgradePrices = prices("basicWheelUpgradePrices", CarUpgrade::Tire);
    d.basicArmorgradePrices = prices("basicArmorgradePrices", CarUpgrade::Armor);
    d.basicWeaponUpgradePrices = prices("basicWeaponUpgradePrices", CarUpgrade::Weapon);
    d.basicFuelUpgradePrices = prices("basicFuelUpgradePrices", CarUpgrade::Fuel);
    d.basicWeightUpgradePrices = prices("basicWeightUpgradePrices", CarUpgrade::Weight);
    d.basicEngineUpgradePrices = prices("basicEngineUpgradePrices", CarUpgrade::Engine);
    d.basicTransmissionUpgradePrices = prices("basicTransmissionUpgradePrices", CarUpgrade::Transmission);
    return d;
}

}  // namespace

// The pointer leads into this object, so it is good only while the object lives and the table is
// not replaced. The switch has no default: a value outside the enum also ends at the null below.
const std::vector<int>* GameData::PriceTable(CarUpgrade carUpgrade) const {
    switch (carUpgrade) {
        case CarUpgrade::Turbo:
            return &basicTurboUpgradePrices;
        case CarUpgrade::Tire:
            return &basicWheelUpgradePrices;
        case CarUpgrade::Armor:
            return &basicArmorgradePrices;
        case CarUpgrade::Weapon:
            return &basicWeaponUpgradePrices;
        case CarUpgrade::Fuel:
            return &basicFuelUpgradePrices;
        case CarUpgrade::Weight:
            return &basicWeightUpgradePrices;
        case CarUpgrade::Engine:
            return &basicEngineUpgradePrices;
        case CarUpgrade::Transmission:
            return &basicTransmissionUpgradePrices;
        case CarUpgrade::None:
            break;
    }
    return nullptr;
}

// Multiplies the base price at the current level by the car's multiplier: a base of 200 and a
// multiplier of 3 give 600. A kind without a table gives 0 without a log line, while a bad car or
// level is logged.
int GameData::GetUpgradePrice(int carID, CarUpgrade carUpgrade, int upgradeLevel) const {
    const std::vector<int>* table = PriceTable(carUpgrade);
    if (!table) return 0;
    if (carID < 0 || carID >= static_cast<int>(carUpgradePricesMultipliers.size())) {
        engine::Log::Error("No upgrade price multiplier for car {}", carID);
        return 0;
    }
    if (upgradeLevel < 0 || upgradeLevel >= static_cast<int>(table->size())) {
        engine::Log::Error("No price for upgrade {} at level {}", static_cast<int>(carUpgrade), upgradeLevel);
        return 0;
    }
    return (*table)[static_cast<std::size_t>(upgradeLevel)] *
           carUpgradePricesMultipliers[static_cast<std::size_t>(carID)];
}

float GameData::GetCarCoinMultiplier(int carID) const {
    if (carID < 0 || carID >= static_cast<int>(carCoinMultipliers.size())) {
        engine::Log::Error("No coin multiplier for car {}, using 1", carID);
        return 1.0f;
    }
    return carCoinMultipliers[static_cast<std::size_t>(carID)];
}

float GameData::GetCrateWeightCoef(int crateIdx) const {
    if (crateIdx < 0 || crateIdx >= static_cast<int>(crateWeightCoefs.size())) {
        engine::Log::Error("No weight coefficient for crate kind {}, using 1", crateIdx);
        return 1.0f;
    }
    return crateWeightCoefs[static_cast<std::size_t>(crateIdx)];
}

float GameData::GetSectionDistance(int levelID, int sectionID) const {
    const int index = GameDataManager::LinearSectionIndex(levelID, sectionID);
    // The section needs its own check: level 1 section 4 would give index 3, which belongs to
    // level 2 section 1.
    if (sectionID < 1 || sectionID > GameDataManager::kSectionsPerLevel || index < 0 ||
        index >= static_cast<int>(sectionDistances.size())) {
        engine::Log::Error("No distance for level {} section {}", levelID, sectionID);
        return 0.0f;
    }
    return sectionDistances[static_cast<std::size_t>(index)];
}

float GameData::GetLevelDistance(int levelID) const {
    const int first = (levelID - 1) * GameDataManager::kSectionsPerLevel;
    // The whole level must be in the table. With 24 entries, level 8 starts at 21 and just fits,
    // while level 9 would need entries 24 to 26.
    if (levelID < 1 ||
        first + GameDataManager::kSectionsPerLevel > static_cast<int>(sectionDistances.size())) {
        engine::Log::Error("No distances for level {}", levelID);
        return 0.0f;
    }
    float sum = 0.0f;
    for (int i = first; i < first + GameDataManager::kSectionsPerLevel; ++i) {
        sum += sectionDistances[static_cast<std::size_t>(i)];
    }
    return sum;
}

std::optional<GameData> GameData::Parse(std::string_view text, std::string_view source, std::string& error) {
    return RecordReader::ParseText(text, source, error, ReadRecord);
}

std::optional<GameData> GameData::Load(const std::string& relative) {
    std::optional<std::string> text = engine::ContentPath::ReadText(relative);
    if (!text) return std::nullopt;  // ReadText has logged the path
    std::string error;
    std::optional<GameData> data = Parse(*text, relative, error);
    if (!data) engine::Log::Error("{}", error);
    return data;
}

const GameData& GameData::Shipped() {
    // Built once, on the first call; a failed load is not tried again. The object lives until the
    // program ends, so a manager can keep a pointer to it.
    static const GameData shipped = Load().value_or(GameData{});
    return shipped;
}

}  // namespace game
