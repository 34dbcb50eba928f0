#pragma once
// FlyingZombieRecord: the settings of one placed flying zombie (level-file kind "flyingZombie", placed
// at the zombie's hands, where its balloon's string ends): how far and how slowly it bobs, and its skin.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace game {

// FlyingZombieRecord: one flying zombie's settings.
struct FlyingZombieRecord {
    static constexpr const char* kKind = "flyingZombie";
    static constexpr const char* kFigure = "flying_zombie";
    static constexpr const char* kBalloonFigure = "zombie_balloon";

    float bobHeight = 0.4f;   // metres from the starting height to the top of the bob (may be negative)
    float bobSeconds = 1.5f;  // one leg of the bob
    bool randomSkin = true;   // a small zombie's skin from the level's list
    int skin = 0;             // when randomSkin is off

    // Reads "bobHeight", "bobSeconds", "randomSkin", "skin"; a wrong field gives nothing and sets error.
    static std::optional<FlyingZombieRecord> Read(const nlohmann::json& settings, std::string& error);
};

}  // namespace game
