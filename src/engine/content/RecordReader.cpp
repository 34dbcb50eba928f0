/*
 * Takes typed values out of a JSON object and throws an Error, with the field's path and the
 * problem, at the first value that does not fit. The named getters look the field up with Field
 * and pass it with its path to the static As functions, which hold the checks; the Or forms use
 * their fallback only when the field is absent. ParseJson makes the tree from text beforehand.
 * Rethrow, called while an exception is being handled, adds the file name and turns it into a
 * ContentError.
 */
#include "engine/content/RecordReader.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

namespace engine {
namespace {

using nlohmann::json;

// Follows a parse event by event to tell which field a failing value belongs to. Used only once a
// parse has failed, so reading a good file costs nothing extra.
class FailurePlace : public nlohmann::json_sax<json> {
public:
    std::string token;  // the text of the value the parser stopped at

    // The path of the value being read when the parser stopped.
    std::string Path() const {
        // For {"a": [1, {"b": 1e999}]} the levels are an object at key a, an array with count 2
        // and an object at key b, which gives "a", "a[1]", then "a[1].b". With no container open
        // the path is empty, and FailAt names the whole file instead.
        std::string out;
        for (std::size_t i = 0; i < levels.size(); ++i) {
            const Level& l = levels[i];
            // Outer arrays have counted the element being read; the innermost one has not yet.
            const bool innermost = i + 1 == levels.size();
            out = l.array ? RecordReader::Index(out, innermost ? l.count : l.count - 1)
                          : RecordReader::Join(out, l.key);
        }
        return out;
    }

    bool null() override { return Value(); }
    bool boolean(bool) override { return Value(); }
    bool number_integer(number_integer_t) override { return Value(); }
    bool number_unsigned(number_unsigned_t) override { return Value(); }
    bool number_float(number_float_t, const string_t&) override { return Value(); }
    bool string(string_t&) override { return Value(); }
    bool binary(binary_t&) override { return Value(); }
    bool start_object(std::size_t) override { return Open(false); }
    bool start_array(std::size_t) override { return Open(true); }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }
    bool key(string_t& name) override {
        // A key event comes only inside an open object, so there is a level to write to.
        levels.back().key = name;
        return true;
    }
    // Returning false ends the parse quietly; the caller then reads the token and the path. The
    // levels are left as they were at the failure.
    bool parse_error(std::size_t, const std::string& lastToken, const nlohmann::detail::exception&) override {
        token = lastToken;
        return false;
    }

private:
    // One container that is still open, outermost first in the list; `array` decides which of the
    // other two members is used.
    struct Level {
        bool array = false;
        std::size_t count = 0;  // elements begun, for an array
        std::string key;        // the field being read, for an object
    };

    // Called for each complete plain value and for each container as it opens. Values inside an
    // object are not counted, since their key places them.
    bool Value() {
        if (!levels.empty() && levels.back().array) ++levels.back().count;
        return true;
    }
    bool Open(bool array) {
        // The container is an element of its parent, so it is counted before its own level is
        // pushed; the other way round it would count itself.
        Value();
        levels.push_back({array, 0, {}});
        return true;
    }
    bool Close() {
        levels.pop_back();
        return true;
    }

