/*
 * Assembles barrels from shared pieces: AddBarrelParts gives both kinds the same picture, body,
 * box, sound and blast, and only the body type and the component passed in differ. Burst and Child
 * are the small steps from which the blast and the balloon shreds are made. The builders also fill
 * the references through which the components later reach each other, so a part has to be added
 * before it is linked. Art ties the type number to a picture for barrels and spawner placeholders
 * alike.
 */
#include "hazards/BarrelPrefabs.h"

#include <fmt/format.h>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonRenderer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "hazards/AirbornePrefabs.h"
#include "hazards/Barrel.h"
#include "hazards/BarrelBalloon.h"
#include "hazards/BarrelID.h"
#include "hazards/FlyingBarrel.h"
#include "hazards/HazardPrefabs.h"
#include "hazards/LevitateOnY.h"

namespace game {

namespace {

using engine::Color;
using engine::Vec2;

// The collider leaves out the picture's outline.
constexpr float kShapeShare = 0.94f;
// How long a blast shows: its object stays on (and a standing barrel out of its pool) this long.
constexpr float kBlastSeconds = 1.6f;

// Makes a system that waits to be played and then throws out `count` particles in one burst at
// time 0, in all directions and at random angles. Callers set lifetime, speed and size afterwards,
// and may replace the duration, as the balloon shreds do.
engine::ParticleSystem& Burst(engine::SceneObject& o, const char* art, int count, int order) {
    auto& p = o.AddComponent<engine::ParticleSystem>();
    p.sprite = engine::SpriteLibrary::Current().Get(art);
    p.playOnAwake = false;
    p.looping = false;
    p.duration = kBlastSeconds;
    p.emissionRate = 0.0f;
    p.bursts.push_back({0.0f, count, 1, 0.01f});
    p.shapeAngle = 360.0f;
    p.startRotation = {0.0f, 360.0f};
    p.sortingOrder = order;
    return p;
}

// The layer is copied once, at creation, so the parent must have its own layer before its children
// are made.
engine::SceneObject& Child(engine::Scene& scene, engine::SceneObject& parent, const char* name) {
    engine::SceneObject& o = scene.CreateObject(name, &parent.transform());
    o.layer = parent.layer;
    return o;
}

// Explosion parts shared by both barrels: picture, body, collider, blast and bang.
void AddBarrelParts(engine::Scene& scene, engine::SceneObject& o, int type, Explosion& explosion,
                    engine::BodyType bodyType) {
    auto& picture = HazardPrefabs::Picture(o, BarrelPrefabs::Art(type), HazardPrefabs::kObstacleOrder);
    auto& body = o.AddComponent<engine::Body>();
    body.SetBodyType(bodyType);
    auto& box = o.AddComponent<engine::BoxCollider>();
    // A picture of 0.7 by 0.96 m gives a box of about 0.66 by 0.90 m.
    box.SetSize(BarrelPrefabs::Size() * kShapeShare);
    // Forces do not move a kinematic body, so the hanging barrel is given no mass here.
    if (bodyType == engine::BodyType::Dynamic) body.SetMass(BarrelPrefabs::kBarrelMass);
    auto& audio = o.AddComponent<engine::AudioSource>();
    audio.SetClip(BarrelPrefabs::kBlastSound);
    explosion.spriteRenderer = picture;
    explosion.rigidBody = body;
    explosion.boxCollider = box;
    explosion.explosionAudioSource = audio;
    // The blast's objects take their layer from `o`, so callers set `o.layer` before calling this
    // function.
    explosion.explosionParticles = BarrelPrefabs::Blast(scene, o);
}

}  // namespace

// Measured on the red picture whichever type is being built. If that sprite is missing, the fixed
// size still gives the collider and the hanging offset something to work with.
Vec2 BarrelPrefabs::Size() {
    const engine::Sprite* s = engine::SpriteLibrary::Current().Get(Art(0));
    return s ? s->size : Vec2{0.7f, 0.96f};
}

// Every number other than 1 gives the red picture.
const char* BarrelPrefabs::Art(int type) {
    return type == 1 ? "obstacles/barrel_green" : "obstacles/barrel_red";
}

engine::ParticleSystem& BarrelPrefabs::Blast(engine::Scene& scene, engine::SceneObject& parent) {
    const int order = HazardPrefabs::kBlastOrder;
    // The fireball: puffs tinted hot, growing and going dark as they fly out.
    engine::SceneObject& root = Child(scene, parent, "Blast");
    // The fire sits on the root itself, which makes it the system returned to the caller. Counting
    // from kBlastOrder, smoke is at 0, debris at 1, fire at 2, flash at 3 and sparks at 4, so the
    // bright parts draw over the dark ones.
    engine::ParticleSystem& fire = Burst(root, "fx/smoke_puff", 16, order + 2);
    fire.startLifetime = {0.35f, 0.7f};
    fire.startSpeed = {1.5f, 5.0f};
    fire.startSize = {0.9f, 1.8f};
    fire.shapeRadius = 0.3f;
    // Negative gravity makes the puffs drift upwards; the smoke below does the same a little more
    // weakly.
    fire.gravityModifier = -0.1f;
    fire.startColor = Color{1.0f, 0.72f, 0.25f, 1.0f};
    fire.sizeOverLifetime = engine::Curve::Linear(0.0f, 0.8f, 1.0f, 1.8f);
    fire.colorOverLifetime = engine::Gradient(
        {{Color(1, 1, 0.8f), 0.0f}, {Color(1, 0.45f, 0.1f), 0.35f}, {Color(0.25f, 0.22f, 0.22f), 1.0f}},
        {{1.0f, 0.0f}, {0.9f, 0.5f}, {0.0f, 1.0f}});

    engine::SceneObject& flashObject = Child(scene, root, "Flash");
    engine::ParticleSystem& flash = Burst(flashObject, "fx/blast", 1, order + 3);
    flash.startLifetime = {0.22f, 0.28f};
    // A single picture without speed: the flash swells in place and is gone in under 0.3 s.
    flash.startSpeed = {0.0f, 0.0f};
    flash.startSize = {3.2f, 3.8f};
    flash.sizeOverLifetime = engine::Curve::Linear(0.0f, 0.7f, 1.0f, 1.3f);
    flash.colorOverLifetime = engine::Gradient::Between({1, 1, 1, 1}, {1, 1, 1, 0});

    engine::SceneObject& smokeObject = Child(scene, root, "Smoke");
    engine::ParticleSystem& smoke = Burst(smokeObject, "fx/smoke_puff", 9, order);
    // The smoke lives longest, up to 1.5 s, which still fits in the 1.6 s of kBlastSeconds. Longer
    // lifetimes need a larger kBlastSeconds, or the blast is cut short.
    smoke.startLifetime = {1.0f, 1.5f};
    smoke.startSpeed = {0.5f, 2.0f};
    smoke.startSize = {1.2f, 2.2f};
    smoke.shapeRadius = 0.5f;
    smoke.gravityModifier = -0.08f;
    smoke.startColor = Color{0.27f, 0.25f, 0.26f, 0.85f};
    smoke.sizeOverLifetime = engine::Curve::Linear(0.0f, 0.6f, 1.0f, 1.6f);
    smoke.colorOverLifetime = engine::Gradient::Between({1, 1, 1, 1}, {1, 1, 1, 0});

    engine::SceneObject& sparkObject = Child(scene, root, "Sparks");
    engine::ParticleSystem& sparks = Burst(sparkObject, "fx/spark", 18, order + 4);
    sparks.startLifetime = {0.2f, 0.5f};
    sparks.startSpeed = {7.0f, 15.0f};
    sparks.startSize = {0.2f, 0.4f};
    sparks.gravityModifier = 0.6f;
    sparks.colorOverLifetime = engine::Gradient::Between({1, 1, 1, 1}, {1, 0.6f, 0.2f, 0});

    engine::SceneObject& debrisObject = Child(scene, root, "Debris");
    engine::ParticleSystem& debris = Burst(debrisObject, "fx/metal_shard", 10, order + 1);
    debris.startLifetime = {0.9f, 1.4f};
    debris.startSpeed = {5.0f, 11.0f};
    debris.startSize = {0.18f, 0.34f};
    // Heavier than normal gravity pulls the shards down in an arc, while the sparks, at 0.6, fly
    // flatter.
    debris.gravityModifier = 1.3f;
    debris.colorOverLifetime = engine::Gradient::Between({1, 1, 1, 1}, {1, 1, 1, 0});
    return fire;
}

engine::SceneObject& BarrelPrefabs::BuildBarrel(engine::Scene& scene, int type, engine::Transform* parent) {
    engine::SceneObject& o = scene.CreateObject(fmt::format("Barrel{}", type), parent);
    o.layer = HazardPrefabs::kObstacleLayer;
    auto& barrel = o.AddComponent<Barrel>();
    AddBarrelParts(scene, o, type, barrel, engine::BodyType::Dynamic);
    return o;
}

// The type is captured by value, so the returned prefab can be kept and called long after this
// call has ended.
engine::Prefab BarrelPrefabs::BarrelPrefab(int type) {
    return [type](engine::Scene& scene, engine::Transform* parent) -> engine::SceneObject& {
        return BuildBarrel(scene, type, parent);
    };
}

// The root stands at the rope's end and carries the bob, so its two children, balloons above and
// barrel below, move as one. The balloons are built first; once the barrel exists the two are
// linked both ways, since a pop must reach the barrel and the barrel keeps its balloons.
engine::SceneObject& BarrelPrefabs::BuildFlyingBarrel(engine::Scene& scene, const FlyingBarrelRecord& r,
                                                      Vec2 ropeEnd) {
    engine::SceneObject& root = scene.CreateObject("FlyingBarrel");
    root.transform().SetPosition({ropeEnd, 0.0f});
    auto& bob = root.AddComponent<LevitateOnY>();
    bob.movingDistanceY = r.bobHeight;
    bob.movingSpeed = r.bobSeconds;

    engine::SceneObject& b = scene.CreateObject("BarrelBalloon", &root.transform());
    b.layer = HazardPrefabs::kObstacleLayer;
    auto& figure = b.AddComponent<engine::SkeletonAnimation>(FlyingBarrelRecord::kBalloonFigure, "idle");
    // The figure starts switched off; BarrelBalloon turns it on when it comes into view.
    figure.SetEnabled(false);
    engine::SkeletonRenderer& drawer = HazardPrefabs::FigureDrawer(b, HazardPrefabs::kBalloonOrder);
    // Weightless, carried by the bob: the car that bumps it is not slowed.
    auto& balloonBody = b.AddComponent<engine::Body>();
    balloonBody.SetGravityScale(0.0f);
    balloonBody.SetFixedRotation(true);
    auto& capsule = b.AddComponent<engine::CapsuleCollider>();
    // With a height of 1.0 centred 1.1 above the rope's end, the capsule spans 0.6 to 1.6 m and
    // stays clear of the barrel below.
    capsule.SetSize(kBalloonSize);
    capsule.SetOffset(kBalloonCentre);
    balloonBody.SetMass(kBalloonMass);
    // Touchable only in view.
    capsule.SetEnabled(false);
    auto& balloon = b.AddComponent<BarrelBalloon>();
    balloon.levitateOnY = bob;
    balloon.skeletonFigure = figure;
    balloon.capsuleCollider = capsule;
    balloon.balloonPicture = engine::Ref<engine::Renderer>(drawer);
    balloon.audioSource = b.AddComponent<engine::AudioSource>();
    balloon.audioClips = AirbornePrefabs::PopClips();
    engine::SceneObject& shreds = Child(scene, b, "BalloonShreds");
    shreds.transform().SetLocalPosition({kBalloonCentre, 0.0f});
    engine::ParticleSystem& pop = Burst(shreds, "fx/balloon_shred", 16, HazardPrefabs::kBalloonOrder + 1);
    // BarrelBalloon waits this long before switching its object off. The longest shred lives 0.9
    // s, so it has faded by then; keep the duration above the lifetimes.
    pop.duration = 1.0f;
    pop.startLifetime = {0.5f, 0.9f};
    pop.startSpeed = {2.0f, 5.0f};
    pop.startSize = {0.2f, 0.35f};
    pop.gravityModifier = 0.6f;
    pop.shapeRadius = 0.4f;
    pop.colorOverLifetime = engine::Gradient::Between({1, 1, 1, 1}, {1, 1, 1, 0});
    balloon.balloonPS = pop;

    // The barrel hangs still below the rope's end until it is let go; it can be touched only in view.
    engine::SceneObject& o = scene.CreateObject("Barrel", &root.transform());
    o.layer = HazardPrefabs::kObstacleLayer;
    // The barrel is centred on its object, so moving it down by half its height puts its top at
    // the rope's end: 0.48 m for a height of 0.96.
    o.transform().SetLocalPosition({0.0f, -Size().y * 0.5f, 0.0f});
    auto& barrel = o.AddComponent<FlyingBarrel>();
    AddBarrelParts(scene, o, r.barrel, barrel, engine::BodyType::Kinematic);
    // This has to follow AddBarrelParts, which creates the box and fills this reference.
    barrel.boxCollider->SetEnabled(false);
    barrel.barrelBalloon = balloon;
    balloon.flyingBarrel = barrel;
    return root;
}

void BarrelPrefabs::AddBarrelID(engine::SceneObject& placeholder, int type) {
    auto& id = placeholder.AddComponent<BarrelID>();
    id.type = static_cast<BarrelID::BarrelType>(type);
    engine::SpriteLibrary& library = engine::SpriteLibrary::Current();
    // The order must match BarrelType, red at 0 and green at 1, because SetBarrelSprite picks by
    // those positions.
    id.barrelSprites = {library.Get(Art(0)), library.Get(Art(1))};
    // Linked before the call below, which does nothing without a renderer; a placeholder that has
    // none still keeps its type.
    if (auto* picture = placeholder.GetComponent<engine::SpriteRenderer>()) id.spriteRenderer = *picture;
    id.SetBarrelSprite();
}

}  // namespace game
