#pragma once
// HazardKinds: every kind of placed object a level file may hold, each with the one reader of its
// settings. Register gives the level builder a builder for each kind (a kind whose settings do not read
// is logged, naming file, kind and place, and left out); Check is what the content check asks, so a level
// file is refused for an unknown kind or a wrong setting before anyone plays it.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace game {

// HazardKinds: the level-file object kinds of the hazards.
class HazardKinds {
public:
    // In a fixed order: the ground zombies, the spawner groups, then the airborne zombies, flying barrels,
    // beams and geysers.
    static const std::vector<std::string>& Names();
    // True when `kind` is one of them and its settings read; otherwise false and error says why.
    static bool Check(const std::string& kind, const nlohmann::json& settings, std::string& error);
    // Hands a builder of every kind to the level builder (LevelPrefabs).
    static void Register();
};

}  // namespace game
