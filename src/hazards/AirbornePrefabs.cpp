#include "hazards/AirbornePrefabs.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonRenderer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteLibrary.h"
#include "hazards/FlyingZombie.h"
#include "hazards/HangingZombie.h"
#include "hazards/HangingZombieTrigger.h"
#include "hazards/HazardPrefabs.h"
#include "hazards/LevitateOnY.h"
#include "hazards/ZombieBalloon.h"
#include "run/TerrainProfile.h"

namespace game {

namespace {

using engine::Vec2;

// The gantry's picture hangs from its crossbar, where the zombie grips; its posts reach well into the
// ground, which covers their feet whatever the ground does there.
constexpr const char* kGantryArt = "obstacles/gantry";
// Without a ground line the ground is taken to be this far below the grip (the gantry's clear height).
constexpr float kGripHeight = 4.4f;

// A floating body: it moves with what carries it and feels no gravity of its own.
engine::Body& Floating(engine::SceneObject& o) {
    auto& body = o.AddComponent<engine::Body>();
    body.SetGravityScale(0.0f);
    body.SetFixedRotation(true);
    return body;
}

// Shreds of a popped balloon, flung from its centre.
engine::ParticleSystem& Shreds(engine::Scene& scene, engine::SceneObject& balloon, Vec2 centre) {
    engine::SceneObject& o = scene.CreateObject("BalloonShreds", &balloon.transform());
    o.layer = balloon.layer;
    o.transform().SetLocalPosition({centre, 0.0f});
    auto& shreds = o.AddComponent<engine::ParticleSystem>();
    shreds.sprite = engine::SpriteLibrary::Current().Get("fx/balloon_shred");
    shreds.playOnAwake = false;
    shreds.looping = false;
    shreds.duration = 1.0f;
    shreds.emissionRate = 0.0f;
    shreds.bursts.push_back({0.0f, 12, 1, 0.01f});
    shreds.startLifetime = {0.5f, 0.9f};
    shreds.startSpeed = {2.0f, 5.0f};
    shreds.startSize = {0.2f, 0.35f};
    shreds.startRotation = {0.0f, 360.0f};
    shreds.gravityModifier = 0.6f;
    shreds.shapeAngle = 360.0f;
    shreds.shapeRadius = 0.3f;
    shreds.colorOverLifetime = engine::Gradient::Between({1, 1, 1, 1}, {1, 1, 1, 0});
    shreds.sortingOrder = HazardPrefabs::kBalloonOrder + 1;
    return shreds;
}

}  // namespace

const std::vector<std::string>& AirbornePrefabs::PopClips() {
    static const std::vector<std::string> clips{"balloon_pop1", "balloon_pop2", "balloon_pop1"};
    return clips;
}

engine::SceneObject& AirbornePrefabs::BuildFlyingZombie(engine::Scene& scene, const FlyingZombieRecord& r,
                                                        Vec2 hands) {
    engine::SceneObject& o = scene.CreateObject("FlyingZombie");
    o.layer = HazardPrefabs::kZombieLayer;
    o.transform().SetPosition({hands, 0.0f});
    const HazardPrefabs::ZombieParts parts = HazardPrefabs::AddZombieParts(
        o, FlyingZombieRecord::kFigure, "idle", r.skin, kCapsuleSize, kCapsuleOffset);
    // Weightless and upright: it floats with its balloon until it is hit.
    parts.body.SetGravityScale(0.0f);
    parts.body.SetFixedRotation(true);
    auto& bob = o.AddComponent<LevitateOnY>();
    bob.movingDistanceY = r.bobHeight;
    bob.movingSpeed = r.bobSeconds;
    auto& zombie = o.AddComponent<FlyingZombie>();
    parts.Wire(zombie, r.randomSkin);
    zombie.levitateOnY = bob;

    // The balloon is a loose thing on the obstacles' layer, not part of the zombie: a blast pops it (and so
    // hits its zombie) rather than throwing it.
    engine::SceneObject& b = scene.CreateObject("ZombieBalloon", &o.transform());
    b.layer = HazardPrefabs::kObstacleLayer;
    auto& figure = b.AddComponent<engine::SkeletonAnimation>(FlyingZombieRecord::kBalloonFigure, "idle");
    figure.SetEnabled(false);
    engine::SkeletonRenderer& drawer = HazardPrefabs::FigureDrawer(b, HazardPrefabs::kBalloonOrder);
    auto& body = Floating(b);
    auto& circle = b.AddComponent<engine::CircleCollider>();
    circle.SetRadius(kBalloonRadius);
    circle.SetOffset(kBalloonCentre);
    body.SetMass(kBalloonMass);
    auto& audio = b.AddComponent<engine::AudioSource>();
    auto& balloon = b.AddComponent<ZombieBalloon>();
    balloon.skeletonFigure = figure;
    balloon.zombie = zombie;
    balloon.circleCollider = circle;
    balloon.balloonPS = Shreds(scene, b, kBalloonCentre);
    balloon.balloonPicture = engine::Ref<engine::Renderer>(drawer);
    balloon.balloonBody = body;
    balloon.audioSource = audio;
    balloon.audioClips = PopClips();
    zombie.zombieBalloon = balloon;
    return o;
}

engine::SceneObject& AirbornePrefabs::BuildHangingZombie(engine::Scene& scene, const HangingZombieRecord& r,
                                                         Vec2 grip, const TerrainProfile* ground) {
    if (r.gantry) {
        engine::SceneObject& gantry = scene.CreateObject("Gantry");
        gantry.transform().SetPosition({grip, 0.0f});
        HazardPrefabs::Picture(gantry, kGantryArt, HazardPrefabs::kGantryOrder);
    }

    engine::SceneObject& o = scene.CreateObject("HangingZombie");
    o.layer = HazardPrefabs::kZombieLayer;
    o.transform().SetPosition({grip, 0.0f});
    const HazardPrefabs::ZombieParts parts = HazardPrefabs::AddZombieParts(
        o, HangingZombieRecord::kFigure, HangingZombie::kHangAnimation, r.skin, kCapsuleSize, kCapsuleOffset);
    // It hangs by its hands: no weight until its attack lets go.
    parts.body.SetGravityScale(0.0f);
    parts.body.SetFixedRotation(true);
    auto& zombie = o.AddComponent<HangingZombie>();
    parts.Wire(zombie, r.randomSkin);

    const float x = grip.x - r.triggerBefore;
    const float groundY = ground && !ground->Empty() ? ground->HeightAt(x) : grip.y - kGripHeight;
    engine::SceneObject& t = scene.CreateObject("HangingZombieTrigger");
    t.transform().SetPosition({x, groundY + r.triggerSize.y * 0.5f, 0.0f});
    auto& area = t.AddComponent<engine::BoxCollider>();
    area.SetSize(r.triggerSize);
    area.SetTrigger(true);
    t.AddComponent<HangingZombieTrigger>().hangingZombie = zombie;
    return o;
}

}  // namespace game
