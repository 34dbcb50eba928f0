/*
 * Turns a level object's settings into a ZombieRecord and maps each zombie kind to its fixed
 * names. Read starts from a record holding the defaults and overwrites it field by field, so an
 * absent field keeps its default. The three name lookups are independent of Read and return string
 * literals, which callers must not free.
 */
#include "hazards/ZombieRecord.h"

#include <limits>

#include "engine/content/RecordReader.h"

namespace game {

namespace {
// Far above any zombie's pace (the car's top speed is 55 units/s): a bound against typing mistakes.
constexpr float kMaxSpeed = 1000.0f;
}  // namespace

// The default branch serves Small and would also catch a kind added later without a case of its
// own.
const char* ZombieRecord::Figure(Zombie::ZombieType kind) {
    switch (kind) {
        case Zombie::ZombieType::Big:
            return "big_zombie";
        case Zombie::ZombieType::Large:
            return "running_zombie";
        case Zombie::ZombieType::Boss:
            return "boss_zombie";
        default:
            return "small_zombie";
    }
}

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

// Not interchangeable with Figure: Large is "runningZombie" here and "running_zombie" there.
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
    r.kind = kind;
    // Null settings are valid: the record comes back with its defaults and the given kind, and
    // `error` is left untouched.
    if (settings.is_null()) return r;
    if (!settings.is_object()) {
        error = "settings: must be an object";
        return std::nullopt;
    }
    return engine::RecordReader::ParsePart(settings, error, [&r](const engine::RecordReader& s) {
        s.OnlyKnown({"animation", "walkSpeed", "runSpeed", "randomSkin", "randomAnimation", "skin"});
        // An absent animation stays empty; Read does not put the kind's usual one in its place, so
        // the user of the record has to ask DefaultAnimation.
        r.animation = s.TextOr("animation", r.animation);
        r.walkSpeed = s.FloatOr("walkSpeed", r.walkSpeed, 0.0f, kMaxSpeed);
        r.runSpeed = s.FloatOr("runSpeed", r.runSpeed, 0.0f, kMaxSpeed);
        r.randomSkin = s.BoolOr("randomSkin", r.randomSkin);
        r.randomAnimation = s.BoolOr("randomAnimation", r.randomAnimation);
        // Any whole number: the content checker holds a fixed skin against the figure's skins.
        r.skin = s.IntOr("skin", r.skin, std::numeric_limits<int>::lowest(), std::numeric_limits<int>::max());
        return r;
    });
}

}  // namespace game