    std::vector<Level> levels;
};

// The library's message without its "[json.exception.parse_error.101] " tag.
std::string LibraryMessage(const json::exception& e) {
    std::string_view text = e.what();
    const std::size_t tag = text.find("] ");
    if (text.starts_with("[json.exception.") && tag != std::string_view::npos) text.remove_prefix(tag + 2);
    return std::string(text);
}

// "0 to 55"; "at least 0" or "at most 9" when the other end is the type's own limit.
template <typename T>
std::string Bounds(T min, T max) {
    // lowest() is needed because min() of a float type is its smallest positive value. When both
    // ends are the type's limits, the two-ended form is used.
    const bool noMin = min == std::numeric_limits<T>::lowest(), noMax = max == std::numeric_limits<T>::max();
    if (noMax && !noMin) return fmt::format("at least {}", min);
    if (noMin && !noMax) return fmt::format("at most {}", max);
    return fmt::format("{} to {}", min, max);
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

// The parameter has been moved from by the time the body runs, so the message must use the member.
RecordReader::RecordReader(const nlohmann::json& node, std::string path) : node(node), path(std::move(path)) {
    if (!node.is_object()) FailAt(this->path, "expected a JSON object");
}

// A field of the outermost object gets no leading dot: "" and "shapes" give "shapes", "shapes[3]"
// and "stroke" give "shapes[3].stroke".
std::string RecordReader::Join(std::string_view path, std::string_view key) {
    return path.empty() ? std::string(key) : fmt::format("{}.{}", path, key);
}

std::string RecordReader::Index(std::string_view path, std::size_t i) {
    return fmt::format("{}[{}]", path, i);
}

// Does not return. The checks in this file rely on that and go on to use the value without an
// else.
void RecordReader::FailAt(std::string where, std::string problem) {
    throw Error{where.empty() ? std::string(kWholeFile) : std::move(where), std::move(problem)};
}

void RecordReader::Fail(std::string_view name, std::string problem) const {
    FailAt(FieldPath(name), std::move(problem));
}

void RecordReader::FailHere(std::string problem) const { FailAt(path, std::move(problem)); }

bool RecordReader::Has(const char* name) const { return node.contains(name); }

// A field holding null is still found, so the Or getters do not fall back for it: FloatOr on null
// fails with "expected a number".
const nlohmann::json* RecordReader::Find(const char* name) const {
    auto it = node.find(name);
    return it == node.end() ? nullptr : &*it;
}

// Call it with the full list of names a record may have; a misspelt optional field is then
// reported instead of silently taking its fallback.
void RecordReader::OnlyKnown(std::initializer_list<const char*> names) const {
    for (const auto& [key, value] : node.items()) {
        bool known = false;
        for (const char* n : names) known = known || key == n;
        if (!known) Fail(key, "unknown field");
    }
}

// Checks only the type and hands nothing back. An absent field and an empty list both pass.
void RecordReader::Comment(const char* name) const {
    const json* v = Find(name);
    if (!v || v->is_string()) return;
    bool lines = v->is_array();
    for (std::size_t i = 0; lines && i < v->size(); ++i) lines = (*v)[i].is_string();
    if (!lines) Fail(name, "expected a string or a list of strings");
}

const nlohmann::json& RecordReader::Field(const char* name) const {
    const json* v = Find(name);
    if (!v) Fail(name, "missing");
    // Fail has thrown if the field is missing, so the pointer is not null here.
    return *v;
}

RecordReader RecordReader::Object(const char* name) const {
    return RecordReader(Field(name), FieldPath(name));
}

const nlohmann::json& RecordReader::Array(const char* name) const {
    return AsArray(Field(name), FieldPath(name));
}

const nlohmann::json& RecordReader::Array(const char* name, std::size_t count, bool atLeast) const {
    const json& v = Array(name);
    // With atLeast the count is a lower bound, otherwise it must match exactly: a count of 2 and
    // three entries fail with "expected 2 entries, found 3".
    if (atLeast ? v.size() < count : v.size() != count) {
        Fail(name, fmt::format("expected {}{} {}, found {}", atLeast ? "at least " : "", count,
                               count == 1 && !atLeast ? "entry" : "entries", v.size()));
    }
    return v;
}

// An element that is not an object throws from the constructor under its own path, such as
// "shapes[3]", so the result is complete or there is none.
std::vector<RecordReader> RecordReader::Objects(const char* name) const {
    const json& v = Array(name);
    std::vector<RecordReader> out;
    out.reserve(v.size());
    for (std::size_t i = 0; i < v.size(); ++i) out.emplace_back(v[i], Index(FieldPath(name), i));
    return out;
}

float RecordReader::AsFloat(const nlohmann::json& v, const std::string& where, float min, float max) {
    if (!v.is_number()) FailAt(where, "expected a number");
    // The range is tested on the double, before narrowing: 1e300 is reported with its own value
    // instead of being converted to a float that cannot hold it.
    const double value = v.get<double>();
    if (!std::isfinite(value) || value < min || value > max)
        FailAt(where, fmt::format("{} is out of range ({})", value, Bounds(min, max)));
    return static_cast<float>(value);
}

int RecordReader::AsInt(const nlohmann::json& v, const std::string& where, int min, int max) {
    // A number written with a fraction or exponent is a float to the library, so 3.0 is refused
    // here although its value is whole.
    if (!v.is_number_integer()) FailAt(where, "expected a whole number");
    // The library keeps non-negative numbers unsigned: read them as such, so that a huge one is out of
    // range instead of wrapping round to a small or negative int.
    if (v.is_number_unsigned()) {
        // The test against the int64 maximum must come first, because the casts after it are only
        // meaningful below that. 18446744073709551615 cast to int64 would be -1 and could pass a
        // range that allows negatives.
        const std::uint64_t value = v.get<std::uint64_t>();
        if (value > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) ||
            static_cast<std::int64_t>(value) < min || static_cast<std::int64_t>(value) > max)
            FailAt(where, fmt::format("{} is out of range ({})", value, Bounds(min, max)));
        return static_cast<int>(value);
    }
    // Only negative numbers from a parsed text get this far, and they are compared in 64 bits
    // before narrowing to int.
    const std::int64_t value = v.get<std::int64_t>();
    if (value < min || value > max)
        FailAt(where, fmt::format("{} is out of range ({})", value, Bounds(min, max)));
    return static_cast<int>(value);
}

bool RecordReader::AsBool(const nlohmann::json& v, const std::string& where) {
    if (!v.is_boolean()) FailAt(where, "expected true or false");
    return v.get<bool>();
}

// Accepts an empty string; AsString builds on it for fields that need some content.
std::string RecordReader::AsText(const nlohmann::json& v, const std::string& where) {
    if (!v.is_string()) FailAt(where, "expected a text");
    return v.get<std::string>();
}

std::string RecordReader::AsString(const nlohmann::json& v, const std::string& where) {
    std::string s = AsText(v, where);
    if (s.empty()) FailAt(where, "must not be empty");
    return s;
}

const nlohmann::json& RecordReader::AsArray(const nlohmann::json& v, const std::string& where) {
    if (!v.is_array()) FailAt(where, "expected an array");
    return v;
}

// The limit applies to each component on both sides of zero, and a bad one is named by its index,
// as in "pos[1]".
engine::Vec2 RecordReader::AsVec2(const nlohmann::json& v, const std::string& where, float limit) {
    if (!v.is_array() || v.size() != 2) FailAt(where, "expected [x, y]");
    return {AsFloat(v[0], Index(where, 0), -limit, limit), AsFloat(v[1], Index(where, 1), -limit, limit)};
}

bool RecordReader::ParseColor(std::string_view text, engine::Color& out) {
    // The length fixes the number of digits at six or eight, so the value fits 32 bits. `out` is
    // left untouched on every false return.
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
    std::uint32_t value = 0;
    for (char c : text.substr(1)) {
        const int d = HexDigit(c);
        if (d < 0) return false;
        value = value * 16 + static_cast<std::uint32_t>(d);
    }
    // With eight digits the lowest byte is the alpha: "#ff000080" splits into 0xff0000 and 0x80,
    // which is 128 / 255, about 0.5.
    out = text.size() == 7 ? engine::Color::FromHex(value)
                           : engine::Color::FromHex(value >> 8, static_cast<float>(value & 0xff) / 255.0f);
    return true;
}

engine::Color RecordReader::AsColor(const nlohmann::json& v, const std::string& where) {
    if (!v.is_string()) FailAt(where, "expected a colour \"#rrggbb\" or \"#rrggbbaa\"");
    engine::Color c;
    const std::string s = v.get<std::string>();
    if (!ParseColor(s, c))
        FailAt(where, fmt::format("\"{}\" is not a colour \"#rrggbb\" or \"#rrggbbaa\"", s));
    return c;
}

float RecordReader::Float(const char* name, float min, float max) const {
    return AsFloat(Field(name), FieldPath(name), min, max);
}

// The fallback is returned as given, without a range check, so it may lie outside min to max to
// mark an absent field.
float RecordReader::FloatOr(const char* name, float fallback, float min, float max) const {
    return Has(name) ? Float(name, min, max) : fallback;
}

int RecordReader::Int(const char* name, int min, int max) const {
    return AsInt(Field(name), FieldPath(name), min, max);
}

int RecordReader::IntOr(const char* name, int fallback, int min, int max) const {
    return Has(name) ? Int(name, min, max) : fallback;
}

bool RecordReader::Bool(const char* name) const { return AsBool(Field(name), FieldPath(name)); }

bool RecordReader::BoolOr(const char* name, bool fallback) const { return Has(name) ? Bool(name) : fallback; }

std::string RecordReader::String(const char* name) const { return AsString(Field(name), FieldPath(name)); }

std::string RecordReader::StringOr(const char* name, const std::string& fallback) const {
    return Has(name) ? String(name) : fallback;
}

std::string RecordReader::Text(const char* name) const { return AsText(Field(name), FieldPath(name)); }

std::string RecordReader::TextOr(const char* name, const std::string& fallback) const {
    return Has(name) ? Text(name) : fallback;
}

engine::Vec2 RecordReader::Vec2(const char* name, float limit) const {
    return AsVec2(Field(name), FieldPath(name), limit);
}

engine::Vec2 RecordReader::Vec2Or(const char* name, engine::Vec2 fallback, float limit) const {
    return Has(name) ? Vec2(name, limit) : fallback;
}

engine::Vec2 RecordReader::Range(const char* name, float low, float high) const {
    const json& v = Field(name);
    // Checked here rather than through AsVec2 because both ends share the bounds low to high,
    // which need not be symmetric, and the message speaks of min and max.
    if (!v.is_array() || v.size() != 2) Fail(name, "expected [min, max]");
    const float a = AsFloat(v[0], Index(FieldPath(name), 0), low, high);
    const float b = AsFloat(v[1], Index(FieldPath(name), 1), low, high);
    // Equal ends are allowed and give a range of one value: [2, 2] passes, [3, 2] fails. The error
    // names the field, not one of its entries.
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
    // The lambda applies the same check as a single Int field, with the entry's own path for the
    // message.
    return Elements(name, [&](const json& v, const std::string& at) { return AsInt(v, at, min, max); });
}

std::vector<float> RecordReader::FloatArray(const char* name, float min, float max) const {
    return Elements(name, [&](const json& v, const std::string& at) { return AsFloat(v, at, min, max); });
}

std::vector<std::string> RecordReader::StringArray(const char* name) const {
    return Elements(name, [](const json& v, const std::string& at) {
        // A wrong type and an empty string share one message, and get is reached only once the
        // value is known to be a string.
        if (!v.is_string() || v.get<std::string>().empty()) FailAt(at, "expected a non-empty text");
        return v.get<std::string>();
    });
}

nlohmann::json RecordReader::ParseJson(std::string_view text) {
    try {
        // The out_of_range handler has to stand before the json::exception one, which is its base
        // class and would catch it first.
        return json::parse(text);
    } catch (const json::out_of_range&) {
        // The only range error of a parse: a number past a double (1e999). The text is good JSON, so
        // the problem is the field's; a second pass over the text finds which one it is.
        FailurePlace place;
        // This pass builds no tree; it ends at the same number, through parse_error, and its
        // result is not needed because `place` holds what was found.
        json::sax_parse(text, &place);
        FailAt(place.Path(), fmt::format("{} is out of range (too large for a number)", place.token));
    } catch (const json::exception& e) {
        // Broken syntax belongs to no field, so the whole file is named; the library's text still
        // says where the parser stopped.
        FailAt(kWholeFile, "not valid JSON: " + LibraryMessage(e));
    }
}

// Call it only from inside a catch block: the bare throw raises the current exception again to
// sort it by type, and with none active the program terminates. Exceptions of other types pass
// through unchanged.
void RecordReader::Rethrow(std::string_view source) {
    const std::string file(source);
    try {
        throw;
    } catch (const Error& e) {
        throw ContentError(file, e.field.empty() ? kWholeFile : e.field, e.problem);
    } catch (const json::exception& e) {
        // A reader asked the library for something the value does not hold; no field is known.
        throw ContentError(file, kWholeFile, LibraryMessage(e));
    }
}

}  // namespace engine
