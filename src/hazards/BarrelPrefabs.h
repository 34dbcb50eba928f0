#pragma once
// BarrelPrefabs: the object trees of the barrels. A standing barrel (the template of each barrel pool)
// is a heavy body on the obstacles' layer with its picture, its blast and its bang; a flying barrel is the
// same barrel hanging still under a bunch of balloons, both bobbing together. The blast is one effect of
// several particle systems: a flash, a fireball, smoke, sparks and torn metal.
#include <string>

#include "engine/core/Math.h"
#include "engine/core/SceneManager.h"
#include "hazards/FlyingBarrelRecord.h"

namespace engine {
class ParticleSystem;
class Scene;
class SceneObject;
}  // namespace engine

namespace game {

// BarrelPrefabs: prefab functions of standing and flying barrels.
class BarrelPrefabs {
public:
    static constexpr int kBarrelTypes = 2;
    // A standing barrel's mass, kg: a car at speed sets it off rather than shoving it aside.
    static constexpr float kBarrelMass = 40.0f;
    // The barrel balloons' capsule above the rope's end, metres, and their weight.
    static constexpr engine::Vec2 kBalloonSize{0.9f, 1.0f};
    static constexpr engine::Vec2 kBalloonCentre{0.0f, 1.1f};
    static constexpr float kBalloonMass = 0.3f;
    static constexpr const char* kBlastSound = "explosion";

    // The barrel's picture size (both types are drawn alike), metres.
    static engine::Vec2 Size();
    // The picture of a barrel type ("obstacles/barrel_red" for 0, "obstacles/barrel_green" for 1).
    static const char* Art(int type);

    // A standing barrel of the type, armed; centred on its object.
    static engine::SceneObject& BuildBarrel(engine::Scene& scene, int type,
                                            engine::Transform* parent = nullptr);
    static engine::Prefab BarrelPrefab(int type);
    // A flying barrel whose rope ends (on the barrel's top) at `ropeEnd`; returns the group's root.
    static engine::SceneObject& BuildFlyingBarrel(engine::Scene& scene, const FlyingBarrelRecord& record,
                                                  engine::Vec2 ropeEnd);
    // Marks a spawner placeholder as a barrel of the type and shows that barrel on it.
    static void AddBarrelID(engine::SceneObject& placeholder, int type);
    // The blast effect on a new child of `parent`; returns its main system (the others sit under it).
    static engine::ParticleSystem& Blast(engine::Scene& scene, engine::SceneObject& parent);
};

}  // namespace game
