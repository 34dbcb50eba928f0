#pragma once
// RecordReader: reads one JSON object of a content file field by field. Every problem is thrown as a
// RecordReader::Error naming the field's path ("terrain.chunks[3].points[2]"), so a reader can report
// "FILE: FIELD: problem" in one place.
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace game {

// RecordReader: checked access to the fields of a JSON object, with the field path for errors.
class RecordReader {
public:
    struct Error {
        std::string field;
        std::string problem;
    };

    // `path` is how errors call this object ("" for the file's root).
    explicit RecordReader(const nlohmann::json& node, std::string path = {});

    const nlohmann::json& Node() const { return node; }
    const std::string& Path() const { return path; }
    // The path of a field of this object.
    std::string FieldPath(const char* name) const;

    bool Has(const char* name) const;
    // Any field not in the list is an error (a misspelt field never goes unnoticed).
    void OnlyKnown(std::initializer_list<const char*> names) const;

    RecordReader Object(const char* name) const;
    // The elements of an array field, each an object reader ("name[i]").
    std::vector<RecordReader> Objects(const char* name) const;
    // The raw array (checked to be one) of an array field.
    const nlohmann::json& Array(const char* name) const;

    float Float(const char* name, float min, float max) const;
    float FloatOr(const char* name, float fallback, float min, float max) const;
    int Int(const char* name, int min, int max) const;
    int IntOr(const char* name, int fallback, int min, int max) const;
    bool Bool(const char* name) const;
    bool BoolOr(const char* name, bool fallback) const;
    // Non-empty text.
    std::string String(const char* name) const;
    std::string StringOr(const char* name, const std::string& fallback) const;
    // [x, y] within ±limit.
    engine::Vec2 Vec2(const char* name, float limit) const;
    engine::Vec2 Vec2Or(const char* name, engine::Vec2 fallback, float limit) const;
    // [min, max] with min <= max, both within [low, high].
    engine::Vec2 Range(const char* name, float low, float high) const;
    engine::Vec2 RangeOr(const char* name, engine::Vec2 fallback, float low, float high) const;
    // "#rrggbb" or "#rrggbbaa".
    engine::Color Color(const char* name) const;
    engine::Color ColorOr(const char* name, engine::Color fallback) const;

    std::vector<int> IntArray(const char* name, int min, int max) const;
    std::vector<float> FloatArray(const char* name, float min, float max) const;
    std::vector<std::string> StringArray(const char* name) const;

    // Element readers of a value that is not a field of this object (array elements).
    static float AsFloat(const nlohmann::json& v, const std::string& where, float min, float max);
    static int AsInt(const nlohmann::json& v, const std::string& where, int min, int max);
    static engine::Vec2 AsVec2(const nlohmann::json& v, const std::string& where, float limit);
    static engine::Color AsColor(const nlohmann::json& v, const std::string& where);

    // Throws an Error for a field of this object.
    [[noreturn]] void Fail(const char* name, std::string problem) const;

    // A whole content file: parses `text` and hands its root to `read`, which returns the record. On
    // failure the record is empty and `error` reads "SOURCE: FIELD: problem" ("(file)" for bad JSON).
    template <typename Read>
    static auto ParseText(std::string_view text, std::string_view source, std::string& error, Read read)
        -> std::optional<decltype(read(std::declval<const RecordReader&>()))>;

private:
    const nlohmann::json& Field(const char* name) const;
    // The root of `text`, or null with `error` set.
    static std::optional<nlohmann::json> ParseJson(std::string_view text, std::string_view source,
                                                   std::string& error);
    static std::string Message(std::string_view source, const Error& e);

    const nlohmann::json& node;
    std::string path;
};

template <typename Read>
auto RecordReader::ParseText(std::string_view text, std::string_view source, std::string& error, Read read)
    -> std::optional<decltype(read(std::declval<const RecordReader&>()))> {
    std::optional<nlohmann::json> root = ParseJson(text, source, error);
    if (!root) return std::nullopt;
    try {
        auto record = read(RecordReader(*root));
        error.clear();
        return record;
    } catch (const Error& e) {
        error = Message(source, e);
        return std::nullopt;
    }
}

}  // namespace game
