#pragma once
// SpawnerRecord: one spawner group as a level file gives it: the placeholders (what, and how far after
// the group's position, in metres), where its trigger stands, and how its crate kinds are drawn. Read
// from a level object's "settings"; every field has a default.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "state/GameDataManager.h"

namespace game {

// SpawnerRecord: a spawner group's placeholders and trigger.
struct SpawnerRecord {
    struct Placeholder {
        GameDataManager::Obstacle obstacle = GameDataManager::Obstacle::Crate;
        float x = 0.0f;  // metres after the group's position
        int plank = 1;   // plank size 1–3 (named into the placeholder)
        int barrel = 0;  // barrel type
    };

    std::vector<Placeholder> placeholders;
    // The trigger's centre this far before the group's position, metres: the car's view reaches about
    // 15 m ahead of it, so the obstacles appear out of sight.
    float triggerBefore = 20.0f;
    engine::Vec2 triggerSize{2.0f, 40.0f};  // metres
    bool generateByLevel = true;
    std::vector<int> createIdxs;

    // Reads "placeholders" ([{"obstacle": "crate" | "plank" | "barrel", "x", "plank", "barrel"}]),
    // "triggerBefore", "triggerSize", "generateByLevel", "createIdxs". A wrong field gives nothing and
    // sets error to "FIELD: problem".
    static std::optional<SpawnerRecord> Read(const nlohmann::json& settings, std::string& error);
};

}  // namespace game
