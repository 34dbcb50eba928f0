/*
 * Turns JSON text into a checked economy record and answers price, multiplier and distance lookups
 * from it. Load fetches the text, Parse decodes it, and ReadRecord pulls out the fields through
 * typed readers that throw a FieldError at the first problem. Parse catches that error, so a
 * partly filled record never reaches the caller. The lookups check their indices and fall back to
 * a neutral value, 0 or 1, instead of failing. Shipped holds one record for the whole run.
 */
#include "state/GameData.h"

#include <fmt/format.h>

#include <limits>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/content/ContentPath.h"
#include "engine/core/Log.h"

namespace game {
namespace {

using CarUpgrade = GameDataManager::CarUpgrade;
using Json = nlohmann::json;

// A record problem, caught once in Parse and turned into the error text.
struct FieldError {
    // The plain field name, a name with an index such as "crateWeightCoefs[2]", or "(record)" when
    // the root itself is wrong.
    std::string field;
    std::string problem;
};

// A sane bound for the number of cars: more would be a typing mistake in the record, not content.
constexpr int kMaxCarCount = 64;

// Every field is required: a missing one throws, and the member defaults of GameData do not fill
// the gap. The returned reference points into root and lives only as long as root does.
const Json& Field(const Json& root, const char* name) {
    auto it = root.find(name);
    if (it == root.end()) throw FieldError{name, "missing"};
    return *it;
}

int ReadInt(const Json& root, const char* name, int min) {
    const Json& v = Field(root, name);
    // The JSON library keeps 3.0 as a floating-point number, so it is refused here although its
    // value is whole.
    if (!v.is_number_integer()) throw FieldError{name, "expected a whole number"};
    // Read wide first, so that 3000000000 is seen as out of range; narrowing to int before the
    // check would hide it.
    const auto value = v.get<long long>();
    if (value < min || value > std::numeric_limits<int>::max()) {
        throw FieldError{name, fmt::format("{} is out of range (at least {})", value, min)};
    }
    return static_cast<int>(value);
}

float ReadFloat(const Json& root, const char* name, float min) {
    const Json& v = Field(root, name);
    if (!v.is_number()) throw FieldError{name, "expected a number"};
    const double value = v.get<double>();
    // The negated comparison also catches NaN, for which value >= min is false. The upper bound
    // keeps the cast below within float range; 1e39, for example, is rejected.
    if (!(value >= min) || value > std::numeric_limits<float>::max()) {
        throw FieldError{name, fmt::format("{} is out of range (at least {})", value, min)};
    }
    return static_cast<float>(value);
}

// Length rules: an exact count, or at least a count.
struct Length {
    // {3, false} accepts exactly 3 entries, {3, true} accepts 3 or more.
    std::size_t count;
    bool atLeast;
};

std::string Describe(Length length) {
    return fmt::format("{}{} {}", length.atLeast ? "at least " : "", length.count,
                       length.count == 1 && !length.atLeast ? "entry" : "entries");
}

// Checks only the kind of value and its length; the callers check each element.
const Json& ReadArray(const Json& root, const char* name, Length length) {
    const Json& v = Field(root, name);
    if (!v.is_array()) throw FieldError{name, "expected an array"};
    const bool fits = length.atLeast ? v.size() >= length.count : v.size() == length.count;
    if (!fits) throw FieldError{name, fmt::format("expected {}, found {}", Describe(length), v.size())};
    return v;
}

std::vector<int> ReadIntArray(const Json& root, const char* name, Length length, int min) {
    const Json& v = ReadArray(root, name, length);
    std::vector<int> out;
    for (std::size_t i = 0; i < v.size(); ++i) {
        // The index goes into the error, so a bad third price is reported as
        // "basicFuelUpgradePrices[2]" and can be found in a long list.
        const std::string where = fmt::format("{}[{}]", name, i);
        if (!v[i].is_number_integer()) throw FieldError{where, "expected a whole number"};
        const auto value = v[i].get<long long>();
        if (value < min || value > std::numeric_limits<int>::max()) {
            throw FieldError{where, fmt::format("{} is out of range (at least {})", value, min)};
        }
        out.push_back(static_cast<int>(value));
    }
    return out;
}

// min is exclusive when strictlyAbove is set (lengths and weights must be positive).
std::vector<float> ReadFloatArray(const Json& root, const char* name, Length length, float min,
                                  bool strictlyAbove) {
    const Json& v = ReadArray(root, name, length);
    std::vector<float> out;
    for (std::size_t i = 0; i < v.size(); ++i) {
        const std::string where = fmt::format("{}[{}]", name, i);
        if (!v[i].is_number()) throw FieldError{where, "expected a number"};
        const double value = v[i].get<double>();
        // With min 0, a strict field rejects 0 and accepts 0.5, while a non-strict one accepts
        // both.
        const bool ok = strictlyAbove ? value > min : value >= min;
        if (!ok || value > std::numeric_limits<float>::max()) {
            throw FieldError{where, fmt::format("{} is out of range ({} {})", value,
                                                strictlyAbove ? "above" : "at least", min)};
        }
        out.push_back(static_cast<float>(value));
    }
    return out;
}

// Has no range check, so it must be given a real upgrade kind, never None.
int MaxLevel(CarUpgrade upgrade) { return GameDataManager::kMaxUpdateLevels[static_cast<int>(upgrade)]; }

// Field names of the record, in declaration order; anything else in the file is a mistake.
const std::set<std::string, std::less<>>& KnownFields() {
    // Built once, on the first call. A new record field has to be added both here and in
    // ReadRecord: left out here, it is refused as unknown; left out there, it is accepted but
    // never read.
    static const std::set<std::string, std::less<>> names = {
        "carCount",
        "carUpgradePricesMultipliers",
        "carCoinMultipliers",
        "distanceMultiplier",
        "averageSpeedMultiplier",
        "crateWeightCoefs",
        "sectionDistances",
        "basicTurboUpgradePrices",
        "basicWheelUpgradePrices",
        "basicArmorgradePrices",
        "basicWeaponUpgradePrices",
        "basicFuelUpgradePrices",
        "basicWeightUpgradePrices",
        "basicEngineUpgradePrices",
        "basicTransmissionUpgradePrices",
    };
    return names;
}

GameData ReadRecord(const Json& root) {
    if (!root.is_object()) throw FieldError{"(record)", "expected a JSON object"};
    // Runs before any field is read, so a misspelt name is reported as unknown under its own
    // spelling and not as the correct name being missing.
    for (const auto& [key, value] : root.items()) {
        if (!KnownFields().contains(key)) throw FieldError{key, "unknown field"};
    }
    GameData d;
    // Read first because it fixes the exact length of the per-car arrays below; its upper bound is
    // checked before it is used as a length.
    d.carCount = ReadInt(root, "carCount", 1);
    if (d.carCount > kMaxCarCount) {
        throw FieldError{"carCount",
                         fmt::format("{} is out of range (at most {})", d.carCount, kMaxCarCount)};
    }
    const auto cars = static_cast<std::size_t>(d.carCount);
    d.carUpgradePricesMultipliers = ReadIntArray(root, "carUpgradePricesMultipliers", {cars, false}, 0);
    d.carCoinMultipliers = ReadFloatArray(root, "carCoinMultipliers", {cars, false}, 0.0f, false);
    d.distanceMultiplier = ReadFloat(root, "distanceMultiplier", 0.0f);
    d.averageSpeedMultiplier = ReadFloat(root, "averageSpeedMultiplier", 0.0f);
    d.crateWeightCoefs = ReadFloatArray(root, "crateWeightCoefs", {1, true}, 0.0f, true);
    // One length per section of each car's level: 8 cars with 3 sections each need exactly 24
    // entries, in the order given by LinearSectionIndex.
    d.sectionDistances = ReadFloatArray(root, "sectionDistances",
                                        {cars * GameDataManager::kSectionsPerLevel, false}, 0.0f, true);
    // Prices are indexed by the current level, so the last purchase, from maximum - 1 to the
    // maximum, uses entry maximum - 1. A table therefore needs at least as many entries as the
    // maximum level; extra entries are allowed.
    auto prices = [&](const char* name, CarUpgrade kind) {
        return ReadIntArray(root, name, {static_cast<std::size_t>(MaxLevel(kind)), true}, 0);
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

// The pointer refers to a member of this record, so it must not be kept longer than the record.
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

int GameData::GetUpgradePrice(int carID, CarUpgrade carUpgrade, int upgradeLevel) const {
    const std::vector<int>* table = PriceTable(carUpgrade);
    // None is an ordinary answer of "no price", so it gives 0 without an error in the log, unlike
    // a bad car or level.
    if (!table) return 0;
    if (carID < 0 || carID >= static_cast<int>(carUpgradePricesMultipliers.size())) {
        engine::Log::Error("No upgrade price multiplier for car {}", carID);
        return 0;
    }
    // A table of 3 prices serves levels 0 to 2; asking at level 3 logs an error and gives 0.
    if (upgradeLevel < 0 || upgradeLevel >= static_cast<int>(table->size())) {
        engine::Log::Error("No price for upgrade {} at level {}", static_cast<int>(carUpgrade), upgradeLevel);
        return 0;
    }
    // For example, a base price of 200 and a car multiplier of 3 give 600.
    return (*table)[static_cast<std::size_t>(upgradeLevel)] *
           carUpgradePricesMultipliers[static_cast<std::size_t>(carID)];
}

float GameData::GetCarCoinMultiplier(int carID) const {
    if (carID < 0 || carID >= static_cast<int>(carCoinMultipliers.size())) {
        engine::Log::Error("No coin multiplier for car {}, using 1", carID);
        // A factor of 1 leaves the coins it is applied to unchanged.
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
    // The section needs its own check, because the index alone can look valid: level 1 section 4
    // gives index 3, which is really level 2 section 1.
    if (sectionID < 1 || sectionID > GameDataManager::kSectionsPerLevel || index < 0 ||
        index >= static_cast<int>(sectionDistances.size())) {
        engine::Log::Error("No distance for level {} section {}", levelID, sectionID);
        return 0.0f;
    }
    return sectionDistances[static_cast<std::size_t>(index)];
}

float GameData::GetLevelDistance(int levelID) const {
    const int first = (levelID - 1) * GameDataManager::kSectionsPerLevel;
    // The whole level must fit. With 24 distances, level 8 starts at 21 and ends exactly at 24,
    // while level 9 would need 27 and is refused.
    if (levelID < 1 ||
        first + GameDataManager::kSectionsPerLevel > static_cast<int>(sectionDistances.size())) {
        engine::Log::Error("No distances for level {}", levelID);
        return 0.0f;
    }
    // Level 2 adds entries 3, 4 and 5; with the default lengths of 500 m that is 1500 m.
    float sum = 0.0f;
    for (int i = first; i < first + GameDataManager::kSectionsPerLevel; ++i) {
        sum += sectionDistances[static_cast<std::size_t>(i)];
    }
    return sum;
}

std::optional<GameData> GameData::Parse(std::string_view text, std::string_view source, std::string& error) {
    // The last argument turns off the library's exceptions, so a syntax error comes back as a
    // discarded value, tested next. Only FieldError is left for the catch below.
    Json root = Json::parse(text, nullptr, false);
    if (root.is_discarded()) {
        error = fmt::format("{}: not valid JSON", source);
        return std::nullopt;
    }
    try {
        return ReadRecord(root);
    } catch (const FieldError& e) {
        // Reads like "records/game_data.json: carCount: missing". On success error is left
        // untouched, so callers must test the returned optional, not the text.
        error = fmt::format("{}: {}: {}", source, e.field, e.problem);
        return std::nullopt;
    }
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
    // Initialised once, on the first call, and a failed load is remembered too: the defaults then
    // stay for the rest of the run. The reference remains valid until the program ends, which
    // GameDataManager relies on when it keeps a pointer to it.
    static const GameData shipped = Load().value_or(GameData{});
    return shipped;
}

}  // namespace game
