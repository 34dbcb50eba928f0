/*
 * Turns JSON text into a PhysicsSettings or an error message. LoadOrDefault calls ReadFile, which
 * loads the bytes and passes them to Parse, and Parse hands ReadSettings to
 * RecordReader::ParseText as the function that fills the record. ReadSettings starts from the
 * struct's defaults and lets ReadLayers and ReadMatrix write into the same CollisionLayers. The
 * checks count on Fail and FailAt not returning, since the lines after them use the value as
 * already valid.
 */
#include "engine/physics/PhysicsConfigReader.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/content/RecordReader.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

using nlohmann::json;

// Gravity beyond a hundred g is a typing mistake, not a setting (m/s²).
constexpr float kMaxGravity = 1000.0f;

void ReadLayers(const RecordReader& root, CollisionLayers& layers) {
    const json& names = root.Field("layers");
    if (!names.is_object()) root.Fail("layers", "expected an object of layer number to name");
    for (const auto& [key, value] : names.items()) {
        const std::string field = RecordReader::Join("layers", key);
        int index = -1;
        // At most two characters, all digits, so stoi can neither throw nor overflow. A key such
        // as "-1" or "x" leaves index at -1 and "40" parses to 40; the range check below turns
        // both away.
        bool digits =
            !key.empty() && key.size() <= 2 && key.find_first_not_of("0123456789") == std::string::npos;
        if (digits) index = std::stoi(key);
        if (index < 0 || index >= kLayerCount)
            RecordReader::FailAt(field, "the key must be a layer number from 0 to 31");
        if (!value.is_string() || value.get<std::string>().empty())
            RecordReader::FailAt(field, "expected a non-empty name");
        const std::string name = value.get<std::string>();
        // Looked up before SetName, so an entry cannot clash with itself.
        int clash = layers.IndexOf(name);
        if (clash >= 0)
            RecordReader::FailAt(field, "name \"" + name + "\" is already layer " + std::to_string(clash));
        layers.SetName(index, name);
    }
}

void ReadMatrix(const RecordReader& root, CollisionLayers& layers) {
    const json& rows = root.Field("matrix");
    if (!rows.is_array() || rows.size() != kLayerCount)
        root.Fail("matrix", "expected a list of 32 rows, one per layer");
    // All rows are gathered before any pair is applied, because the symmetry check on row i also
    // needs the rows after it.
    std::array<std::string, kLayerCount> bits;
    for (int i = 0; i < kLayerCount; ++i) {
        const std::string field = RecordReader::Index("matrix", static_cast<size_t>(i));
        const json& row = rows[static_cast<size_t>(i)];
        if (!row.is_string()) RecordReader::FailAt(field, "expected a string of 32 '0' or '1'");
        std::string clean;
        for (char c : row.get<std::string>()) {
            if (c == ' ') continue;
            if (c != '0' && c != '1')
                RecordReader::FailAt(field, std::string("unexpected character '") + c + "'");
            clean += c;
        }
        // Counted after the spaces are dropped, so digits may be grouped freely. It also keeps the
        // column indexing below in bounds.
        if (clean.size() != kLayerCount)
            RecordReader::FailAt(field, "expected 32 digits, found " + std::to_string(clean.size()));
        bits[static_cast<size_t>(i)] = std::move(clean);
    }
    for (int i = 0; i < kLayerCount; ++i) {
        for (int j = 0; j < kLayerCount; ++j) {
            char ij = bits[static_cast<size_t>(i)][static_cast<size_t>(j)];
            char ji = bits[static_cast<size_t>(j)][static_cast<size_t>(i)];
            // If row 0 has '1' in column 8 but row 8 has '0' in column 0, this stops at i = 0, j =
            // 8 and reports matrix[0][8]. Pairs that agree are set twice, once from each side,
            // with the same value.
            if (ij != ji) {
                RecordReader::FailAt("matrix[" + std::to_string(i) + "][" + std::to_string(j) + "]",
                                     std::string("is ") + ij + " but matrix[" + std::to_string(j) + "][" +
                                         std::to_string(i) + "] is " + ji + "; the matrix must be symmetric");
            }
            layers.SetCollides(i, j, ij == '1');
        }
    }
}

PhysicsSettings ReadSettings(const RecordReader& r) {
    r.OnlyKnown({"comment", "gravity", "velocityIterations", "positionIterations", "timeOfImpact", "layers",
                 "matrix"});
    r.Comment("comment");
    PhysicsSettings s;
    // Without the field, the default gravity stays.
    if (const json* g = r.Find("gravity")) {
        if (!g->is_array() || g->size() != 2) r.Fail("gravity", "expected [x, y] in m/s²");
        s.gravity = r.Vec2("gravity", kMaxGravity);
    }
    // The struct's own value is passed as the fallback, so the defaults live only in
    // PhysicsSettings.
    s.velocityIterations = r.IntOr("velocityIterations", s.velocityIterations, 1, 100);
    s.positionIterations = r.IntOr("positionIterations", s.positionIterations, 1, 100);
    s.timeOfImpact = r.BoolOr("timeOfImpact", s.timeOfImpact);
    ReadLayers(r, s.layers);
    ReadMatrix(r, s.layers);
    return s;
}

}  // namespace

PhysicsConfigReader::Result PhysicsConfigReader::Parse(std::string_view text, const std::string& sourceName) {
    Result result;
    // On failure settings keeps its defaults and ParseText has the error string to fill, which is
    // what ok() looks at.
    if (auto settings = RecordReader::ParseText(text, sourceName, result.error, ReadSettings)) {
        result.settings = *settings;
    }
    return result;
}

PhysicsConfigReader::Result PhysicsConfigReader::ReadFile(const std::string& path) {
    // Parse errors carry just the file name; only the failure to open adds the full path.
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
    // One bad field discards the whole file: valid gravity or layer names beside it are not kept.
    if (!r.ok()) {
        Log::Error("{}; using the default physics settings (every layer pair collides)", r.error);
        return PhysicsSettings{};
    }
    return r.settings;
}

}  // namespace engine
