/*
 * Turns the JSON text of one car into a CarRecord, or into a single error text naming the source
 * and the field. Load fetches the text and passes it to Parse, which runs ReadRecord through
 * RecordReader::ParseText. ReadRecord fills the tuning numbers first, then ReadTemplate fills the
 * geometry from the nested "template" object. A failed check leaves the whole read at once through
 * RecordReader's error, so later lines can rely on the checks before them, and a half-filled
 * record is not handed out.
 */
#include "vehicle/CarDataReader.h"

#include <fmt/format.h>

#include <array>

#include "engine/content/ContentPath.h"
#include "engine/content/RecordReader.h"
#include "engine/core/Log.h"
#include "state/GameDataManager.h"

namespace game {

namespace {

using engine::RecordReader;
using Upgrade = GameDataManager::CarUpgrade;

// Positions on the car are metres from its body's origin.
constexpr float kCarLimit = 100.0f;

// One entry per upgrade level, 0 up to the kind's highest level.
std::vector<float> ReadTable(const RecordReader& r, const char* name, Upgrade kind, float min, float max) {
    // kMaxUpdateLevels holds the highest level, and level 0 needs an entry too: Turbo goes up to
    // 8, so its tables have 9 numbers.
    const size_t length =
        static_cast<size_t>(GameDataManager::kMaxUpdateLevels[static_cast<size_t>(kind)]) + 1;
    // Called only for its length check; the numbers themselves are read and range-checked by
    // FloatArray below.
    r.Array(name, length);
    return r.FloatArray(name, min, max);
}

// N is part of the type, so code that takes a fixed index, such as wheelArt[3] in
// CarPrefab::Build, cannot meet a shorter list.
template <size_t N>
std::array<std::string, N> ReadNames(const RecordReader& r, const char* name) {
    const nlohmann::json& v = r.Field(name);
    if (!v.is_array() || v.size() != N) r.Fail(name, fmt::format("expected {} names", N));
    std::array<std::string, N> names;
    // The index goes into the field path, so an error points at the one bad name and not just at
    // the list.
    for (size_t i = 0; i < N; ++i)
        names[i] = RecordReader::AsString(v[i], RecordReader::Index(r.FieldPath(name), i));
    return names;
}

// The match is exact, including upper and lower case.
WheelDrive ReadWheelDrive(const RecordReader& r) {
    const std::string value = r.String("wheelDrive");
    if (value == "AllWheelDrive") return WheelDrive::AllWheelDrive;
    if (value == "FrontWheelDrive") return WheelDrive::FrontWheelDrive;
    if (value == "RearWheelDrive") return WheelDrive::RearWheelDrive;
    // Fail does not return, which is why no value follows it.
    r.Fail("wheelDrive", "expected AllWheelDrive, FrontWheelDrive or RearWheelDrive");
}

// A new template field has to be added twice, in the OnlyKnown list and as a read below; with the
// read alone, a file that has the field is refused as holding an unknown one.
CarTemplate ReadTemplate(const RecordReader& r) {
    r.OnlyKnown({"name",
                 "bodyArt",
                 "bodyShape",
                 "bodyMass",
                 "centerOfMass",
                 "bodyFriction",
                 "wheels",
                 "wheelScale",
                 "wheelArt",
                 "wheelFriction",
                 "suspensionFrequency",
                 "suspensionDamping",
                 "holdMotorTorque",
                 "wheelDrive",
                 "armorArt",
                 "turboPosition",
                 "boosterAlwaysShown",
                 "gunPosition",
                 "exhaustPosition",
                 "engineVolume"});
    CarTemplate t;
    t.name = r.String("name");
    t.bodyArt = r.String("bodyArt");
    const nlohmann::json& shape = r.Field("bodyShape");
    // Three points are the fewest that enclose an area, which the body's polygon collider needs.
    if (!shape.is_array() || shape.size() < 3) r.Fail("bodyShape", "expected 3 points or more");
    for (size_t i = 0; i < shape.size(); ++i)
        t.bodyShape.push_back(
            RecordReader::AsVec2(shape[i], RecordReader::Index(r.FieldPath("bodyShape"), i), kCarLimit));
    t.bodyMass = r.Float("bodyMass", 1.0f, 100000.0f);
    t.centerOfMass = r.Vec2("centerOfMass", kCarLimit);
    t.bodyFriction = r.Float("bodyFriction", 0.0f, 2.0f);
    const nlohmann::json& wheels = r.Field("wheels");
    if (!wheels.is_array() || wheels.size() < 2 || wheels.size() > 3)
        r.Fail("wheels", "expected 2 or 3 wheels, rear first");
    for (const RecordReader& wr : r.Objects("wheels")) {
        wr.OnlyKnown({"position", "radius", "mass"});
        CarTemplate::Wheel w;
        w.position = wr.Vec2("position", kCarLimit);
        w.radius = wr.Float("radius", 0.05f, 5.0f);
        w.mass = wr.Float("mass", 0.1f, 10000.0f);
        // Each wheel must lie strictly ahead of the one before. Wheels at x -1.2 and 1.2 pass; a
        // second wheel at -1.2 fails. Writing it as "not greater" also refuses a NaN, which would
        // slip through a "less or equal" test.
        if (!t.wheels.empty() && !(w.position.x > t.wheels.back().position.x))
            wr.Fail("position", "wheels must go from rear to front");
        t.wheels.push_back(w);
    }
    t.wheelScale = r.Float("wheelScale", 0.1f, 10.0f);
    // Name 0 is the picture the wheels start with; names 1 to 3 become the controller's
    // wheelSprites.
    t.wheelArt = ReadNames<4>(r, "wheelArt");
    t.wheelFriction = r.Float("wheelFriction", 0.0f, 2.0f);
    t.suspensionFrequency = r.Float("suspensionFrequency", 0.0f, 60.0f);
    t.suspensionDamping = r.Float("suspensionDamping", 0.0f, 10.0f);
    t.holdMotorTorque = r.Float("holdMotorTorque", 0.0f, 1.0e7f);
    t.wheelDrive = ReadWheelDrive(r);
    // One picture per armour plate; the last plate is also the one that carries the crushing part.
    t.armorArt = ReadNames<3>(r, "armorArt");
    t.turboPosition = r.Vec2("turboPosition", kCarLimit);
    t.boosterAlwaysShown = r.Bool("boosterAlwaysShown");
    t.gunPosition = r.Vec2("gunPosition", kCarLimit);
    t.exhaustPosition = r.Vec2("exhaustPosition", kCarLimit);
    t.engineVolume = r.Float("engineVolume", 0.0f, 1.0f);
    return t;
}

// "description" is accepted so that a file can carry a note, but it is not read into the record.
CarRecord ReadRecord(const RecordReader& r) {
    r.OnlyKnown({"description", "carId", "turboAccelerations", "turboSpeeds", "turboAmounts", "turboBurnRate",
                 "hillAccelerationCoefs", "armorCoefs", "ammunations", "fuelAmounts", "weightCoefs",
                 "fuelBurnRates", "accelerations", "steadyFuelBurnRate", "maxSpeeds", "torqueForce",
                 "deccelerationCoef", "template"});
    CarRecord rec;
    CarData& d = rec.data;
    // The reader's own error is swapped for one that says what the number means; Fail then raises
    // the new error from inside the handler.
    try {
        d.carId = r.Int("carId", 0, 7);
    } catch (const RecordReader::Error&) {
        r.Fail("carId", "expected a car index from 0 to 7");
    }
    // Speeds stay below the 55 units/s the physics step can carry.
    constexpr float kBig = 1.0e6f;
    d.turboAccelerations = ReadTable(r, "turboAccelerations", Upgrade::Turbo, 0.0f, kBig);
    d.turboSpeeds = ReadTable(r, "turboSpeeds", Upgrade::Turbo, 0.0f, 55.0f);
    d.turboAmounts = ReadTable(r, "turboAmounts", Upgrade::Turbo, 0.0f, kBig);
    d.turboBurnRate = r.Float("turboBurnRate", 0.0f, kBig);
    // The only table that may hold negative numbers: a tyre may take power growth away on climbs.
    d.hillAccelerationCoefs = ReadTable(r, "hillAccelerationCoefs", Upgrade::Tire, -kBig, kBig);
    d.armorCoefs = ReadTable(r, "armorCoefs", Upgrade::Armor, 0.0f, 10.0f);
    d.ammunations = ReadTable(r, "ammunations", Upgrade::Weapon, 0.0f, 10000.0f);
    d.fuelAmounts = ReadTable(r, "fuelAmounts", Upgrade::Fuel, 0.0f, kBig);
    d.weightCoefs = ReadTable(r, "weightCoefs", Upgrade::Weight, 0.0f, 100.0f);
    d.fuelBurnRates = ReadTable(r, "fuelBurnRates", Upgrade::Engine, 0.0f, kBig);
    d.accelerations = ReadTable(r, "accelerations", Upgrade::Engine, 0.0f, kBig);
    d.steadyFuelBurnRate = r.Float("steadyFuelBurnRate", 0.0f, kBig);
    d.maxSpeeds = ReadTable(r, "maxSpeeds", Upgrade::Transmission, 0.0f, 55.0f);
    d.torqueForce = r.Float("torqueForce", 0.0f, kBig);
    // Capped at 1 because it multiplies the velocity on every coasting step; a larger factor would
    // make the car speed up without gas.
    d.deccelerationCoef = r.Float("deccelerationCoef", 0.0f, 1.0f);
    rec.geometry = ReadTemplate(r.Object("template"));
    return rec;
}

}  // namespace

// Car 3 gives "records/cars/car3.json".
std::string CarDataReader::FileName(int carId) { return fmt::format("records/cars/car{}.json", carId); }

std::optional<CarRecord> CarDataReader::Parse(std::string_view text, std::string_view source,
                                              std::string& error) {
    return RecordReader::ParseText(text, source, error, ReadRecord);
}

std::optional<CarRecord> CarDataReader::Load(const std::string& relative) {
    const std::optional<std::string> text = engine::ContentPath::ReadText(relative);
    if (!text) return std::nullopt;
    std::string error;
    std::optional<CarRecord> record = Parse(*text, relative, error);
    // The text goes in as an argument, not as the format, so braces quoted from a file are not
    // taken for placeholders.
    if (!record) engine::Log::Error("{}", error);
    return record;
}

}  // namespace game
