#pragma once
// HazardPrefabs: builds the hazards' object trees from their records: one zombie of each ground kind
// (figure, ragdoll, sleeping body, capsule on the zombies' layer, skin, start animation, speeds), the four
// crate kinds and three plank sizes with their pieces, and spawner groups with their placeholders; the
// airborne zombies, barrels, beams and geysers have prefab classes of their own beside it. Register hands
// the obstacle, barrel and beam-piece templates to the level's pools and the builder of every level-file
// kind of the hazards (HazardKinds) to the level builder.
//
// Drawing order: every hazard draws behind the car (its lowest order is 97), so what the car drives
// through or past never shows over it: the gantries behind the ground, the geysers on it, then
// obstacles, beams, barrels, balloons, zombies and the blasts, each kind at its own fixed order.
#include <string>

#include "engine/core/Math.h"
#include "engine/core/SceneManager.h"
#include "hazards/ObstacleRecord.h"
#include "hazards/SpawnerRecord.h"
#include "hazards/ZombieRecord.h"

namespace engine {
class Body;
class CapsuleCollider;
class Ragdoll;
class SkeletonAnimation;
class SkeletonRenderer;
class SpriteRenderer;
}  // namespace engine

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
    static constexpr int kGeyserLayer = 25;
    // The pieces of broken crates, planks and beams lie with the ragdolls' bones: they land on the ground
    // and tumble over obstacles, but the car drives through them. A break puts its pieces where the whole
    // thing was, against the car that broke it; meeting the car, they were pushed out of it and threw it.
    static constexpr int kDebrisLayer = 18;
    // Debris, the pieces of broken obstacles and of thrown zombies: each hits what its layer meets, but
    // not other debris (a corpse tumbles over a whole crate, not through a cloud of splinters).
    static constexpr int kDebrisGroup = 1;
    // Sorting orders (the terrain draws at 0, the scenery below it, the car from 97 up).
    static constexpr int kGantryOrder = -5;
    static constexpr int kGeyserOrder = 5;
    static constexpr int kObstacleOrder = 20;  // crates, planks and barrels; their pieces one above
    static constexpr int kBeamOrder = 23;      // beams and their pieces; shards one above
    static constexpr int kBalloonOrder = 28;
    static constexpr int kZombieOrder = 30;
    static constexpr int kBlastOrder = 40;  // a blast's systems from here up
    static constexpr int kCarOrder = 97;    // the lowest of the car's: nothing of the hazards reaches it
    static constexpr const char* kBreakSound = "crate_break";
    static constexpr const char* kSpawnerKind = "obstacleSpawner";

    // A ground zombie with its feet at `feet`; asleep (body not simulated, so it neither moves nor touches
    // anything) until first seen.
    static engine::SceneObject& BuildZombie(engine::Scene& scene, const ZombieRecord& record,
                                            engine::Vec2 feet, engine::Transform* parent = nullptr);
    // What every zombie is made of, on its object: the figure (asleep) in the given skin, its drawer at the
    // zombies' order, the light ragdoll (off), the sleeping body without friction and the capsule (metres,
    // in the object's space). The kind comes after them on the object and is wired to them.
    struct ZombieParts {
        engine::SkeletonAnimation& figure;
        engine::Ragdoll& ragdoll;
        engine::Body& body;
        engine::CapsuleCollider& capsule;
        void Wire(Zombie& zombie, bool randomSkin) const;
    };
    static ZombieParts AddZombieParts(engine::SceneObject& object, const std::string& figure,
                                      const std::string& animation, int skin, engine::Vec2 capsuleSize,
                                      engine::Vec2 capsuleOffset);
    // The drawer of the figure on `object` (made when the figure has not made it yet), at `order`.
    static engine::SkeletonRenderer& FigureDrawer(engine::SceneObject& object, int order);
    // A sprite drawer on `object` at `order` (no picture when art is empty).
    static engine::SpriteRenderer& Picture(engine::SceneObject& object, const std::string& art, int order);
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
