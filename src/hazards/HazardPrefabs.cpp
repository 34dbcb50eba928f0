#include "hazards/HazardPrefabs.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/anim/Ragdoll.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonRenderer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "hazards/BigZombie.h"
#include "hazards/BossZombie.h"
#include "hazards/Obstacle.h"
#include "hazards/ObstacleId.h"
#include "hazards/ObstaclePart.h"
#include "hazards/ObstacleSpawner.h"
#include "hazards/RunningZombie.h"
#include "hazards/SmallZombie.h"
#include "run/LevelData.h"
#include "run/LevelFile.h"
#include "run/LevelObstacleSprites.h"
#include "run/LevelPrefabs.h"
#include "run/TerrainProfile.h"

namespace game {

namespace {

using engine::Vec2;

// The living zombie's capsule (metres, feet at the origin): a little narrower than the figure so that
// the car's nose, not the air in front of it, makes the touch.
struct ZombieShape {
    Vec2 size;
};
ZombieShape ShapeOf(Zombie::ZombieType kind) {
    switch (kind) {
        case Zombie::ZombieType::Big:
            return {{0.8f, 1.95f}};
        case Zombie::ZombieType::Large:
            return {{0.75f, 1.9f}};
        case Zombie::ZombieType::Boss:
            return {{1.2f, 2.7f}};
        default:
            return {{0.6f, 1.8f}};
    }
}

constexpr float kZombieFriction = 0.0f;

// The obstacle's collider leaves out the picture's outline; a piece's is smaller still, since neighbouring
// pieces' pictures overlap at their broken edges.
constexpr float kObstacleShapeShare = 0.94f;
constexpr float kPieceShapeShare = 0.7f;
// Ground layers the placeholders are set on: ground, obstacles' dust-free ground, ground without dust,
// terrain.
constexpr uint32_t kGroundMask = (1u << 9) | (1u << 11) | (1u << 20) | (1u << 22);
// Placeholders are looked for from this far above the group's height, over twice that distance.
constexpr float kGroundSearch = 15.0f;
// Placeholders stand this far above the ground (metres), so the obstacle settles instead of starting in it.
constexpr float kSettleGap = 0.02f;

Zombie& AddKind(engine::SceneObject& o, const ZombieRecord& r) {
    switch (r.kind) {
        case Zombie::ZombieType::Big: {
            auto& z = o.AddComponent<BigZombie>();
            z.walkSpeed = r.walkSpeed;
            z.runSpeed = r.runSpeed;
            return z;
        }
        case Zombie::ZombieType::Large: {
            auto& z = o.AddComponent<RunningZombie>();
            z.runSpeed = r.runSpeed;
            return z;
        }
        case Zombie::ZombieType::Boss:
            return o.AddComponent<BossZombie>();
        default: {
            auto& z = o.AddComponent<SmallZombie>();
            z.walkSpeed = r.walkSpeed;
            z.runSpeed = r.runSpeed;
            z.setRandomAnimation = r.randomAnimation;
            return z;
        }
    }
}

const char* ZombieName(Zombie::ZombieType kind) {
    switch (kind) {
        case Zombie::ZombieType::Big:
            return "BigZombie";
        case Zombie::ZombieType::Large:
            return "RunningZombie";
        case Zombie::ZombieType::Boss:
            return "BossZombie";
        default:
            return "SmallZombie";
    }
}

engine::SpriteRenderer& Picture(engine::SceneObject& o, const std::string& art, int order) {
    auto& r = o.AddComponent<engine::SpriteRenderer>();
    if (!art.empty()) r.sprite = engine::SpriteLibrary::Current().Get(art);
    r.sortingOrder = order;
    return r;
}

// Where a placeholder of height `height` stands on the ground below (x, y + search): its centre and tilt.
// The level's ground line answers when there is one (a level being built has no shapes in its world
// yet); otherwise a ray down does.
bool OnGround(engine::Scene& scene, const TerrainProfile* ground, float x, float y, float height,
              Vec2& centre, float& degrees) {
    Vec2 point, n;
    if (ground && !ground->Empty()) {
        point = {x, ground->HeightAt(x)};
        n = Vec2{-ground->SlopeAt(x), 1.0f}.Normalized();
    } else {
        engine::PhysicsWorld* world = scene.GetSystem<engine::PhysicsWorld>();
        if (!world) return false;
        auto hit = world->Raycast({x, y + kGroundSearch}, {0.0f, -1.0f}, 2.0f * kGroundSearch, kGroundMask);
        if (!hit) return false;
        point = hit->point;
        n = hit->normal;
    }
    centre = point + n * (height * 0.5f + kSettleGap);
    degrees = std::atan2(-n.x, n.y) * engine::kRad2Deg;
    return true;
}

void RegisterZombie(Zombie::ZombieType kind) {
    LevelPrefabs::RegisterObject(
        ZombieRecord::ObjectKind(kind),
        [kind](engine::Scene& scene, const LevelFile::Object& entry, const LevelBuildContext& context) {
            std::string error;
            std::optional<ZombieRecord> record = ZombieRecord::Read(kind, entry.settings, error);
            if (!record) {
                engine::Log::Error("{}: {} at x {}: {}", LevelFile::FileFor(context.level.name), entry.kind,
                                   entry.position.x, error);
                return;
            }
            engine::SceneObject& z = HazardPrefabs::BuildZombie(scene, *record, entry.position);
            z.transform().SetRotation(entry.rotation);
        });
}

}  // namespace

engine::SceneObject& HazardPrefabs::BuildZombie(engine::Scene& scene, const ZombieRecord& r, Vec2 feet,
                                                engine::Transform* parent) {
    engine::SceneObject& o = scene.CreateObject(ZombieName(r.kind), parent);
    o.layer = kZombieLayer;
    o.transform().SetPosition({feet, 0.0f});
    const std::string animation = r.animation.empty() ? ZombieRecord::DefaultAnimation(r.kind) : r.animation;
    auto& figure = o.AddComponent<engine::SkeletonAnimation>(ZombieRecord::Figure(r.kind), animation);
    if (!figure.SetSkin(r.skin)) figure.SetSkin(0);
    figure.skeleton().SetSlotsToSetupPose();
    // Asleep until first seen: a zombie out of view neither moves nor animates (a busy section has well
    // over a hundred of them waiting). Its drawer still shows the start pose and wakes it when seen.
    figure.SetEnabled(false);
    // The figure puts its drawer beside itself when it wakes; a scene still being built wakes nothing yet.
    auto* drawer = o.GetComponent<engine::SkeletonRenderer>();
    if (!drawer) drawer = &o.AddComponent<engine::SkeletonRenderer>();
    drawer->sortingOrder = kZombieOrder;
    auto& ragdoll = o.AddComponent<engine::Ragdoll>();
    // A crowd is thrown a dozen at a time: forearms and shins ride stiffly on their limbs, which keeps a
    // hit's physics spike small, and in a second's tumble the bent elbows and knees read the same.
    ragdoll.detail = engine::Ragdoll::Detail::Light;
    ragdoll.collisionGroup = kDebrisGroup;
    ragdoll.SetEnabled(false);
    auto& body = o.AddComponent<engine::Body>();
    body.SetSimulated(false);
    // A moving zombie's velocity is set every frame; what friction its feet have would only tip it over
    // (it pushes on the ground below the centre of mass). Standing ones get their grip at start.
    body.SetFriction(kZombieFriction);
    // The boss never moves, and its centre of mass stays high: it stands upright like a statue.
    if (r.kind == Zombie::ZombieType::Boss) body.SetFixedRotation(true);
    auto& capsule = o.AddComponent<engine::CapsuleCollider>();
    const ZombieShape shape = ShapeOf(r.kind);
    capsule.SetSize(shape.size);
    capsule.SetOffset({0.0f, shape.size.y * 0.5f});

    Zombie& zombie = AddKind(o, r);
    zombie.skeletonFigure = figure;
    zombie.ragdoll = ragdoll;
    zombie.body = body;
    zombie.colliders.emplace_back(capsule);
    zombie.setRandomSkin = r.randomSkin;
    return o;
}

engine::SceneObject& HazardPrefabs::BuildObstacle(engine::Scene& scene, const ObstacleRecord& r,
                                                  engine::Transform* parent) {
    engine::SceneObject& o = scene.CreateObject(r.name, parent);
    o.layer = kObstacleLayer;
    auto& picture = Picture(o, r.art, kObstacleOrder);
    auto& body = o.AddComponent<engine::Body>();
    auto& box = o.AddComponent<engine::BoxCollider>();
    box.SetSize(r.size * kObstacleShapeShare);
    auto& audio = o.AddComponent<engine::AudioSource>();
    audio.SetClip(kBreakSound);
    auto& obstacle = o.AddComponent<Obstacle>();
    obstacle.id = r.id;
    obstacle.spriteRenderer = picture;
    obstacle.rb2D = body;
    obstacle.boxColl2D = box;
    obstacle.audioSource = audio;
    for (size_t i = 0; i < r.pieces.size(); ++i) {
        const ObstacleRecord::Piece& p = r.pieces[i];
        engine::SceneObject& piece =
            scene.CreateObject(fmt::format("{}Piece{}", r.name, i + 1), &o.transform());
        piece.layer = kObstacleLayer;
        piece.transform().SetLocalPosition({p.offset, 0.0f});
        auto& piecePicture = Picture(piece, p.art, kObstacleOrder + 1);
        auto& pieceBody = piece.AddComponent<engine::Body>();
        auto& pieceBox = piece.AddComponent<engine::BoxCollider>();
        const Vec2 size = piecePicture.sprite ? piecePicture.sprite->size : r.size * 0.5f;
        pieceBox.SetSize(size * kPieceShapeShare);
        pieceBox.SetCollisionGroup(kDebrisGroup);
        auto& part = piece.AddComponent<ObstaclePart>();
        part.obstacle = obstacle;
        part.spriteRenderer = piecePicture;
        part.rb2D = pieceBody;
        obstacle.obstacleParts.emplace_back(part);
        piece.SetActive(false);
    }
    return o;
}

engine::Prefab HazardPrefabs::CratePrefab(int kind) {
    return [kind](engine::Scene& scene, engine::Transform* parent) -> engine::SceneObject& {
        return BuildObstacle(scene, ObstacleRecord::Crate(kind), parent);
    };
}

engine::Prefab HazardPrefabs::WoodPlankPrefab(int size) {
    return [size](engine::Scene& scene, engine::Transform* parent) -> engine::SceneObject& {
        return BuildObstacle(scene, ObstacleRecord::WoodPlank(size), parent);
    };
}

engine::SceneObject& HazardPrefabs::BuildSpawnerGroup(engine::Scene& scene, const SpawnerRecord& r,
                                                      Vec2 position, const LevelObstacleSprites* sprites,
                                                      const TerrainProfile* ground) {
    engine::SceneObject& group = scene.CreateObject("ObstacleGroup");
    group.transform().SetPosition({position, 0.0f});
    for (size_t i = 0; i < r.placeholders.size(); ++i) {
        const SpawnerRecord::Placeholder& p = r.placeholders[i];
        std::string name;
        float height = 1.0f;
        std::string art;
        switch (p.obstacle) {
            case GameDataManager::Obstacle::WoodPlank:
                // The plank's size is read back from the digits of this name.
                name = fmt::format("WoodPlank{}", p.plank);
                height = ObstacleRecord::WoodPlank(p.plank).size.y;
                art = ObstacleRecord::WoodPlank(p.plank).art;
                break;
            case GameDataManager::Obstacle::Barrel:
                name = fmt::format("Barrel_{}", i);
                break;
            default:
                // The kind is drawn only when the group is generated: stand as high as the tallest crate,
                // so a smaller one drops a little (far too gently to break) instead of starting in the
                // ground.
                name = fmt::format("Crate_{}", i);
                height = 0.0f;
                for (int kind = 0; kind < ObstacleRecord::kCrateKinds; ++kind) {
                    height = std::max(height, ObstacleRecord::Crate(kind).size.y);
                }
                break;
        }
        engine::SceneObject& holder = scene.CreateObject(name, &group.transform());
        Vec2 centre{position.x + p.x, position.y + height * 0.5f + kSettleGap};
        float degrees = 0.0f;
        OnGround(scene, ground, position.x + p.x, position.y, height, centre, degrees);
        holder.transform().SetPosition({centre, 0.0f});
        holder.transform().SetRotation(degrees);
        auto& id = holder.AddComponent<ObstacleId>();
        id.obstacle = p.obstacle;
        id.barrelType = p.barrel;
        id.obstacleSprite = Picture(holder, art, kObstacleOrder);
    }
    engine::SceneObject& spawnerObject = scene.CreateObject("ObstacleSpawner", &group.transform());
    spawnerObject.transform().SetPosition({position.x - r.triggerBefore, position.y, 0.0f});
    auto& trigger = spawnerObject.AddComponent<engine::BoxCollider>();
    trigger.SetSize(r.triggerSize);
    trigger.SetTrigger(true);
    auto& spawner = spawnerObject.AddComponent<ObstacleSpawner>();
    spawner.obstacleSprites = sprites;
    spawner.generateByLevel = r.generateByLevel;
    spawner.createIdxs = r.createIdxs;
    spawner.AddObstacles();
    spawner.SetSprites();
    return group;
}

void HazardPrefabs::Register() {
    Zombie::InstallGunHook();
    auto& crates = LevelPrefabs::Crates();
    crates.clear();
    for (int kind = 0; kind < ObstacleRecord::kCrateKinds; ++kind) crates.push_back(CratePrefab(kind));
    auto& planks = LevelPrefabs::WoodPlanks();
    planks.clear();
    for (int size = 1; size <= ObstacleRecord::kPlankSizes; ++size) planks.push_back(WoodPlankPrefab(size));
    for (Zombie::ZombieType kind : {Zombie::ZombieType::Small, Zombie::ZombieType::Big,
                                    Zombie::ZombieType::Large, Zombie::ZombieType::Boss}) {
        RegisterZombie(kind);
    }
    LevelPrefabs::RegisterObject(kSpawnerKind, [](engine::Scene& scene, const LevelFile::Object& entry,
                                                  const LevelBuildContext& context) {
        std::string error;
        std::optional<SpawnerRecord> record = SpawnerRecord::Read(entry.settings, error);
        if (!record) {
            engine::Log::Error("{}: {} at x {}: {}", LevelFile::FileFor(context.level.name), entry.kind,
                               entry.position.x, error);
            return;
        }
        const LevelObstacleSprites* sprites =
            context.levelData ? &context.levelData->obstacleSprites : nullptr;
        const TerrainProfile ground(context.level.GroundLine());
        HazardPrefabs::BuildSpawnerGroup(scene, *record, entry.position, sprites, &ground);
    });
}

}  // namespace game
