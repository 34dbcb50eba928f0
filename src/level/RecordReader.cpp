/*
 * Checks and converts the fields of one JSON object, throwing an Error with the field's full path
 * at the first problem. Named getters find the value through Field, build its path with FieldPath
 * and leave the checking to the static As functions, which also serve array elements. Object and
 * Objects make child readers that carry the longer path along. ParseJson and Message serve
 * ParseText, which turns both bad JSON and a thrown Error into one line of text.
 */
#include "level/RecordReader.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>
#include <utility>

namespace game {

// Keeps a reference to the node, not a copy, so the parsed document must outlive this reader and
// the child readers made from it.
RecordReader::RecordReader(const nlohmann::json& node, std::string path) : node(node), path(std::move(path)) {
    // The parameter has been moved from by now, so the member is read through this->path.
    if (!node.is_object())
        throw Error{this->path.empty() ? "(record)" : this->path, "expected a JSON object"};
}

// At the root "terrain" stays "terrain"; below it, "chunks" becomes "terrain.chunks".
std::string RecordReader::FieldPath(const char* name) const {
    return path.empty() ? std::string(name) : path + "." + name;
}

void RecordReader::Fail(const char* name, std::string problem) const {
    throw Error{FieldPath(name), std::move(problem)};
}

// A field set to null counts as present, so the Or getters do not fall back for it but report its
// wrong type.
bool RecordReader::Has(const char* name) const { return node.contains(name); }

// An empty object passes: names in the list may be absent, and only extra ones are errors.
void RecordReader::OnlyKnown(std::initializer_list<const char*> names) const {
    for (const auto& [key, value] : node.items()) {
        bool known = false;
        for (const char* n : names) known = known || key == n;
        if (!known) throw Error{FieldPath(key.c_str()), "unknown field"};
    }
}

const nlohmann::json& RecordReader::Field(const char* name) const {
    auto it = node.find(name);
    // Fail never returns, so the end iterator is not dereferenced below.
    if (it == node.end()) Fail(name, "missing");
    return *it;
}

RecordReader RecordReader::Object(const char* name) const {
    return RecordReader(Field(name), FieldPath(name));
}

const nlohmann::json& RecordReader::Array(const char* name) const {
    const nlohmann::json& v = Field(name);
    if (!v.is_array()) Fail(name, "expected an array");
    return v;
}

std::vector<RecordReader> RecordReader::Objects(const char* name) const {
    const nlohmann::json& v = Array(name);
    std::vector<RecordReader> out;
    out.reserve(v.size());
    // The first element that is not an object throws from the reader's constructor, already with
    // its index, as in "terrain.chunks[3]". An empty array gives an empty list.
    for (std::size_t i = 0; i < v.size(); ++i)
        out.emplace_back(v[i], fmt::format("{}[{}]", FieldPath(name), i));
    return out;
}

float RecordReader::AsFloat(const nlohmann::json& v, const std::string& where, float min, float max) {
    // Whole numbers are accepted too: 3 reads as 3.0.
    if (!v.is_number()) throw Error{where, "expected a number"};
    const double value = v.get<double>();
    // Both limits are allowed values. The finite test is separate because NaN would pass both
    // comparisons.
    if (!std::isfinite(value) || value < min || value > max) {
        throw Error{where, fmt::format("{} is out of range ({} to {})", value, min, max)};
    }
    return static_cast<float>(value);
}

int RecordReader::AsInt(const nlohmann::json& v, const std::string& where, int min, int max) {
    // Goes by how the number is written: 3 passes, while 3.0 is a floating-point value in JSON and
    // is refused.
    if (!v.is_number_integer()) throw Error{where, "expected a whole number"};
    // Read wide and compared before narrowing, so 3000000000 is reported as out of range instead
    // of wrapping in an int.
    const long long value = v.get<long long>();
    if (value < min || value > max)
        throw Error{where, fmt::format("{} is out of range ({} to {})", value, min, max)};
    return static_cast<int>(value);
}

engine::Vec2 RecordReader::AsVec2(const nlohmann::json& v, const std::string& where, float limit) {
    if (!v.is_array() || v.size() != 2) throw Error{where, "expected [x, y]"};
    return {AsFloat(v[0], where + "[0]", -limit, limit), AsFloat(v[1], where + "[1]", -limit, limit)};
}

// Gathers the digits into one number, four bits each, and splits it by length. "#ff800080" gives
// 0xff800080: the colour is the upper 24 bits, 0xff8000, and alpha is 0x80 / 255, about 0.5. With
// six digits the whole number is the colour.
engine::Color RecordReader::AsColor(const nlohmann::json& v, const std::string& where) {
    if (!v.is_string()) throw Error{where, "expected a colour \"#rrggbb\" or \"#rrggbbaa\""};
    const std::string s = v.get<std::string>();
    // Checked before the digits, so a text of the wrong length never enters the loop, and at most
    // eight digits (32 bits) are gathered.
    const bool shapeOk = (s.size() == 7 || s.size() == 9) && s[0] == '#';
    unsigned long value = 0;
    bool digitsOk = shapeOk;
    for (std::size_t i = 1; digitsOk && i < s.size(); ++i) {
        const char c = s[i];
        int d = c >= '0' && c <= '9'   ? c - '0'
                : c >= 'a' && c <= 'f' ? c - 'a' + 10
                : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                       : -1;
        if (d < 0) digitsOk = false;
        value = value * 16 + static_cast<unsigned long>(d < 0 ? 0 : d);
    }
    if (!digitsOk) throw Error{where, fmt::format("\"{}\" is not a colour \"#rrggbb\" or \"#rrggbbaa\"", s)};
    if (s.size() == 7) return engine::Color::FromHex(static_cast<uint32_t>(value));
    return engine::Color::FromHex(static_cast<uint32_t>(value >> 8),
                                  static_cast<float>(value & 0xff) / 255.0f);
}

float RecordReader::Float(const char* name, float min, float max) const {
    return AsFloat(Field(name), FieldPath(name), min, max);
}

float RecordReader::FloatOr(const char* name, float fallback, float min, float max) const {
    // The fallback is returned as it is, without a check against min and max; the other Or getters
    // treat theirs the same way.
    return Has(name) ? Float(name, min, max) : fallback;
}

int RecordReader::Int(const char* name, int min, int max) const {
    return AsInt(Field(name), FieldPath(name), min, max);
}

int RecordReader::IntOr(const char* name, int fallback, int min, int max) const {
    return Has(name) ? Int(name, min, max) : fallback;
}

bool RecordReader::Bool(const char* name) const {
    const nlohmann::json& v = Field(name);
    if (!v.is_boolean()) Fail(name, "expected true or false");
    return v.get<bool>();
}

bool RecordReader::BoolOr(const char* name, bool fallback) const { return Has(name) ? Bool(name) : fallback; }

std::string RecordReader::String(const char* name) const {
    const nlohmann::json& v = Field(name);
    if (!v.is_string()) Fail(name, "expected a text");
    std::string s = v.get<std::string>();
    // An empty text is refused even when the field is optional: StringOr falls back only if the
    // field is absent.
    if (s.empty()) Fail(name, "must not be empty");
    return s;
}

std::string RecordReader::StringOr(const char* name, const std::string& fallback) const {
    return Has(name) ? String(name) : fallback;
}

engine::Vec2 RecordReader::Vec2(const char* name, float limit) const {
    return AsVec2(Field(name), FieldPath(name), limit);
}

engine::Vec2 RecordReader::Vec2Or(const char* name, engine::Vec2 fallback, float limit) const {
    return Has(name) ? Vec2(name, limit) : fallback;
}

engine::Vec2 RecordReader::Range(const char* name, float low, float high) const {
    const nlohmann::json& v = Field(name);
    if (!v.is_array() || v.size() != 2) Fail(name, "expected [min, max]");
    const float a = AsFloat(v[0], FieldPath(name) + "[0]", low, high);
    const float b = AsFloat(v[1], FieldPath(name) + "[1]", low, high);
    // Equal ends are fine, so [4, 4] is a fixed value; [5, 3] is an error and is not swapped.
    if (a > b) Fail(name, fmt::format("min {} is above max {}", a, b));
    return {a, b};
}

engine::Vec2 RecordReader::RangeOr(const char* name, engine::Vec2 fallback, float low, float high) const {
    return Has(name) ? Range(name, low, high) : fallback;
}

engine::Color RecordReader::Color(const char* name) const { return AsColor(Field(name), FieldPath(name)); }

engine::Color RecordReader::ColorOr(const char* name, engine::Color fallback) const {
    return Has(name) ? Color(name) : fallback;
}

std::vector<int> RecordReader::IntArray(const char* name, int min, int max) const {
    const nlohmann::json& v = Array(name);
    std::vector<int> out;
    for (std::size_t i = 0; i < v.size(); ++i)
        out.push_back(AsInt(v[i], fmt::format("{}[{}]", FieldPath(name), i), min, max));
    return out;
}

std::vector<float> RecordReader::FloatArray(const char* name, float min, float max) const {
    const nlohmann::json& v = Array(name);
    std::vector<float> out;
    for (std::size_t i = 0; i < v.size(); ++i) {
        out.push_back(AsFloat(v[i], fmt::format("{}[{}]", FieldPath(name), i), min, max));
    }
    return out;
}

std::vector<std::string> RecordReader::StringArray(const char* name) const {
    const nlohmann::json& v = Array(name);
    std::vector<std::string> out;
    for (std::size_t i = 0; i < v.size(); ++i) {
        // The type is tested first because get<std::string> throws the library's own exception on
        // another type, which ParseText does not catch.
        if (!v[i].is_string() || v[i].get<std::string>().empty()) {
            throw Error{fmt::format("{}[{}]", FieldPath(name), i), "expected a non-empty text"};
        }
        out.push_back(v[i].get<std::string>());
    }
    return out;
}

std::optional<nlohmann::json> RecordReader::ParseJson(std::string_view text, std::string_view source,
                                                      std::string& error) {
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        // A syntax error belongs to no field, so "(file)" stands where Message would put the path.
        error = fmt::format("{}: (file): not valid JSON: {}", source, e.what());
        return std::nullopt;
    }
}

std::string RecordReader::Message(std::string_view source, const Error& e) {
    return fmt::format("{}: {}: {}", source, e.field, e.problem);
}

}  // namespace game
