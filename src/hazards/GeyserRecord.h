#pragma once
// GeyserRecord: the settings of one placed geyser (level-file kind "geyser", placed at its vent's foot on
// the ground): the push it gives a zombie in its column, and how high the column reaches.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace game {

// GeyserRecord: one geyser's settings.
struct GeyserRecord {
    static constexpr const char* kKind = "geyser";

    // Newtons on the ragdoll's root, straight up. The root of a small zombie at the base weight is 2 kg,
    // so 3000 flings it about 12 m up.
    float force = 10000.0f;
    float columnHeight = 5.0f;  // metres above the vent's mouth that throw a zombie

    // Reads "force", "columnHeight".
    static std::optional<GeyserRecord> Read(const nlohmann::json& settings, std::string& error);
};

}  // namespace game
