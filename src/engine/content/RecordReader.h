#pragma once
// RecordReader: the one way content and settings files are read. It parses the text, reads one JSON
// object field by field with type and range checks, refuses unknown fields, and names every problem by
// the field's path ("terrain.chunks[3].points[2]"). A whole file is read through ParseText, ReadText or
// ReadNode, which turn every problem, and every error of the JSON library, into "FILE: FIELD: problem"
// ("(file)" when the file as a whole is wrong), so no reader lets a damaged file stop the game.
#include <cstddef>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/ContentError.h"
#include "engine/core/Math.h"

namespace engine {

// RecordReader: checked access to the fields of a JSON object, with the field path for errors.
class RecordReader {
public:
    // A problem of one field; the whole-file functions below add the file's name.
    struct Error {
        std::string field;
        std::string problem;
    };
    // What a message calls the file as a whole (bad JSON, a root that is no object).
    static constexpr const char* kWholeFile = "(file)";

    // `path` is how errors call this object ("" for the file's root).
    explicit RecordReader(const nlohmann::json& node, std::string path = {});

    const nlohmann::json& Node() const { return node; }
    const std::string& Path() const { return path; }
    // The path of a field of this object.
    std::string FieldPath(std::string_view name) const { return Join(path, name); }
    // "a.b" ("b" under the root) and "a[3]".
    static std::string Join(std::string_view path, std::string_view key);
    static std::string Index(std::string_view path, std::size_t i);

    bool Has(const char* name) const;
    // A field that must be there ("missing" otherwise).
    const nlohmann::json& Field(const char* name) const;
    // A field that may be left out: null when it is.
    const nlohmann::json* Find(const char* name) const;
    // Any field not in the list is an error (a misspelt field never goes unnoticed).
    void OnlyKnown(std::initializer_list<const char*> names) const;
    // A note people leave in a settings file, never read: if present, a text or a list of texts.
    void Comment(const char* name) const;

    RecordReader Object(const char* name) const;
    // The elements of an array field, each an object reader ("name[i]").
    std::vector<RecordReader> Objects(const char* name) const;
    // The raw array (checked to be one) of an array field.
    const nlohmann::json& Array(const char* name) const;
    // The same, of exactly `count` elements, or (atLeast) of `count` or more.
    const nlohmann::json& Array(const char* name, std::size_t count, bool atLeast = false) const;

    float Float(const char* name, float min, float max) const;
    float FloatOr(const char* name, float fallback, float min, float max) const;
    int Int(const char* name, int min, int max) const;
    int IntOr(const char* name, int fallback, int min, int max) const;
    bool Bool(const char* name) const;
    bool BoolOr(const char* name, bool fallback) const;
    // Non-empty text.
    std::string String(const char* name) const;
    std::string StringOr(const char* name, const std::string& fallback) const;
    // Any text, empty included.
    std::string Text(const char* name) const;
    std::string TextOr(const char* name, const std::string& fallback) const;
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

    // Readers of a value that is not a field of this object (array elements, map values); `where` is
    // its path.
    static float AsFloat(const nlohmann::json& v, const std::string& where, float min, float max);
    // Whole numbers only (2.0 is refused); values past int are out of range, never wrapped.
    static int AsInt(const nlohmann::json& v, const std::string& where, int min, int max);
    static bool AsBool(const nlohmann::json& v, const std::string& where);
    // Non-empty text.
    static std::string AsString(const nlohmann::json& v, const std::string& where);
    static std::string AsText(const nlohmann::json& v, const std::string& where);
    static const nlohmann::json& AsArray(const nlohmann::json& v, const std::string& where);
    static engine::Vec2 AsVec2(const nlohmann::json& v, const std::string& where, float limit);
    static engine::Color AsColor(const nlohmann::json& v, const std::string& where);
    // "#rrggbb" or "#rrggbbaa"; false when `text` is no such colour.
    static bool ParseColor(std::string_view text, engine::Color& out);

