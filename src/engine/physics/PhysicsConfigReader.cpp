/*
 * Turns the settings text into a PhysicsSettings or an error message. ReadFile loads the text and
 * passes it to Parse, which builds the JSON tree and lets ReadSettings check it field by field.
 * The first bad field throws a FieldError through Fail, and Parse turns that into the result's
 * error. LoadOrDefault sits on top and swaps an error for a log line and default settings.
 */
#include "engine/physics/PhysicsConfigReader.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Log.h"

namespace engine {

namespace {

using nlohmann::json;

// Thrown inside the reader only; Parse turns it into the result's error.
struct FieldError {
    // Path of the bad entry as the message shows it, such as matrix[3][7].
    std::string field;
    std::string message;
};

// Because this never returns, the code after a failed check can rely on the checked condition.
[[noreturn]] void Fail(std::string field, std::string message) {
    throw FieldError{std::move(field), std::move(message)};
}

// A missing key gives the fallback. A present one must be a JSON integer from 1 to 100, so 8
// passes while 8.0 and "8" fail.
int ReadIterations(const json& root, const char* key, int fallback) {
    if (!root.contains(key)) return fallback;
    const json& v = root.at(key);
    if (!v.is_number_integer()) Fail(key, "expected a whole number");
    // Read as long long so that 5000000000 reaches the range check intact instead of being cut
    // down to an int first.
    long long n = v.get<long long>();
    if (n < 1 || n > 100) Fail(key, "expected 1 to 100, found " + std::to_string(n));
    return static_cast<int>(n);
}

void ReadLayers(const json& root, CollisionLayers& layers) {
    if (!root.contains("layers")) Fail("layers", "missing");
    const json& names = root.at("layers");
    if (!names.is_object()) Fail("layers", "expected an object of layer number to name");
    for (const auto& [key, value] : names.items()) {
        const std::string field = "layers." + key;
        int index = -1;
        // Two digits at most keep std::stoi from overflowing, and the digit test rejects signs and
        // spaces. "31" gives 31, "32" is parsed but fails the range check, and "100" or "-1"
        // leaves index at -1.
        bool digits =
            !key.empty() && key.size() <= 2 && key.find_first_not_of("0123456789") == std::string::npos;
        if (digits) index = std::stoi(key);
        if (index < 0 || index >= kLayerCount) Fail(field, "the key must be a layer number from 0 to 31");
        if (!value.is_string() || value.get<std::string>().empty()) Fail(field, "expected a non-empty name");
        const std::string name = value.get<std::string>();
        // IndexOf returns the first match, so a second layer with the same name could never be
        // found by it. The lookup sees the names set so far in this loop.
        int clash = layers.IndexOf(name);
        if (clash >= 0) Fail(field, "name \"" + name + "\" is already layer " + std::to_string(clash));
        layers.SetName(index, name);
    }
}

void ReadMatrix(const json& root, CollisionLayers& layers) {
    if (!root.contains("matrix")) Fail("matrix", "missing");
    const json& rows = root.at("matrix");
    if (!rows.is_array() || rows.size() != kLayerCount) {
        Fail("matrix", "expected a list of 32 rows, one per layer");
    }
    std::array<std::string, kLayerCount> bits;
    for (int i = 0; i < kLayerCount; ++i) {
        const std::string field = "matrix[" + std::to_string(i) + "]";
        const json& row = rows[static_cast<size_t>(i)];
        if (!row.is_string()) Fail(field, "expected a string of 32 '0' or '1'");
        std::string clean;
        for (char c : row.get<std::string>()) {
            // Spaces may group the digits, so "1111 0000" counts as eight; the length is checked
            // only after they are dropped.
            if (c == ' ') continue;
            if (c != '0' && c != '1') Fail(field, std::string("unexpected character '") + c + "'");
            clean += c;
        }
        if (clean.size() != kLayerCount) {
            Fail(field, "expected 32 digits, found " + std::to_string(clean.size()));
        }
        bits[static_cast<size_t>(i)] = std::move(clean);
    }
    // This needs a second pass, since cell [0][31] is compared with [31][0] and so every row must
    // already be read and known to hold 32 digits.
    for (int i = 0; i < kLayerCount; ++i) {
        for (int j = 0; j < kLayerCount; ++j) {
            char ij = bits[static_cast<size_t>(i)][static_cast<size_t>(j)];
            char ji = bits[static_cast<size_t>(j)][static_cast<size_t>(i)];
            // SetCollides writes both halves, so without this check the later of two differing
            // cells would silently win.
            if (ij != ji) {
                Fail("matrix[" + std::to_string(i) + "][" + std::to_string(j) + "]",
                     std::string("is ") + ij + " but matrix[" + std::to_string(j) + "][" + std::to_string(i) +
                         "] is " + ji + "; the matrix must be symmetric");
            }
            // Each pair off the diagonal is set twice, with the same value. Cells holding '0' must
            // be written too, because a new matrix collides every pair.
            layers.SetCollides(i, j, ij == '1');
        }
    }
}

PhysicsSettings ReadSettings(const json& root) {
    if (!root.is_object()) Fail("(root)", "expected an object");
    static const char* const kKnown[] = {"comment", "gravity", "velocityIterations", "positionIterations",
                                         "timeOfImpact", "layers", "matrix"};
    for (const auto& [key, value] : root.items()) {
        bool known = false;
        for (const char* k : kKnown) known = known || key == k;
        // Reports a misspelt optional field, which would otherwise leave its default in place
        // unnoticed.
        if (!known) Fail(key, "unknown field");
    }
    // Starts from the defaults, so optional fields that are absent keep them; only layers and
    // matrix are required.
    PhysicsSettings s;
    if (root.contains("comment")) {
        const json& c = root.at("comment");
        bool ok = c.is_string();
        if (c.is_array()) {
            // A list passes when every entry is a string, so an empty list is accepted.
            ok = true;
            for (const json& line : c) ok = ok && line.is_string();
        }
        if (!ok) Fail("comment", "expected a string or a list of strings");
    }
    if (root.contains("gravity")) {
        const json& g = root.at("gravity");
        if (!g.is_array() || g.size() != 2 || !g[0].is_number() || !g[1].is_number()) {
            Fail("gravity", "expected [x, y] in m/s²");
        }
        s.gravity = {g[0].get<float>(), g[1].get<float>()};
        // Checked after the conversion, because a number such as 1e300 is finite as a double but
        // too large for a float.
        if (!std::isfinite(s.gravity.x) || !std::isfinite(s.gravity.y))
            Fail("gravity", "not a finite number");
    }
    s.velocityIterations = ReadIterations(root, "velocityIterations", s.velocityIterations);
    s.positionIterations = ReadIterations(root, "positionIterations", s.positionIterations);
    if (root.contains("timeOfImpact")) {
        const json& t = root.at("timeOfImpact");
        if (!t.is_boolean()) Fail("timeOfImpact", "expected true or false");
        s.timeOfImpact = t.get<bool>();
    }
    ReadLayers(root, s.layers);
    ReadMatrix(root, s.layers);
    return s;
}

}  // namespace

PhysicsConfigReader::Result PhysicsConfigReader::Parse(std::string_view text, const std::string& sourceName) {
    Result result;
    // The last argument turns parse exceptions off; bad syntax gives a discarded value instead.
    json root = json::parse(text.begin(), text.end(), nullptr, false);
    if (root.is_discarded()) {
        result.error = sourceName + ": not valid JSON";
        return result;
    }
    try {
        result.settings = ReadSettings(root);
    } catch (const FieldError& e) {
        result.error = sourceName + ": " + e.field + ": " + e.message;
        // A failed read hands back default settings together with the error, so callers should
        // test ok() to tell them from settings that were read.
        result.settings = PhysicsSettings{};
    }
    return result;
}

PhysicsConfigReader::Result PhysicsConfigReader::ReadFile(const std::string& path) {
    // Messages name the file without its folders; the full path is added only when the file cannot
    // be opened.
    const std::string shown = std::filesystem::path(path).filename().string();
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Result r;
        r.error = shown + ": cannot be read (" + path + ")";
        return r;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), shown);
}

PhysicsSettings PhysicsConfigReader::LoadOrDefault(const std::string& path) {
    Result r = ReadFile(path);
    // A missing file, broken JSON and a bad field all end here alike: one bad field discards the
    // whole file, not just that field.
    if (!r.ok()) {
        Log::Error("{}; using the default physics settings (every layer pair collides)", r.error);
        return PhysicsSettings{};
    }
    return r.settings;
}

}  // namespace engine
