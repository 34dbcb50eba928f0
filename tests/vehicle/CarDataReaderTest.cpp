// The car records: every shipped record reads and makes sense; a bad record names its file and field.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/content/ContentPath.h"
#include "vehicle/CarDataReader.h"

namespace vehicle_test {
namespace {

using game::CarDataReader;
using game::CarRecord;
using Json = nlohmann::json;

// Parses a shipped record into a JSON tree that a case can edit. The result of ReadText is used at
// once, so the named record must be there to read.
Json ShippedJson(const std::string& file) {
    return Json::parse(*engine::ContentPath::ReadText("records/cars/" + file + ".json"));
}

// The parameter is the record's file name without folder or extension; the test body adds both.
class ShippedRecordTest : public ::testing::TestWithParam<const char*> {};

TEST_P(ShippedRecordTest, ReadsAndStaysWithinWhatThePhysicsCanCarry) {
    const std::string file = std::string("records/cars/") + GetParam() + ".json";
    std::optional<CarRecord> r = CarDataReader::Load(file);
    // Stops here when the record does not read, because the lines below dereference it.
    ASSERT_TRUE(r.has_value()) << file;
    const game::CarData& d = r->data;
    const game::CarTemplate& t = r->geometry;
    // The top speed is the last entry of the table, that of the highest upgrade level. The turbo
    // checks below and the comparison between cars both build on this.
    EXPECT_EQ(d.GetMaxSpeed(), d.maxSpeeds.back());
    // Upgrades make the car better, never worse.
    for (size_t i = 1; i < d.maxSpeeds.size(); ++i) EXPECT_GT(d.maxSpeeds[i], d.maxSpeeds[i - 1]);
    for (size_t i = 1; i < d.fuelAmounts.size(); ++i) EXPECT_GT(d.fuelAmounts[i], d.fuelAmounts[i - 1]);
    for (size_t i = 1; i < d.accelerations.size(); ++i) EXPECT_GT(d.accelerations[i], d.accelerations[i - 1]);
    // Starts at 2, so the first pair compared is entry 2 against entry 1; how entry 1 stands to
    // entry 0 is left open.
    for (size_t i = 2; i < d.turboAmounts.size(); ++i) EXPECT_GT(d.turboAmounts[i], d.turboAmounts[i - 1]);
    // This table runs the other way: the coefficient has to fall with each level, and two equal
    // neighbours fail as well.
    for (size_t i = 1; i < d.armorCoefs.size(); ++i) EXPECT_LT(d.armorCoefs[i], d.armorCoefs[i - 1]);
    // Without the upgrade there is no ammunition at all; the first level must bring some.
    EXPECT_EQ(d.ammunations[0], 0.0f);
    EXPECT_GT(d.ammunations[1], 0.0f);
    // The turbo pushes beyond the top speed, and a wheel rolling at the turbo's speed turns less than a
    // quarter turn per step at 30 steps per second (Box2D's rotation limit).
    const float radius = t.wheels[0].radius * t.wheelScale;
    for (size_t i = 1; i < d.turboSpeeds.size(); ++i) {
        EXPECT_GT(d.turboSpeeds[i], d.GetMaxSpeed());
        // Speed over radius is the wheel's spin in radians per second. A quarter turn is about
        // 1.571 rad, which at 30 steps per second gives a limit of about 47.1 rad/s. A wheel of
        // radius 0.5 would thus have to stay below a turbo speed of about 23.6. Only the first
        // wheel's scaled radius is used.
        EXPECT_LT(d.turboSpeeds[i] / radius, 0.5f * 3.14159265f * 30.0f) << "turbo level " << i;
    }
    EXPECT_GT(d.deccelerationCoef, 0.98f);
    EXPECT_LT(d.deccelerationCoef, 1.0f);
    EXPECT_GT(t.bodyMass, 5.0f * t.wheels[0].mass) << "wheels light against the body keep the joints stiff";
    EXPECT_LT(t.centerOfMass.y, 0.0f) << "a low centre of mass lands on the wheels";
}

// The records are listed by hand, so a new one is checked only once its name is added here.
INSTANTIATE_TEST_SUITE_P(Cars, ShippedRecordTest,
                         ::testing::Values("car0", "car1", "car2", "car3", "car4", "car5", "car6", "car7",
                                           "tutorial"));

TEST(CarRecordsTest, TheCarsDifferFromLightAndQuickToHeavyAndStrong) {
    auto load = [](int id) { return *CarDataReader::Load(CarDataReader::FileName(id)); };
    const CarRecord mini = load(0), fireTruck = load(7), lambo = load(6);
    EXPECT_LT(mini.geometry.bodyMass * 3.0f, fireTruck.geometry.bodyMass);
    EXPECT_LT(mini.data.GetMaxSpeed(), fireTruck.data.GetMaxSpeed());
    // Less-or-equal, because the loop also compares car 6 with itself.
    for (int id = 0; id < 8; ++id) EXPECT_LE(load(id).data.GetMaxSpeed(), lambo.data.GetMaxSpeed()) << id;
    // The index inside the record must match the one its file is found by.
    for (int id = 0; id < 8; ++id) EXPECT_EQ(load(id).data.carId, id);
    EXPECT_EQ(load(3).geometry.wheels.size(), 3u);
    EXPECT_EQ(load(5).geometry.wheels.size(), 3u);
}

// One way to spoil a good record: the name becomes part of the test's name, so it must be unique
// and hold only letters, digits or underscores, and the error is the whole expected message.
struct BadCase {
    const char* name;
    std::function<void(Json&)> spoil;
    const char* error;
};

class BadRecordTest : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadRecordTest, NamesTheFileAndField) {
    // Each case parses its own copy, so one case's damage never reaches another.
    Json j = ShippedJson("car0");
    GetParam().spoil(j);
    std::string error;
    // The path given here is only a label: the text comes from the edited tree, and the label
    // differs from the path the record was read from. It has to come back at the front of the
    // message.
    EXPECT_FALSE(CarDataReader::Parse(j.dump(), "cars/car0.json", error).has_value());
    // Compares the full text, so a change to the reader's wording has to be made in the table
    // below too.
    EXPECT_EQ(error, GetParam().error);
}

// Each case breaks a single thing in a record that otherwise reads. Erasing index 8 takes the last
// of nine fuel entries and leaves 8, and a fifth tire coefficient exceeds the expected 4. With the
// wheels swapped, the message points at the second wheel, the one that lies behind its
// predecessor.
INSTANTIATE_TEST_SUITE_P(
    Fields, BadRecordTest,
    ::testing::Values(
        BadCase{"MissingTable", [](Json& j) { j.erase("maxSpeeds"); }, "cars/car0.json: maxSpeeds: missing"},
        BadCase{"ShortTable", [](Json& j) { j["fuelAmounts"].erase(8); },
                "cars/car0.json: fuelAmounts: expected 9 entries, found 8"},
        BadCase{"LongTireTable", [](Json& j) { j["hillAccelerationCoefs"].push_back(1); },
                "cars/car0.json: hillAccelerationCoefs: expected 4 entries, found 5"},
        BadCase{"Unknown", [](Json& j) { j["topSpeed"] = 3; }, "cars/car0.json: topSpeed: unknown field"},
        BadCase{"TooFast", [](Json& j) { j["maxSpeeds"][6] = 60; },
                "cars/car0.json: maxSpeeds[6]: 60 is out of range (0 to 55)"},
        BadCase{"NotANumber", [](Json& j) { j["torqueForce"] = "strong"; },
                "cars/car0.json: torqueForce: expected a number"},
        BadCase{"BadCarId", [](Json& j) { j["carId"] = 8; },
                "cars/car0.json: carId: expected a car index from 0 to 7"},
        BadCase{"WheelsBackwards",
                [](Json& j) { std::swap(j["template"]["wheels"][0], j["template"]["wheels"][1]); },
                "cars/car0.json: template.wheels[1].position: wheels must go from rear to front"},
        BadCase{"OneWheel", [](Json& j) { j["template"]["wheels"].erase(1); },
                "cars/car0.json: template.wheels: expected 2 or 3 wheels, rear first"},
        BadCase{
            "DriveLayout", [](Json& j) { j["template"]["wheelDrive"] = "FourByFour"; },
            "cars/car0.json: template.wheelDrive: expected AllWheelDrive, FrontWheelDrive or RearWheelDrive"},
        BadCase{"ArmourArt", [](Json& j) { j["template"]["armorArt"].erase(2); },
                "cars/car0.json: template.armorArt: expected 3 names"},
        BadCase{"UnknownTemplateField", [](Json& j) { j["template"]["colour"] = "red"; },
                "cars/car0.json: template.colour: unknown field"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CarDataReaderTest, TextThatIsNoJson) {
    std::string error;
    EXPECT_FALSE(CarDataReader::Parse("{ carId: ", "cars/x.json", error).has_value());
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // The parser's own words after it are left open, and "(file)" stands where a field name would.
    EXPECT_EQ(error.rfind("cars/x.json: (file): not valid JSON: ", 0), 0u) << error;
}

}  // namespace
}  // namespace vehicle_test
