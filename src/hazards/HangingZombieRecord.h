#pragma once
// HangingZombieRecord: the settings of one placed hanging zombie (level-file kind "hangingZombie",
// placed at its grip, under a gantry's crossbar): where its trigger stands before it, and its skin.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/core/Math.h"

namespace game {

// HangingZombieRecord: one hanging zombie's settings.
struct HangingZombieRecord {
    static constexpr const char* kKind = "hangingZombie";
    static constexpr const char* kFigure = "hanging_zombie";

    // The trigger's centre this far before the grip, metres: the zombie falls for about half a second
    // from its grip at twice the usual weight, so a car a few metres short of it when it lets go meets it.
    float triggerBefore = 6.0f;
    engine::Vec2 triggerSize{2.0f, 7.0f};  // metres; it stands on the ground
    bool gantry = true;                    // draws the gantry it hangs from
    bool randomSkin = true;
    int skin = 0;

    // Reads "triggerBefore", "triggerSize", "gantry", "randomSkin", "skin".
    static std::optional<HangingZombieRecord> Read(const nlohmann::json& settings, std::string& error);
};

}  // namespace game
