#pragma once
// ZombieRecord: the settings of one placed ground zombie, as a level file gives them: its kind, start
// animation, speeds and skin choice. Read from a level object's "settings"; every field has a default.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "hazards/Zombie.h"

namespace game {

// ZombieRecord: one ground zombie's kind and per-zombie settings.
struct ZombieRecord {
    Zombie::ZombieType kind = Zombie::ZombieType::Small;
    std::string animation;        // start animation; empty: the kind's usual one (DefaultAnimation)
    float walkSpeed = 1.0f;       // units/s
    float runSpeed = 1.0f;        // units/s
    bool randomSkin = true;       // take a skin from the level's list at start
    bool randomAnimation = true;  // small zombies only: run or walk, drawn at start
    int skin = 0;                 // the skin it has when randomSkin is off

    // The figure of each kind ("small_zombie", …) and its usual start animation.
    static const char* Figure(Zombie::ZombieType kind);
    static const char* DefaultAnimation(Zombie::ZombieType kind);
    // The level-file kind names: "smallZombie", "bigZombie", "runningZombie", "bossZombie".
    static const char* ObjectKind(Zombie::ZombieType kind);

    // Reads "animation", "walkSpeed", "runSpeed", "randomSkin", "randomAnimation", "skin"; unknown or
    // mistyped fields give nothing and set error to "FIELD: problem".
    static std::optional<ZombieRecord> Read(Zombie::ZombieType kind, const nlohmann::json& settings,
                                            std::string& error);
};

}  // namespace game
