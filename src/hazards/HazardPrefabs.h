#pragma once
// HazardPrefabs: builds the hazards' object trees from their records: one zombie of each ground kind
// (figure, ragdoll, sleeping body, capsule on the zombies' layer, skin, start animation, speeds), the four
// crate kinds and three plank sizes with their pieces, and spawner groups with their placeholders.
// Register hands the obstacle templates to the level's pools and the builders of the level-file kinds
// "smallZombie", "bigZombie", "runningZombie", "bossZombie" and "obstacleSpawner" to the level builder.
#include "engine/core/Math.h"
#include "engine/core/SceneManager.h"
#include "hazards/ObstacleRecord.h"
#include "hazards/SpawnerRecord.h"
#include "hazards/ZombieRecord.h"

namespace game {

class LevelObstacleSprites;
class Obstacle;
class ObstacleSpawner;
class TerrainProfile;
class Zombie;

// HazardPrefabs: prefab functions of zombies, obstacles and spawner groups.
class HazardPrefabs {
public:
    static constexpr int kZombieLayer = 17;
    static constexpr int kObstacleLayer = 11;
    // Debris, the pieces of broken obstacles and of thrown zombies: each hits what its layer meets, but
    // not other debris (a corpse tumbles over a whole crate, not through a cloud of splinters).
    static constexpr int kDebrisGroup = 1;
    // Drawing order: zombies in front of obstacles, both behind the car (100) and before the scenery.
    static constexpr int kZombieOrder = 30;
    static constexpr int kObstacleOrder = 20;
    static constexpr const char* kBreakSound = "crate_break";
    static constexpr const char* kSpawnerKind = "obstacleSpawner";

    // A ground zombie with its feet at `feet`; asleep (body not simulated, so it neither moves nor touches
    // anything) until first seen.
    static engine::SceneObject& BuildZombie(engine::Scene& scene, const ZombieRecord& record,
                                            engine::Vec2 feet, engine::Transform* parent = nullptr);
    // A whole crate or plank, active, centred on its object; the pieces are inactive children.
    static engine::SceneObject& BuildObstacle(engine::Scene& scene, const ObstacleRecord& record,
                                              engine::Transform* parent = nullptr);
    static engine::Prefab CratePrefab(int kind);
    static engine::Prefab WoodPlankPrefab(int size);

    // A spawner group at `position` (on the ground): the placeholders, set on the ground below their x
    // (the level's ground line when given, else what a ray down meets), and the spawner with its trigger.
    // Returns the group's root.
    static engine::SceneObject& BuildSpawnerGroup(engine::Scene& scene, const SpawnerRecord& record,
                                                  engine::Vec2 position, const LevelObstacleSprites* sprites,
                                                  const TerrainProfile* ground = nullptr);

    // The obstacle templates for the level's pools and the level-file kinds for the level builder.
    static void Register();
};

}  // namespace game
