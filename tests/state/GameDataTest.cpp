// The economy record: reading and checking the file, the price and distance lookups, and the shipped
// values a progressing game relies on.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/content/ContentPath.h"
#include "engine/core/Log.h"
#include "state/GameData.h"

namespace game {
namespace {

using CarUpgrade = GameDataManager::CarUpgrade;
using Json = nlohmann::json;

// A valid record with easy numbers: base price of level i of every kind is (i + 1) × 10, car n's price
// multiplier n + 1, section k is 100 × (k + 1) metres.
Json ValidRecord() {
    // Eight prices, 10 to 80, make index 8 the first one past the end.
    auto prices = [] {
        Json j = Json::array();
        for (int i = 0; i < 8; ++i) j.push_back((i + 1) * 10);
        return j;
    };
    Json record = {
        {"carCount", 8},
        {"carUpgradePricesMultipliers", {1, 2, 3, 4, 5, 6, 7, 8}},
        {"carCoinMultipliers", {1.0, 1.1, 1.2, 1.3, 1.4, 1.5, 1.6, 1.7}},
        {"distanceMultiplier", 0.2},
        {"averageSpeedMultiplier", 2},
        {"crateWeightCoefs", {1.0, 2.5}},
    };
    // Three sections for each of the 8 cars. The value gives away its index: 600 can only come
    // from entry 5.
    Json distances = Json::array();
    for (int k = 0; k < 24; ++k) distances.push_back(100 * (k + 1));
    record["sectionDistances"] = distances;
    // These spellings are the record's field names and must match exactly, basicArmorgradePrices
    // included: the parser turns away basicArmorUpgradePrices as an unknown field.
    const char* tables[] = {"basicTurboUpgradePrices",  "basicWheelUpgradePrices",
                            "basicArmorgradePrices",    "basicWeaponUpgradePrices",
                            "basicFuelUpgradePrices",   "basicWeightUpgradePrices",
                            "basicEngineUpgradePrices", "basicTransmissionUpgradePrices"};
    for (const char* t : tables) record[t] = prices();
    return record;
}

// Goes through text, so every test that uses it also runs the parser. If parsing fails, the test
// is marked failed with the parser's message but carries on with a default record.
GameData Parsed(const Json& record) {
    std::string error;
    std::optional<GameData> data = GameData::Parse(record.dump(), "records/game_data.json", error);
    EXPECT_TRUE(data.has_value()) << error;
    return data.value_or(GameData{});
}

TEST(GameDataTest, PriceIsTheKindsBasePriceTimesTheCarsMultiplier) {
    GameData d = Parsed(ValidRecord());
    // Set after parsing, so the parser's length checks do not apply to these three entries. The
    // uneven steps make a wrong level show up in the price.
    d.basicWeaponUpgradePrices = {100, 250, 400};
    struct Case {
        int car;
        CarUpgrade upgrade;
        int level;
        int price;
    };
    // Car 2 has multiplier 3, so weapon level 1 costs 250 × 3 = 750. None and the value 8 have no
    // price table and cost 0.
    const Case cases[] = {
        {2, CarUpgrade::Weapon, 1, 250 * 3},   {0, CarUpgrade::Weapon, 0, 100},
        {0, CarUpgrade::Turbo, 7, 80},         {7, CarUpgrade::Transmission, 5, 60 * 8},
        {4, CarUpgrade::Tire, 2, 30 * 5},      {1, CarUpgrade::None, 0, 0},
        {1, static_cast<CarUpgrade>(8), 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "car " << c.car << " upgrade " << static_cast<int>(c.upgrade));
        EXPECT_EQ(d.GetUpgradePrice(c.car, c.upgrade, c.level), c.price);
    }
}

TEST(GameDataTest, EachKindReadsItsOwnPriceTable) {
    // A default record is enough here: the expected prices rely on car 0 having a multiplier of 1
    // without any parsing.
    GameData d;
    // The order must follow the numeric values of CarUpgrade, since the index u is cast to the
    // kind below.
    std::vector<int>* tables[] = {&d.basicTurboUpgradePrices,  &d.basicWheelUpgradePrices,
                                  &d.basicArmorgradePrices,    &d.basicWeaponUpgradePrices,
                                  &d.basicFuelUpgradePrices,   &d.basicWeightUpgradePrices,
                                  &d.basicEngineUpgradePrices, &d.basicTransmissionUpgradePrices};
    for (int u = 0; u < 8; ++u) tables[u]->assign(3, 1000 + u);
    for (int u = 0; u < 8; ++u) EXPECT_EQ(d.GetUpgradePrice(0, static_cast<CarUpgrade>(u), 2), 1000 + u);
}

TEST(GameDataTest, PriceBeyondTheTableIsZeroAndLogged) {
    GameData d = Parsed(ValidRecord());
    // Starts after parsing, so the count below covers the lookups alone.
    engine::LogCapture log;
    // Level 8 is one past the last price, -1 is before the first and car 8 is one past the last
    // car. Each bad lookup logs one line, which gives the three counted below.
    EXPECT_EQ(d.GetUpgradePrice(0, CarUpgrade::Tire, 8), 0);
    EXPECT_EQ(d.GetUpgradePrice(0, CarUpgrade::Tire, -1), 0);
    EXPECT_EQ(d.GetUpgradePrice(8, CarUpgrade::Tire, 0), 0);
    EXPECT_EQ(log.Lines().size(), 3u);
}

TEST(GameDataTest, SectionAndLevelDistancesUseTheLinearSectionIndex) {
    GameData d = Parsed(ValidRecord());
    // Level and section both count from 1, so the index is (2 - 1) × 3 + (3 - 1) = 5, and entry 5
    // holds 600.
    EXPECT_EQ(d.GetSectionDistance(2, 3), 600.0f);  // entry 5
    EXPECT_EQ(d.GetSectionDistance(1, 1), 100.0f);
    EXPECT_EQ(d.GetSectionDistance(8, 3), 2400.0f);
    EXPECT_EQ(d.GetLevelDistance(2), 400.0f + 500.0f + 600.0f);  // entries 3, 4 and 5
    EXPECT_EQ(d.GetLevelDistance(8), 2200.0f + 2300.0f + 2400.0f);
    engine::LogCapture log;
    EXPECT_EQ(d.GetSectionDistance(9, 1), 0.0f);
    // The plain index formula would give 3 here, a real entry holding 400, so the section has to
    // be checked against its own range and not just the final index.
    EXPECT_EQ(d.GetSectionDistance(1, 4), 0.0f) << "section 4 of level 1 is not section 1 of level 2";
    // A bad level logs a single line, not one for each of its three sections; the count of 3 below
    // depends on it.
    EXPECT_EQ(d.GetLevelDistance(0), 0.0f);
    EXPECT_EQ(log.Lines().size(), 3u);
}

TEST(GameDataTest, MultipliersAndWeightsAreReadByIndex) {
    GameData d = Parsed(ValidRecord());
    // Fractions such as 1.3 and 0.2 have no exact binary form, so these checks allow a few units
    // in the last place.
    EXPECT_FLOAT_EQ(d.GetCarCoinMultiplier(3), 1.3f);
    EXPECT_FLOAT_EQ(d.GetCrateWeightCoef(1), 2.5f);
    EXPECT_FLOAT_EQ(d.distanceMultiplier, 0.2f);
    EXPECT_FLOAT_EQ(d.averageSpeedMultiplier, 2.0f);
    engine::LogCapture log;
    // The fallback for a factor is 1, which leaves the product unchanged, where missing prices and
    // distances give 0.
    EXPECT_EQ(d.GetCrateWeightCoef(2), 1.0f) << "an unknown crate kind keeps its mass";
    EXPECT_EQ(d.GetCarCoinMultiplier(-1), 1.0f);
    EXPECT_EQ(log.Lines().size(), 2u);
}

TEST(GameDataTest, WrongOrMissingFieldsAreErrorsNamingFileAndField) {
    // Each case breaks one thing in a valid record, so the message can name only that field.
    struct Case {
        const char* what;
        std::function<void(Json&)> damage;
        const char* error;
    };
    const Case cases[] = {
        {"missing", [](Json& j) { j.erase("distanceMultiplier"); },
         "records/game_data.json: distanceMultiplier: missing"},
        {"wrong type", [](Json& j) { j["carCount"] = "eight"; },
         "records/game_data.json: carCount: expected a whole number"},
        {"fraction for an int", [](Json& j) { j["basicFuelUpgradePrices"][2] = 2.5; },
         "records/game_data.json: basicFuelUpgradePrices[2]: expected a whole number"},
        {"per-car array too short", [](Json& j) { j["carCoinMultipliers"].erase(7); },
         "records/game_data.json: carCoinMultipliers: expected 8 entries, found 7"},
        {"sections not 3 per car", [](Json& j) { j["sectionDistances"].push_back(100); },
         "records/game_data.json: sectionDistances: expected 24 entries, found 25"},
        {"price table below the maximum level",
         [](Json& j) {
             // Five prices are one short for the engine. The minimum belongs to the kind: five are
             // enough for the wheels in the test after this one.
             j["basicEngineUpgradePrices"] = {10, 20, 30, 40, 50};
         },
         "records/game_data.json: basicEngineUpgradePrices: expected at least 6 entries, found 5"},
        {"negative price", [](Json& j) { j["basicWheelUpgradePrices"][0] = -5; },
         "records/game_data.json: basicWheelUpgradePrices[0]: -5 is out of range (at least 0)"},
        {"zero-length section", [](Json& j) { j["sectionDistances"][4] = 0; },
         "records/game_data.json: sectionDistances[4]: 0 is out of range (above 0)"},
        {"no crate weights", [](Json& j) { j["crateWeightCoefs"] = Json::array(); },
         "records/game_data.json: crateWeightCoefs: expected at least 1 entries, found 0"},
        {"no cars", [](Json& j) { j["carCount"] = 0; },
         "records/game_data.json: carCount: 0 is out of range (at least 1)"},
        {"misspelt field", [](Json& j) { j["basicArmorUpgradePrices"] = Json::array(); },
         "records/game_data.json: basicArmorUpgradePrices: unknown field"},
        {"not an array", [](Json& j) { j["crateWeightCoefs"] = 1.0; },
         "records/game_data.json: crateWeightCoefs: expected an array"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Built anew for each case, so that damage does not pile up.
        Json record = ValidRecord();
        c.damage(record);
        std::string error;
        EXPECT_FALSE(GameData::Parse(record.dump(), "records/game_data.json", error).has_value());
        // The whole text is compared, so the wording, the index in brackets and the stated bound
        // are all fixed by these cases.
        EXPECT_EQ(error, c.error);
    }
}

TEST(GameDataTest, PriceTablesMayBeLongerThanTheMaximumLevel) {
    Json record = ValidRecord();
    // The other tables keep eight entries, so this also shows that tables may differ in length.
    record["basicWheelUpgradePrices"] = {1, 2, 3, 4, 5};
    EXPECT_EQ(Parsed(record).basicWheelUpgradePrices.size(), 5u);
}

TEST(GameDataTest, TextThatIsNotJsonIsAnErrorNamingTheFile) {
    std::string error;
    EXPECT_FALSE(GameData::Parse("{\"carCount\": 8,", "records/game_data.json", error).has_value());
    // Searching backwards from position 0 can match only at the start, so this tests the prefix
    // and leaves the detail after it open. "(file)" stands where a field name would.
    EXPECT_EQ(error.rfind("records/game_data.json: (file): not valid JSON: ", 0), 0u) << error;
}

// --- The shipped record ----------------------------------------------------------------------------

class ShippedGameDataTest : public ::testing::Test {
protected:
    // Load gives no error text to its caller, so the log is captured to show why it failed. A
    // fatal failure here keeps the test body from running on an empty record.
    void SetUp() override {
        engine::LogCapture log(engine::LogLevel::Warning);
        std::optional<GameData> loaded = GameData::Load();
        ASSERT_TRUE(loaded.has_value()) << (log.Lines().empty() ? "" : log.Lines().front());
        d = *loaded;
    }
    GameData d;
};

TEST_F(ShippedGameDataTest, HasEightCarsAndSectionsFrom250To1500MetresGrowingLevelByLevel) {
    EXPECT_EQ(d.carCount, 8);
    // Must be fatal: front and back on an empty vector are undefined.
    ASSERT_EQ(d.sectionDistances.size(), 24u);
    EXPECT_EQ(d.sectionDistances.front(), 250.0f);
    EXPECT_EQ(d.sectionDistances.back(), 1500.0f);
    for (std::size_t i = 1; i < d.sectionDistances.size(); ++i) {
        // Runs over the linear index, so the first section of a level must also be longer than the
        // last one of the level before.
        EXPECT_GT(d.sectionDistances[i], d.sectionDistances[i - 1]) << "section index " << i;
    }
}

TEST_F(ShippedGameDataTest, LaterCarsCostAndEarnAtLeastAsMuch) {
    for (int car = 1; car < d.carCount; ++car) {
        // Two neighbouring cars may share a price multiplier, but the coin multiplier must
        // strictly grow.
        EXPECT_GE(d.carUpgradePricesMultipliers[car], d.carUpgradePricesMultipliers[car - 1]) << car;
        EXPECT_GT(d.GetCarCoinMultiplier(car), d.GetCarCoinMultiplier(car - 1)) << car;
    }
    for (int u = 0; u < 8; ++u) {
        const auto kind = static_cast<CarUpgrade>(u);
        // Checks the levels below the kind's maximum; further entries in a longer table are not
        // looked at. Car 0 is the cheapest case, since the multipliers do not fall from car to
        // car.
        for (int level = 0; level < GameDataManager::kMaxUpdateLevels[u]; ++level) {
            EXPECT_GT(d.GetUpgradePrice(0, kind, level), 0) << "kind " << u << " level " << level;
            if (level > 0) {
                EXPECT_GT(d.GetUpgradePrice(0, kind, level), d.GetUpgradePrice(0, kind, level - 1));
            }
        }
    }
    // Each factor scales one part of the reward worked out in the next test, so a zero would wipe
    // that part out.
    EXPECT_GT(d.distanceMultiplier, 0.0f);
    EXPECT_GT(d.averageSpeedMultiplier, 0.0f);
}

// A won first section at a modest 30 km/h and no zombies pays for the cheapest upgrade of the first car,
// so the garage always has something to offer after the first run.
TEST_F(ShippedGameDataTest, FirstWonSectionPaysForAnUpgrade) {
    const float c = d.GetCarCoinMultiplier(0);
    // The distance and speed parts are cut to whole coins separately before they are added, so
    // parts of 10.6 and 5.6 would give 15, not 16.
    const int coins = static_cast<int>(d.GetSectionDistance(1, 1) * d.distanceMultiplier * c) +
                      static_cast<int>(30.0f * d.averageSpeedMultiplier * c);
    int cheapest = d.GetUpgradePrice(0, CarUpgrade::Turbo, 0);
    for (int u = 1; u < 8; ++u)
        cheapest = std::min(cheapest, d.GetUpgradePrice(0, static_cast<CarUpgrade>(u), 0));
    EXPECT_GE(coins, cheapest);
}

TEST_F(ShippedGameDataTest, ShippedRecordIsTheOneTheGameUses) {
    const GameData& shipped = GameData::Shipped();
    // Two tables stand for the whole record in comparing the shared instance with a freshly loaded
    // one.
    EXPECT_EQ(shipped.sectionDistances, d.sectionDistances);
    EXPECT_EQ(shipped.basicTurboUpgradePrices, d.basicTurboUpgradePrices);
}

}  // namespace
}  // namespace game
