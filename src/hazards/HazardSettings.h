#pragma once
// HazardSettings: reads the "settings" object of a placed hazard in a level file through RecordReader,
// so every kind reports a wrong field the same way ("FIELD: problem"). Absent settings read as empty.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>

#include "engine/content/RecordReader.h"

namespace game {

// HazardSettings: the one reader of placed hazards' settings.
class HazardSettings {
public:
    // `read` gets a reader of the settings and returns the record; a failure gives nothing and sets error.
    template <typename Reader>
    static auto Read(const nlohmann::json& settings, std::string& error, Reader read)
        -> std::optional<decltype(read(std::declval<const engine::RecordReader&>()))> {
        static const nlohmann::json empty = nlohmann::json::object();
        try {
            return read(engine::RecordReader(settings.is_null() ? empty : settings));
        } catch (const engine::RecordReader::Error& e) {
            error = e.field == "(record)" ? "settings: must be an object" : e.field + ": " + e.problem;
            return std::nullopt;
        }
    }
};

}  // namespace game
