/*
 * Turns a level object's JSON settings into a SpawnerRecord, strictly: Read walks the keys and
 * hands each placeholder entry to ReadPlaceholder. The first bad key, type or value ends the
 * reading with an error text and no record, so a caller never gets a half-filled one. Keys that
 * are absent keep the defaults of the struct.
 */
#include "hazards/SpawnerRecord.h"

#include <fmt/format.h>

namespace game {

namespace {

// Fills p key by key and may leave it partly changed on failure; Read drops it then. The index
// only serves the error text.
bool ReadPlaceholder(const nlohmann::json& j, size_t index, SpawnerRecord::Placeholder& p,
                     std::string& error) {
    const std::string at = fmt::format("placeholders[{}]", index);
    if (!j.is_object()) {
        error = at + ": must be an object";
        return false;
    }
    for (const auto& [key, value] : j.items()) {
        if (key == "obstacle" && value.is_string()) {
            const std::string what = value.get<std::string>();
            if (what == "crate") {
                p.obstacle = GameDataManager::Obstacle::Crate;
            } else if (what == "plank") {
                p.obstacle = GameDataManager::Obstacle::WoodPlank;
            } else if (what == "barrel") {
                p.obstacle = GameDataManager::Obstacle::Barrel;
            } else {
                error = fmt::format("{}.obstacle: \"{}\" is none of crate, plank, barrel", at, what);
                return false;
            }
        } else if (key == "x" && value.is_number()) {
            p.x = value.get<float>();
        } else if (key == "plank" && value.is_number_integer() && value.get<int>() >= 1) {
            p.plank = value.get<int>();
        } else if (key == "barrel" && value.is_number_integer() && value.get<int>() >= 0) {
            p.barrel = value.get<int>();
        } else {
            error = fmt::format("{}.{}: unknown, wrong type or out of range", at, key);
            return false;
        }
    }
    return true;
}

}  // namespace

std::optional<SpawnerRecord> SpawnerRecord::Read(const nlohmann::json& settings, std::string& error) {
    SpawnerRecord r;
    // Absent settings are valid and mean all defaults, with no placeholders.
    if (settings.is_null()) return r;
    if (!settings.is_object()) {
        error = "settings: must be an object";
        return std::nullopt;
    }
    for (const auto& [key, value] : settings.items()) {
        if (key == "placeholders" && value.is_array()) {
            for (size_t i = 0; i < value.size(); ++i) {
                Placeholder p;
                if (!ReadPlaceholder(value[i], i, p, error)) return std::nullopt;
                r.placeholders.push_back(p);
            }
        } else if (key == "triggerBefore" && value.is_number()) {
            r.triggerBefore = value.get<float>();
        } else if (key == "triggerSize" && value.is_array() && value.size() == 2 && value[0].is_number() &&
                   value[1].is_number() && value[0].get<float>() > 0.0f && value[1].get<float>() > 0.0f) {
            r.triggerSize = {value[0].get<float>(), value[1].get<float>()};
        } else if (key == "generateByLevel" && value.is_boolean()) {
            r.generateByLevel = value.get<bool>();
        } else if (key == "createIdxs" && value.is_array()) {
            for (const auto& idx : value) {
                if (!idx.is_number_integer() || idx.get<int>() < 0) {
                    error = "createIdxs: must hold crate kinds (integers from 0)";
                    return std::nullopt;
                }
                // File order and duplicates are kept.
                r.createIdxs.push_back(idx.get<int>());
            }
        } else {
            error = fmt::format("{}: unknown setting or wrong type", key);
            return std::nullopt;
        }
    }
    return r;
}

}  // namespace game
