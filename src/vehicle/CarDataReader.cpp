/*
 * Turns the JSON text of a car record into a CarRecord, or into one line of error text. Load reads
 * the file and passes its text to Parse, which hands the parsed root to ReadRecord; that fills the
 * tuning tables and gives the nested template object to ReadTemplate. Both take their values
 * through small helpers that look a field up, check its type and range and throw a FieldError
 * holding the field's path. The first problem ends the reading, so a caller gets a complete record
 * or nothing. Exceptions of the JSON library and FieldErrors are both caught in Parse.
 */
#include "vehicle/CarDataReader.h"

#include <fmt/format.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/content/ContentPath.h"
#include "engine/core/Log.h"
#include "state/GameDataManager.h"

namespace game {

namespace {

using Json = nlohmann::json;
using Upgrade = GameDataManager::CarUpgrade;

// A record problem, thrown while reading and turned into the error text in Parse.
struct FieldError {
    // Path from the root of the record, with indexes for array elements, such as
    // template.wheels[1].radius.
    std::string field;
    std::string problem;
};

// Root fields have an empty scope and keep their bare name: "" and "carId" give "carId", while
// "template" and "name" give "template.name".
std::string Join(const std::string& scope, const std::string& name) {
    return scope.empty() ? name : scope + "." + name;
}

// The reference points into the parsed document, so it is valid only while that document lives. A
// field set to null counts as present and is refused later by the type check.
const Json& Field(const Json& object, const std::string& scope, const char* name) {
    auto it = object.find(name);
    if (it == object.end()) throw FieldError{Join(scope, name), "missing"};
    return *it;
}

// Catches misspelt names, which would otherwise show up only as a missing field. Called before an
// object's fields are read, so a value of the wrong kind is reported as such and not as an object
// with its first field missing.
void CheckKnown(const Json& object, const std::string& scope, const std::set<std::string>& known) {
    if (!object.is_object()) throw FieldError{scope.empty() ? "(record)" : scope, "expected a JSON object"};
    for (const auto& [key, value] : object.items()) {
        if (!known.contains(key)) throw FieldError{Join(scope, key), "unknown field"};
    }
}

// The range is tested on the double, before narrowing, so a number too large for a float is
// refused instead of overflowing. With a range of 0 to 55, 55 passes and 55.1 does not.
float ToFloat(const Json& v, const std::string& where, float min, float max) {
    if (!v.is_number()) throw FieldError{where, "expected a number"};
    const double value = v.get<double>();
    if (!std::isfinite(value) || value < min || value > max) {
        throw FieldError{where, fmt::format("{} is out of range ({} to {})", value, min, max)};
    }
    return static_cast<float>(value);
}

float ReadFloat(const Json& object, const std::string& scope, const char* name, float min, float max) {
    return ToFloat(Field(object, scope, name), Join(scope, name), min, max);
}

std::string ReadString(const Json& object, const std::string& scope, const char* name) {
    const Json& v = Field(object, scope, name);
    // The type test must come first: asking a non-string for its text throws the library's own
    // exception, whose message would lack the field's path.
    if (!v.is_string() || v.get<std::string>().empty())
        throw FieldError{Join(scope, name), "expected a name"};
    return v.get<std::string>();
}

// Each coordinate is limited to -100 to 100, and an error names the element, as in
// template.bodyShape[2][1] for the y of the third point.
engine::Vec2 ToVec2(const Json& v, const std::string& where) {
    if (!v.is_array() || v.size() != 2) throw FieldError{where, "expected [x, y]"};
    return {ToFloat(v[0], where + "[0]", -100.0f, 100.0f), ToFloat(v[1], where + "[1]", -100.0f, 100.0f)};
}

engine::Vec2 ReadVec2(const Json& object, const std::string& scope, const char* name) {
    return ToVec2(Field(object, scope, name), Join(scope, name));
}

// One entry per upgrade level, 0 up to the kind's highest level.
std::vector<float> ReadTable(const Json& object, const char* name, Upgrade kind, float min, float max) {
    // Levels count from 0, so the table has one entry more than the highest level: Engine levels 0
    // to 6 need 7 entries. The exact length lets an upgrade level serve directly as an index.
    const size_t length =
        static_cast<size_t>(GameDataManager::kMaxUpdateLevels[static_cast<size_t>(kind)]) + 1;
    const Json& v = Field(object, "", name);
    if (!v.is_array()) throw FieldError{name, "expected an array"};
    if (v.size() != length)
        throw FieldError{name, fmt::format("expected {} entries, found {}", length, v.size())};
    std::vector<float> table;
    table.reserve(length);
    for (size_t i = 0; i < v.size(); ++i)
        table.push_back(ToFloat(v[i], fmt::format("{}[{}]", name, i), min, max));
    return table;
}

// N is part of the returned type, so the array in the file must have exactly that many names. An
// empty name is refused just like a value that is not a string.
template <size_t N>
std::array<std::string, N> ReadNames(const Json& object, const std::string& scope, const char* name) {
    const Json& v = Field(object, scope, name);
    const std::string where = Join(scope, name);
    if (!v.is_array() || v.size() != N) throw FieldError{where, fmt::format("expected {} names", N)};
    std::array<std::string, N> names;
    for (size_t i = 0; i < N; ++i) {
        if (!v[i].is_string() || v[i].get<std::string>().empty()) {
            throw FieldError{fmt::format("{}[{}]", where, i), "expected a name"};
        }
        names[i] = v[i].get<std::string>();
    }
    return names;
}

// The match is exact, including upper and lower case, and there is no default: any other text is
// an error.
WheelDrive ReadWheelDrive(const Json& object, const std::string& scope) {
    const std::string value = ReadString(object, scope, "wheelDrive");
    if (value == "AllWheelDrive") return WheelDrive::AllWheelDrive;
    if (value == "FrontWheelDrive") return WheelDrive::FrontWheelDrive;
    if (value == "RearWheelDrive") return WheelDrive::RearWheelDrive;
    throw FieldError{Join(scope, "wheelDrive"), "expected AllWheelDrive, FrontWheelDrive or RearWheelDrive"};
}

CarTemplate ReadTemplate(const Json& object) {
    const std::string scope = "template";
    CheckKnown(object, scope,
               {"name",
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
    t.name = ReadString(object, scope, "name");
    t.bodyArt = ReadString(object, scope, "bodyArt");
    const Json& shape = Field(object, scope, "bodyShape");
    // Fewer than three points cannot enclose an area.
    if (!shape.is_array() || shape.size() < 3)
        throw FieldError{"template.bodyShape", "expected 3 points or more"};
    for (size_t i = 0; i < shape.size(); ++i) {
        t.bodyShape.push_back(ToVec2(shape[i], fmt::format("template.bodyShape[{}]", i)));
    }
    t.bodyMass = ReadFloat(object, scope, "bodyMass", 1.0f, 100000.0f);
    t.centerOfMass = ReadVec2(object, scope, "centerOfMass");
    t.bodyFriction = ReadFloat(object, scope, "bodyFriction", 0.0f, 2.0f);
    const Json& wheels = Field(object, scope, "wheels");
    if (!wheels.is_array() || wheels.size() < 2 || wheels.size() > 3) {
        throw FieldError{"template.wheels", "expected 2 or 3 wheels, rear first"};
    }
    for (size_t i = 0; i < wheels.size(); ++i) {
        const std::string at = fmt::format("template.wheels[{}]", i);
        // Done for each wheel before its fields are read, so an entry that is not an object is
        // reported with its index.
        CheckKnown(wheels[i], at, {"position", "radius", "mass"});
        CarTemplate::Wheel w;
        w.position = ReadVec2(wheels[i], at, "position");
        w.radius = ReadFloat(wheels[i], at, "radius", 0.05f, 5.0f);
        w.mass = ReadFloat(wheels[i], at, "mass", 0.1f, 10000.0f);
        // Each wheel must lie strictly further forward than the one before, because the car takes
        // its first wheel as the rear one and its last as the front one. Positions -1.2, 0, 1.3
        // pass; -1.2, 1.3, 1.3 fail at template.wheels[2].position. The first wheel has nothing to
        // be compared with.
        if (!t.wheels.empty() && !(w.position.x > t.wheels.back().position.x)) {
            throw FieldError{at + ".position", "wheels must go from rear to front"};
        }
        t.wheels.push_back(w);
    }
    t.wheelScale = ReadFloat(object, scope, "wheelScale", 0.1f, 10.0f);
    t.wheelArt = ReadNames<4>(object, scope, "wheelArt");
    t.wheelFriction = ReadFloat(object, scope, "wheelFriction", 0.0f, 2.0f);
    t.suspensionFrequency = ReadFloat(object, scope, "suspensionFrequency", 0.0f, 60.0f);
    t.suspensionDamping = ReadFloat(object, scope, "suspensionDamping", 0.0f, 10.0f);
    t.holdMotorTorque = ReadFloat(object, scope, "holdMotorTorque", 0.0f, 1.0e7f);
    t.wheelDrive = ReadWheelDrive(object, scope);
    t.armorArt = ReadNames<3>(object, scope, "armorArt");
    t.turboPosition = ReadVec2(object, scope, "turboPosition");
    const Json& shown = Field(object, scope, "boosterAlwaysShown");
    // Only a JSON true or false is accepted; 0, 1 or a quoted "true" is an error.
    if (!shown.is_boolean()) throw FieldError{"template.boosterAlwaysShown", "expected true or false"};
    t.boosterAlwaysShown = shown.get<bool>();
    t.gunPosition = ReadVec2(object, scope, "gunPosition");
    t.exhaustPosition = ReadVec2(object, scope, "exhaustPosition");
    t.engineVolume = ReadFloat(object, scope, "engineVolume", 0.0f, 1.0f);
    return t;
}

CarRecord ReadRecord(const Json& root) {
    // "description" is accepted but never read, which makes it the one optional field; each of the
    // others is required below.
    CheckKnown(
        root, "",
        {"description", "carId", "turboAccelerations", "turboSpeeds", "turboAmounts", "turboBurnRate",
         "hillAccelerationCoefs", "armorCoefs", "ammunations", "fuelAmounts", "weightCoefs", "fuelBurnRates",
         "accelerations", "steadyFuelBurnRate", "maxSpeeds", "torqueForce", "deccelerationCoef", "template"});
    CarRecord r;
    CarData& d = r.data;
    const Json& id = Field(root, "", "carId");
    // A number written with a decimal point, such as 3.0, does not count as an integer here and is
    // refused.
    if (!id.is_number_integer() || id.get<int>() < 0 || id.get<int>() > 7) {
        throw FieldError{"carId", "expected a car index from 0 to 7"};
    }
    d.carId = id.get<int>();
    // Speeds stay below the 55 units/s the physics step can carry.
    constexpr float kBig = 1.0e6f;
    // The upgrade kind passed to ReadTable sets the length the table must have, so it has to be
    // the kind whose level later indexes that table.
    d.turboAccelerations = ReadTable(root, "turboAccelerations", Upgrade::Turbo, 0.0f, kBig);
    d.turboSpeeds = ReadTable(root, "turboSpeeds", Upgrade::Turbo, 0.0f, 55.0f);
    d.turboAmounts = ReadTable(root, "turboAmounts", Upgrade::Turbo, 0.0f, kBig);
    d.turboBurnRate = ReadFloat(root, "", "turboBurnRate", 0.0f, kBig);
    // The one table that may hold negative values: the number is added to the acceleration on
    // climbs, so -2 with an acceleration of 10 leaves 8.
    d.hillAccelerationCoefs = ReadTable(root, "hillAccelerationCoefs", Upgrade::Tire, -kBig, kBig);
    d.armorCoefs = ReadTable(root, "armorCoefs", Upgrade::Armor, 0.0f, 10.0f);
    d.ammunations = ReadTable(root, "ammunations", Upgrade::Weapon, 0.0f, 10000.0f);
    d.fuelAmounts = ReadTable(root, "fuelAmounts", Upgrade::Fuel, 0.0f, kBig);
    d.weightCoefs = ReadTable(root, "weightCoefs", Upgrade::Weight, 0.0f, 100.0f);
    d.fuelBurnRates = ReadTable(root, "fuelBurnRates", Upgrade::Engine, 0.0f, kBig);
    d.accelerations = ReadTable(root, "accelerations", Upgrade::Engine, 0.0f, kBig);
    d.steadyFuelBurnRate = ReadFloat(root, "", "steadyFuelBurnRate", 0.0f, kBig);
    d.maxSpeeds = ReadTable(root, "maxSpeeds", Upgrade::Transmission, 0.0f, 55.0f);
    d.torqueForce = ReadFloat(root, "", "torqueForce", 0.0f, kBig);
    // A factor on the velocity in each fixed step, so the limit of 1 keeps a coasting car from
    // speeding up. With 0.98, a speed of 10 becomes 9.8 after one step.
    d.deccelerationCoef = ReadFloat(root, "", "deccelerationCoef", 0.0f, 1.0f);
    r.geometry = ReadTemplate(Field(root, "", "template"));
    return r;
}

}  // namespace

std::string CarDataReader::FileName(int carId) { return fmt::format("records/cars/car{}.json", carId); }

std::optional<CarRecord> CarDataReader::Parse(std::string_view text, std::string_view source,
                                              std::string& error) {
    // The last argument turns parse exceptions off; broken text then gives a discarded value,
    // which is tested next.
    const Json root = Json::parse(text, nullptr, false);
    if (root.is_discarded()) {
        error = fmt::format("{}: not valid JSON", source);
        return std::nullopt;
    }
    try {
        return ReadRecord(root);
    } catch (const FieldError& e) {
        // Gives, for example, "records/cars/car2.json: template.wheels[1].radius: missing".
        error = fmt::format("{}: {}: {}", source, e.field, e.problem);
    } catch (const Json::exception& e) {
        // Backstop for errors raised by the library itself; these carry its message but no field
        // path.
        error = fmt::format("{}: {}", source, e.what());
    }
    return std::nullopt;
}

std::optional<CarRecord> CarDataReader::Load(const std::string& relative) {
    const std::optional<std::string> text = engine::ContentPath::ReadText(relative);
    if (!text) return std::nullopt;
    std::string error;
    // The relative path doubles as the source name, so the logged text tells which file to mend.
    std::optional<CarRecord> record = Parse(*text, relative, error);
    if (!record) engine::Log::Error("{}", error);
    return record;
}

}  // namespace game