    // Throws an Error for a field of this object, for this object itself, or for any path.
    [[noreturn]] void Fail(std::string_view name, std::string problem) const;
    [[noreturn]] void FailHere(std::string problem) const;
    [[noreturn]] static void FailAt(std::string where, std::string problem);

    // The root of `text`. Bad JSON throws an Error for the whole file; a number too large for a double
    // (valid JSON, but no value the game can use) one naming its field.
    static nlohmann::json ParseJson(std::string_view text);

    // A whole content file: parses `text` and hands its root to `read`, which returns the record. On
    // failure the record is empty and `error` reads "SOURCE: FIELD: problem".
    template <typename Read>
    static auto ParseText(std::string_view text, std::string_view source, std::string& error, Read read)
        -> std::optional<decltype(read(std::declval<const RecordReader&>()))>;
    // The same, throwing a ContentError on failure.
    template <typename Read>
    static auto ReadText(std::string_view text, std::string_view source, Read read)
        -> decltype(read(std::declval<const RecordReader&>()));
    // A record already parsed (part of another file, or built in code), throwing a ContentError.
    template <typename Read>
    static auto ReadNode(const nlohmann::json& root, std::string_view source, Read read)
        -> decltype(read(std::declval<const RecordReader&>()));

    // A part of a file read on its own (a level object's settings): on failure the part is empty and
    // `error` reads "FIELD: problem", the field's path within the part, for the caller to name the file
    // and the part.
    template <typename Read>
    static auto ParsePart(const nlohmann::json& part, std::string& error, Read read)
        -> std::optional<decltype(read(std::declval<const RecordReader&>()))>;

private:
    // Each element of an array field, read by `element(value, path)`.
    template <typename Element>
    auto Elements(const char* name, Element element) const
        -> std::vector<decltype(element(std::declval<const nlohmann::json&>(), std::string()))>;
    // The one place problems become messages: runs `body`, turning an Error or any exception of the
    // JSON library into a ContentError of `source`.
    template <typename Body>
    static auto Guard(std::string_view source, Body body) -> decltype(body());
    [[noreturn]] static void Rethrow(std::string_view source);

    const nlohmann::json& node;
    std::string path;
};

template <typename Element>
auto RecordReader::Elements(const char* name, Element element) const
    -> std::vector<decltype(element(std::declval<const nlohmann::json&>(), std::string()))> {
    const nlohmann::json& v = Array(name);
    std::vector<decltype(element(v, std::string()))> out;
    out.reserve(v.size());
    for (std::size_t i = 0; i < v.size(); ++i) out.push_back(element(v[i], Index(FieldPath(name), i)));
    return out;
}

template <typename Body>
auto RecordReader::Guard(std::string_view source, Body body) -> decltype(body()) {
    try {
        return body();
    } catch (...) {
        Rethrow(source);
    }
}

template <typename Read>
auto RecordReader::ReadNode(const nlohmann::json& root, std::string_view source, Read read)
    -> decltype(read(std::declval<const RecordReader&>())) {
    return Guard(source, [&] { return read(RecordReader(root)); });
}

template <typename Read>
auto RecordReader::ReadText(std::string_view text, std::string_view source, Read read)
    -> decltype(read(std::declval<const RecordReader&>())) {
    return Guard(source, [&] {
        const nlohmann::json root = ParseJson(text);
        return read(RecordReader(root));
    });
}

template <typename Read>
auto RecordReader::ParseText(std::string_view text, std::string_view source, std::string& error, Read read)
    -> std::optional<decltype(read(std::declval<const RecordReader&>()))> {
    try {
        auto record = ReadText(text, source, read);
        error.clear();
        return record;
    } catch (const ContentError& e) {
        error = e.what();
        return std::nullopt;
    }
}

template <typename Read>
auto RecordReader::ParsePart(const nlohmann::json& part, std::string& error, Read read)
    -> std::optional<decltype(read(std::declval<const RecordReader&>()))> {
    try {
        auto record = ReadNode(part, {}, read);
        error.clear();
        return record;
    } catch (const ContentError& e) {
        error = e.field() + ": " + e.problem();
        return std::nullopt;
    }
}

}  // namespace engine
