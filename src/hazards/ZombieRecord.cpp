/*
 * Maps each zombie kind to its figure, animation and level-file names, and reads one zombie's JSON
 * settings into a ZombieRecord. Read is strict: the first unknown key, wrong type or negative
 * speed yields no record and an error text. The animation stays empty when the file gives none,
 * and DefaultAnimation supplies the name to use then.
 */
#include "hazards/ZombieRecord.h"

#include <fmt/format.h>

namespace game {

const char* ZombieRecord::Figure(Zombie::ZombieType kind) {
    switch (kind) {
        case Zombie::ZombieType::Big:
            return "big_zombie";
        case Zombie::ZombieType::Large:
            return "running_zombie";
        case Zombie::ZombieType::Boss:
            return "boss_zombie";
        // Small and any value outside the enumeration end here.
        default:
            return "small_zombie";
    }
}

// These names are compared case-sensitively when a zombie starts: "run" matches
// RunningZombie::Start, whereas SmallZombie::Start expects "Run" for running and "walk" for
// walking.
const char* ZombieRecord::DefaultAnimation(Zombie::ZombieType kind) {
    switch (kind) {
        case Zombie::ZombieType::Big:
            return "walk";
        case Zombie::ZombieType::Large:
            return "run";
        case Zombie::ZombieType::Boss:
            return "idle";
        default:
            return "walk";
    }
}

const char* ZombieRecord::ObjectKind(Zombie::ZombieType kind) {
    switch (kind) {
        case Zombie::ZombieType::Big:
            return "bigZombie";
        case Zombie::ZombieType::Large:
            return "runningZombie";
        case Zombie::ZombieType::Boss:
            return "bossZombie";
        default:
            return "smallZombie";
    }
}

std::optional<ZombieRecord> ZombieRecord::Read(Zombie::ZombieType kind, const nlohmann::json& settings,
                                               std::string& error) {
    ZombieRecord r;
    // Set before the null test, so a zombie without settings still carries its kind along with the
    // defaults.
    r.kind = kind;
    if (settings.is_null()) return r;
    if (!settings.is_object()) {
        error = "settings: must be an object";
        return std::nullopt;
    }
    for (const auto& [key, value] : settings.items()) {
        if (key == "animation" && value.is_string()) {
            // Any string passes; a name without a movement shows up only as a warning when the
            // zombie starts.
            r.animation = value.get<std::string>();
        } else if ((key == "walkSpeed" || key == "runSpeed") && value.is_number()) {
            const float speed = value.get<float>();
            // Zero is allowed. Speeds are magnitudes, since MoveRoutine negates them to go left:
            // 1.5 becomes a target of -1.5.
            if (speed < 0.0f) {
                error = fmt::format("{}: must not be negative", key);
                return std::nullopt;
            }
            (key == "walkSpeed" ? r.walkSpeed : r.runSpeed) = speed;
        } else if (key == "randomSkin" && value.is_boolean()) {
            r.randomSkin = value.get<bool>();
        } else if (key == "randomAnimation" && value.is_boolean()) {
            r.randomAnimation = value.get<bool>();
        } else if (key == "skin" && value.is_number_integer()) {
            r.skin = value.get<int>();
        } else {
            error = fmt::format("{}: unknown setting or wrong type", key);
            return std::nullopt;
        }
    }
    return r;
}

}  // namespace game
