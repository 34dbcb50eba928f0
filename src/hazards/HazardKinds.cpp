/*
 * Keeps one table of placeable object kinds, where each row ties a name to a settings check and a
 * scene builder made from the same reader, so both accept the same settings. Make turns a typed
 * reader and a typed build function into such a row, and Kinds fills the table on first use. The
 * name list, the check and the registration all walk that table. An object's settings go from JSON
 * through the reader into a record, and from there to a prefab function.
 */
#include "hazards/HazardKinds.h"

#include <functional>
#include <optional>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "hazards/AirbornePrefabs.h"
#include "hazards/BarrelPrefabs.h"
#include "hazards/BeamPrefabs.h"
#include "hazards/GeyserPrefab.h"
#include "hazards/HazardPrefabs.h"
#include "run/LevelData.h"
#include "run/LevelPrefabs.h"
#include "run/TerrainProfile.h"

namespace game {

namespace {

// The record type stays hidden inside the two functions, which lets kinds with different records
// share one vector.
struct Kind {
    std::string name;
    std::function<bool(const nlohmann::json&, std::string&)> check;
    LevelPrefabs::ObjectBuilder build;
};

// One kind from the reader of its settings and what builds it from the record that reader gives.
template <typename Read, typename Build>
Kind Make(std::string name, Read read, Build build) {
    Kind k;
    k.name = name;
    // The record is read and thrown away; what counts is whether there was one, and the reader's
    // message in error.
    k.check = [read](const nlohmann::json& settings, std::string& error) {
        return read(settings, error).has_value();
    };
    // Name, reader and build function are captured by value, because Make's parameters are gone
    // when a level is built.
    k.build = [name, read, build](engine::Scene& scene, const LevelFile::Object& entry,
                                  const LevelBuildContext& context) {
        std::string error;
        // Settings are read afresh for each placed object, so building does not rely on Check
        // having run.
        auto record = read(entry.settings, error);
        if (!record) {
            engine::Log::Error("{}: {} at x {}: {}", LevelFile::FileFor(context.level.name), name,
                               entry.position.x, error);
            return;
        }
        build(scene, *record, entry, context);
    };
    return k;
}

const std::vector<Kind>& Kinds() {
    static const std::vector<Kind> kinds = [] {
        std::vector<Kind> k;
        // The ground zombies share one reader that must be told the type. Each pass copies its
        // type into the row, which outlives the loop variable.
        for (Zombie::ZombieType type : {Zombie::ZombieType::Small, Zombie::ZombieType::Big,
                                        Zombie::ZombieType::Large, Zombie::ZombieType::Boss}) {
            k.push_back(Make(
                ZombieRecord::ObjectKind(type),
                [type](const nlohmann::json& s, std::string& e) { return ZombieRecord::Read(type, s, e); },
                [](engine::Scene& scene, const ZombieRecord& r, const LevelFile::Object& entry,
                   const LevelBuildContext&) {
                    // The object's origin is at the feet, so the entry's rotation tilts the zombie
                    // about them.
                    HazardPrefabs::BuildZombie(scene, r, entry.position)
                        .transform()
                        .SetRotation(entry.rotation);
                }));
        }
        k.push_back(Make(HazardPrefabs::kSpawnerKind, &SpawnerRecord::Read,
                         [](engine::Scene& scene, const SpawnerRecord& r, const LevelFile::Object& entry,
                            const LevelBuildContext& context) {
                             // Without level data the group is built with a null sprite pointer.
                             const LevelObstacleSprites* sprites =
                                 context.levelData ? &context.levelData->obstacleSprites : nullptr;
                             // Needed just while the placeholders are set down, so a local is
                             // enough. On level ground at height 2, a barrel placeholder of height
                             // 1 gets its centre at 2 + 0.5 + 0.02 = 2.52. If the profile is
                             // empty, a ray down finds the ground instead.
                             const TerrainProfile ground(context.level.GroundLine());
                             HazardPrefabs::BuildSpawnerGroup(scene, r, entry.position, sprites, &ground);
                         }));
        k.push_back(Make(
            FlyingZombieRecord::kKind, &FlyingZombieRecord::Read,
            [](engine::Scene& scene, const FlyingZombieRecord& r, const LevelFile::Object& entry,
               const LevelBuildContext&) { AirbornePrefabs::BuildFlyingZombie(scene, r, entry.position); }));
        k.push_back(Make(HangingZombieRecord::kKind, &HangingZombieRecord::Read,
                         [](engine::Scene& scene, const HangingZombieRecord& r,
                            const LevelFile::Object& entry, const LevelBuildContext& context) {
                             const TerrainProfile ground(context.level.GroundLine());
                             AirbornePrefabs::BuildHangingZombie(scene, r, entry.position, &ground);
                         }));
        k.push_back(Make(
            FlyingBarrelRecord::kKind, &FlyingBarrelRecord::Read,
            [](engine::Scene& scene, const FlyingBarrelRecord& r, const LevelFile::Object& entry,
               const LevelBuildContext&) { BarrelPrefabs::BuildFlyingBarrel(scene, r, entry.position); }));
        k.push_back(Make(BrokenBeamRecord::kKind, &BrokenBeamRecord::Read,
                         [](engine::Scene& scene, const BrokenBeamRecord& r, const LevelFile::Object& entry,
                            const LevelBuildContext& context) {
                             const TerrainProfile ground(context.level.GroundLine());
                             // The entry's rotation is set last, so it decides the root's final
                             // angle. Ground zombies use it as well; the other rows pass on the
                             // position alone.
                             BeamPrefabs::BuildBrokenBeam(scene, r, entry.position, &ground)
                                 .transform()
                                 .SetRotation(entry.rotation);
                         }));
        k.push_back(
            Make(GeyserRecord::kKind, &GeyserRecord::Read,
                 [](engine::Scene& scene, const GeyserRecord& r, const LevelFile::Object& entry,
                    const LevelBuildContext&) { GeyserPrefab::BuildGeyser(scene, r, entry.position); }));
        return k;
    }();
    return kinds;
}

}  // namespace

// Copied from the table once; the table does not change after it is built, so the two stay in
// step.
const std::vector<std::string>& HazardKinds::Names() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (const Kind& k : Kinds()) n.push_back(k.name);
        return n;
    }();
    return names;
}

bool HazardKinds::Check(const std::string& kind, const nlohmann::json& settings, std::string& error) {
    for (const Kind& k : Kinds()) {
        // The name must match exactly, including case, before the settings are looked at.
        if (k.name == kind) return k.check(settings, error);
    }
    error = "\"" + kind + "\" is no kind of object the game builds";
    return false;
}

// Must run before a level holding these objects is built, as the level builder finds builders by
// registered name.
void HazardKinds::Register() {
    for (const Kind& k : Kinds()) LevelPrefabs::RegisterObject(k.name, k.build);
}

}  // namespace game
