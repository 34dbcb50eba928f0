/*
 * Builds a complete car as a tree of scene objects and joins its parts to one CarController. Build
 * lifts the template's points so that the root lies on the line under the wheels, then makes the
 * body, controller, wheels, armour, booster, gun, smoke and sounds. The controller is added early
 * because the later steps store references to their parts in it. The helpers above Build each make
 * one kind of part, while GroundLift and CrushingPart are plain geometry on the template.
 * FallbackRecord gives Build a usable record when none could be read.
 */
#include "vehicle/CarPrefab.h"

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/PolygonCollider.h"
#include "engine/physics/WheelJoint.h"
#include "engine/render/Curve.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/VectorArt.h"
#include "vehicle/CarController.h"
#include "vehicle/Gun.h"

namespace game {

namespace {

constexpr int kCarLayer = CarController::kCarLayer;

// The position is in the parent's frame, so a child of the root needs a lifted point and a child
// of the body picture does not. The layer is set on each child explicitly; those not on the car
// layer must pass their own.
engine::SceneObject& Child(engine::Scene& scene, engine::SceneObject& parent, const std::string& name,
                           engine::Vec2 at, int layer = kCarLayer) {
    engine::SceneObject& child = scene.CreateObject(name, &parent.transform());
    child.layer = layer;
    child.transform().SetLocalPosition({at.x, at.y, 0.0f});
    return child;
}

engine::SpriteRenderer& Picture(engine::SceneObject& object, const std::string& art, int order) {
    auto& picture = object.AddComponent<engine::SpriteRenderer>();
    picture.SetSprite(art);
    picture.sortingOrder = order;
    return picture;
}

// A soft white puff for dust and smoke (the particles' colours tint it), made once per engine.
const engine::Sprite* Puff() {
    engine::VectorArt art;
    art.size = {1.0f, 1.0f};
    art.pixelsPerUnit = 48.0f;
    art.viewBox = {0, 0, 100, 100};
    // Rings of falling opacity give the puff a soft rim.
    for (int ring = 0; ring < 4; ++ring) {
        engine::VectorArt::Shape circle;
        circle.kind = engine::VectorArt::Shape::Kind::Circle;
        circle.center = {50, 50};
        // The radii are 48, 39, 30 and 21. With normal blending the discs add up: the rim shows
        // one layer at 0.3, the middle all four, about 1 - 0.7^4 = 0.76.
        const float r = 48.0f - 9.0f * static_cast<float>(ring);
        circle.radii = {r, r};
        circle.fill.kind = engine::VectorArt::Paint::Kind::Solid;
        circle.fill.color = engine::Color{1, 1, 1, 1};
        circle.opacity = 0.3f;
        art.shapes.push_back(circle);
    }
    return engine::SpriteLibrary::Current().AddVector("vehicle/puff", art);
}

// Dust thrown up behind a wheel; its rate follows the wheel's spin (set by the ground checker).
engine::ParticleSystem& Dust(engine::SceneObject& object) {
    auto& dust = object.AddComponent<engine::ParticleSystem>();
    dust.sprite = Puff();
    dust.emissionRate = 0.0f;
    dust.looping = true;
    dust.startLifetime = {0.5f, 0.9f};
    dust.startSpeed = {1.0f, 3.0f};
    dust.startSize = {0.25f, 0.55f};
    dust.startRotation = {0.0f, 360.0f};
    dust.gravityModifier = 0.25f;
    dust.shapeAngle = 50.0f;
    dust.shapeRadius = 0.2f;
    dust.maxParticles = 200;
    dust.startColor = engine::Color{0.62f, 0.52f, 0.40f, 0.8f};
    dust.sizeOverLifetime = engine::Curve::Linear(0.0f, 0.6f, 1.0f, 1.4f);
    dust.colorOverLifetime = engine::Gradient::Between({1, 1, 1, 1}, {1, 1, 1, 0});
    // Order 97 puts the dust behind the body (100) and the wheels (101).
    dust.sortingOrder = CarPrefab::kBodyOrder - 3;
    // Up and back (the car faces right): the wheel throws its dust behind it.
    object.transform().SetLocalRotation(35.0f);
    return dust;
}

engine::ParticleSystem& EngineSmoke(engine::SceneObject& object) {
    auto& smoke = object.AddComponent<engine::ParticleSystem>();
    smoke.sprite = Puff();
    // The smoke waits to be started, unlike the dust, which runs from the beginning at rate 0.
    smoke.playOnAwake = false;
    smoke.looping = true;
    smoke.emissionRate = 18.0f;
    smoke.startLifetime = {1.2f, 2.0f};
    smoke.startSpeed = {0.6f, 1.4f};
    smoke.startSize = {0.4f, 0.8f};
    smoke.startRotation = {0.0f, 360.0f};
    // Negative gravity makes the smoke drift upwards.
    smoke.gravityModifier = -0.05f;
    smoke.shapeAngle = 30.0f;
    smoke.startColor = engine::Color{0.22f, 0.21f, 0.23f, 0.75f};
    smoke.sizeOverLifetime = engine::Curve::Linear(0.0f, 0.5f, 1.0f, 2.2f);
    smoke.colorOverLifetime = engine::Gradient::Between({1, 1, 1, 1}, {1, 1, 1, 0});
    // Order 105 lies just above the three armour plates, which take 102 to 104.
    smoke.sortingOrder = CarPrefab::kBodyOrder + 5;
    return smoke;
}

// The booster's flame: short-lived flame pictures streaming back from the nozzle.
engine::ParticleSystem& TurboFlame(engine::SceneObject& object) {
    auto& flame = object.AddComponent<engine::ParticleSystem>();
    flame.playOnAwake = false;
    flame.looping = true;
    flame.emissionRate = 45.0f;
    flame.startLifetime = {0.10f, 0.16f};
    flame.startSpeed = {0.5f, 1.0f};
    flame.startSize = {0.9f, 1.1f};
    flame.shapeAngle = 8.0f;
    // At 45 flames a second living at most 0.16 s, only about 7 exist at once, so this limit is
    // not reached.
    flame.maxParticles = 40;
    flame.sprite = engine::SpriteLibrary::Current().Get("cars/turbo_flame");
    flame.sizeOverLifetime = engine::Curve::Linear(0.0f, 1.0f, 1.0f, 0.5f);
    flame.colorOverLifetime = engine::Gradient::Between({1, 1, 1, 1}, {1, 0.8f, 0.5f, 0});
    // One below the booster's picture (99), so the flame comes out from behind the nozzle.
    flame.sortingOrder = CarPrefab::kBodyOrder - 2;
    // Its up direction points back out of the nozzle.
    object.transform().SetLocalRotation(90.0f);
    return flame;
}

engine::AudioSource& Loop(engine::SceneObject& object, const char* clip) {
    auto& source = object.AddComponent<engine::AudioSource>();
    source.SetClip(std::string(clip));
    source.SetLoop(true);
    // The loop is silent until its volume is raised.
    source.SetVolume(0.0f);
    return source;
}

// The roof gun: its picture, the firing zone ahead of the car and the two muzzle flash pictures.
Gun& RoofGun(engine::Scene& scene, engine::SceneObject& root, engine::Vec2 at) {
    engine::SceneObject& object = Child(scene, root, "Gun", at, CarPrefab::kGunLayer);
    Picture(object, "cars/roof_gun", CarPrefab::kBodyOrder - 1);
    Gun& gun = object.AddComponent<Gun>();
    auto& zone = object.AddComponent<engine::BoxCollider>();
    // A trigger reports what overlaps it without pushing it, so the zone does not shove zombies or
    // the car.
    zone.SetTrigger(true);
    // From just ahead of the bonnet to about two car lengths out, a zombie's height around the road.
    zone.SetSize({9.0f, 3.5f});
    // Measured from the gun, the zone spans x from 2 to 11 and y from -2.35 to 1.15.
    zone.SetOffset({6.5f, -0.6f});
    gun.gunTrigger = zone;
    // Muzzle at the barrel's end (the gun's art: 1.5 m long, pivot 0.29 of it from the back).
    const engine::Vec2 muzzle{1.07f, 0.42f};
    engine::SceneObject& glow = Child(scene, object, "MuzzleFlashGlow", muzzle, CarPrefab::kGunLayer);
    engine::SpriteRenderer& glowPicture =
        Picture(glow, "cars/roof_gun_flash_glow", CarPrefab::kBodyOrder + 6);
    // Both flash pictures stay active and are hidden by zero alpha alone, so showing a flash means
    // raising the alpha.
    glowPicture.color.a = 0.0f;
    gun.muzzleFlashAdditive = glowPicture;
    engine::SceneObject& flash = Child(scene, object, "MuzzleFlash", muzzle, CarPrefab::kGunLayer);
    engine::SpriteRenderer& flashPicture = Picture(flash, "cars/roof_gun_flash", CarPrefab::kBodyOrder + 7);
    flashPicture.color.a = 0.0f;
    gun.muzzleFlash = flashPicture;
    // The gun starts switched off together with its zone and flashes, after everything has been
    // attached to it.
    object.SetActive(false);
    return gun;
}

}  // namespace

// Takes the lowest wheel edge, with the wheel scale applied, and adds the clearance. A wheel at y
// -0.55 with radius 0.5 and scale 1 reaches down to -1.05, which gives a lift of 1.07.
float CarPrefab::GroundLift(const CarTemplate& t) {
    // Starting from 0 keeps the lift at kGroundClearance or more, even for a template without
    // wheels.
    float lowest = 0.0f;
    for (const CarTemplate::Wheel& w : t.wheels)
        lowest = std::min(lowest, w.position.y - w.radius * t.wheelScale);
    return kGroundClearance - lowest;
}

// The first pass finds the front and bottom of the outline, the second the height of its nose. The
// fallback outline has front 1.8 and bottom -0.4; its two points at x 1.8 give y from -0.4 to 0.2.
// Raised by 0.12, the box spans y -0.28 to 0.2 and x 1.3 to 1.85. The outline must not be empty,
// or the limits stay infinite; Build checks this before calling.
CarPrefab::Box CarPrefab::CrushingPart(const CarTemplate& t) {
    constexpr float kDepth = 0.5f, kReach = 0.05f, kRoadClearance = 0.12f, kMinHeight = 0.3f;
    float front = -std::numeric_limits<float>::infinity();
    float bottom = std::numeric_limits<float>::infinity();
    for (engine::Vec2 p : t.bodyShape) {
        front = std::max(front, p.x);
        bottom = std::min(bottom, p.y);
    }
    float low = std::numeric_limits<float>::infinity(), high = -low;
    for (engine::Vec2 p : t.bodyShape) {
        // Only corner points count, not the edges between them. The foremost point always passes,
        // so low and high become finite.
        if (p.x < front - kDepth) continue;
        low = std::min(low, p.y);
        high = std::max(high, p.y);
    }
    low = std::max(low, bottom) + kRoadClearance;
    // A nose with a single point would otherwise give a negative height. With that point at y 0.1,
    // low is 0.22 and high becomes 0.52.
    high = std::max(high, low + kMinHeight);
    // The centre is chosen so that the box runs from kDepth behind the front to kReach ahead of
    // it.
    return {{front - kDepth * 0.5f + kReach * 0.5f, (low + high) * 0.5f}, {kDepth + kReach, high - low}};
}

engine::SceneObject& CarPrefab::Build(engine::Scene& scene, const CarRecord& record) {
    const CarTemplate& t = record.geometry;
    // The template is drawn about the body picture's centre; the root stands on the wheels' bottom line.
    const float lift = GroundLift(t);
    // Every template point placed directly under the root must go through this; a missed one would
    // sit too low by the lift.
    auto up = [lift](engine::Vec2 p) { return engine::Vec2{p.x, p.y + lift}; };
    std::vector<engine::Vec2> outlinePoints;
    for (engine::Vec2 p : t.bodyShape) outlinePoints.push_back(up(p));
    engine::SceneObject& root = scene.CreateObject(t.name);
    root.layer = kCarLayer;
    root.tag = "Car";

    auto& body = root.AddComponent<engine::Body>();
    body.SetFriction(t.bodyFriction);
    auto& outline = root.AddComponent<engine::PolygonCollider>();
    outline.SetPoints(std::move(outlinePoints));
    body.SetMass(t.bodyMass);
    // Keeps the physics step from putting a resting car to sleep; the wheels get the same setting.
    body.SetSleepingAllowed(false);
    engine::SceneObject& bodyPicture = Child(scene, root, "BodyPicture", up({0.0f, 0.0f}));
    Picture(bodyPicture, t.bodyArt, kBodyOrder);

    CarController& car = root.AddComponent<CarController>();
    car.carData = record.data;
    car.carBody = body;
    car.wheelDrive = t.wheelDrive;
    car.engineVolume = t.engineVolume;
    car.centerOfMass = Child(scene, root, "CenterOfMass", up(t.centerOfMass));
    // Name 0 is left out because the wheels are given it as their starting picture below.
    car.wheelSprites = {t.wheelArt[1], t.wheelArt[2], t.wheelArt[3]};

    // Each pass adds one entry to wheelSRs, wheelShapes, wheelBodies, wheelJoints and
    // wheelDustEffects, so index i means the same wheel in all of them. For records from the
    // reader, index 0 is the rearmost wheel.
    for (size_t i = 0; i < t.wheels.size(); ++i) {
        const CarTemplate::Wheel& w = t.wheels[i];
        const engine::Vec2 centre = up(w.position);
        engine::SceneObject& wheel = Child(scene, root, "Wheel" + std::to_string(i), centre);
        wheel.transform().SetLocalScale({t.wheelScale, t.wheelScale, 1.0f});
        auto& wheelBody = wheel.AddComponent<engine::Body>();
        wheelBody.SetFriction(t.wheelFriction);
        wheelBody.SetSleepingAllowed(false);
        auto& shape = wheel.AddComponent<engine::CircleCollider>();
        // The radius goes in unscaled because the scale sits on the wheel's transform. GroundLift
        // and the dust position work in the root's frame and so multiply by wheelScale themselves.
        shape.SetRadius(w.radius);
        wheelBody.SetMass(w.mass);
        car.wheelSRs.push_back(Picture(wheel, t.wheelArt[0], kBodyOrder + 1));

        // The joints sit on the root, one per wheel, and tie the car's body to that wheel's body.
        // The anchor is therefore the wheel's centre in the root's frame.
        auto& joint = root.AddComponent<engine::WheelJoint>();
        joint.SetConnectedBody(&wheelBody);
        joint.SetAnchor(centre);
        // The suspension moves along the car's own up direction.
        joint.SetAxis({0.0f, 1.0f});
        joint.SetSuspensionFrequency(t.suspensionFrequency);
        joint.SetSuspensionDamping(t.suspensionDamping);
        // Speed 0 with a strong torque holds the wheel still until the first gas press.
        joint.SetMotorSpeed(0.0f);
        joint.SetMaxMotorTorque(t.holdMotorTorque);
        joint.SetUseMotor(true);

        car.wheelShapes.push_back(shape);
        car.wheelBodies.push_back(wheelBody);
        car.wheelJoints.push_back(joint);
        // The dust hangs on the root and not on the wheel, which would spin the emitter round with
        // it. It starts at the wheel's lowest point.
        engine::SceneObject& dust = Child(scene, root, "WheelDust" + std::to_string(i),
                                          {centre.x, centre.y - w.radius * t.wheelScale});
        car.wheelDustEffects.push_back(Dust(dust));
    }

    for (size_t i = 0; i < t.armorArt.size(); ++i) {
        // The plates hang on the body picture at its centre, which is already lifted, so they line
        // up with it without another lift.
        engine::SceneObject& plate = Child(scene, bodyPicture, "Armor" + std::to_string(i + 1), {0.0f, 0.0f});
        Picture(plate, t.armorArt[i], kBodyOrder + 2 + static_cast<int>(i));
        plate.SetActive(false);
        car.armors.push_back(plate);
    }
    // The top plate carries the crushing part, so it is on exactly when that plate is. It adds no mass:
    // the body's fixed mass and turning keep what the car was tuned with.
    if (!t.bodyShape.empty() && !car.armors.empty()) {
        const Box crusher = CrushingPart(t);
        // CrushingPart answers in the template's frame. The plate and the body picture share that
        // frame, so the centre is used as it is.
        engine::SceneObject& part =
            Child(scene, *car.armors.back(), "CrushingPart", crusher.centre, kCrushingPartLayer);
        auto& box = part.AddComponent<engine::BoxCollider>();
        box.SetSize(crusher.size);
        box.SetDensity(0.0f);
    }

    engine::SceneObject& booster = Child(scene, root, "Turbo", up(t.turboPosition));
    Picture(booster, "cars/turbo_booster", kBodyOrder - 1);
    // Nozzle at the booster's back end (its art: 1.3 m long, pivot 0.57 of it from the back).
    engine::SceneObject& flame = Child(scene, booster, "TurboFlame", {-0.72f, 0.42f});
    car.thrusterEffect = TurboFlame(flame);
    // The flame is a child of the booster, so it cannot show while the booster is switched off.
    booster.SetActive(t.boosterAlwaysShown);
    car.turbo = booster;

    car.gun = RoofGun(scene, root, up(t.gunPosition));

    engine::SceneObject& smoke = Child(scene, root, "EngineSmoke", up(t.exhaustPosition));
    car.engineSmokeEffect = EngineSmoke(smoke);
    // Each loop gets an object of its own, so the engine and turbo volumes can be set separately.
    car.engineSound = Loop(Child(scene, root, "EngineSound", up({0.0f, 0.0f})), "engine");
    car.turboSound = Loop(Child(scene, root, "TurboSound", up({0.0f, 0.0f})), "turbo");
    return root;
}

// The table lengths match what the reader demands: 9 for Turbo and Fuel, 7 for Engine and
// Transmission, 4 for the rest. This record does not pass through the reader, so a change in the
// highest levels must be made here by hand. Template fields not set below keep CarTemplate's
// defaults.
CarRecord CarPrefab::FallbackRecord() {
    CarRecord r;
    CarData& d = r.data;
    d.carId = 0;
    d.turboAccelerations.assign(9, 400.0f);
    d.turboSpeeds.assign(9, 24.0f);
    // Level 0 holds no turbo; level 1 gives 3, which lasts 3 seconds at the burn rate of 1.
    d.turboAmounts = {0, 3, 4, 5, 6, 7, 8, 9, 10};
    d.turboBurnRate = 1.0f;
    d.hillAccelerationCoefs.assign(4, 40.0f);
    d.armorCoefs.assign(4, 1.0f);
    d.ammunations.assign(4, 0.0f);
    d.fuelAmounts.assign(9, 20.0f);
    d.weightCoefs.assign(4, 1.0f);
    d.fuelBurnRates.assign(7, 1.0f);
    d.accelerations.assign(7, 160.0f);
    d.steadyFuelBurnRate = 0.2f;
    d.maxSpeeds.assign(7, 16.0f);
    d.torqueForce = 30000.0f;  // about 150°/s in the air at 60 steps per second
    // At 60 steps per second, a second of coasting keeps about 0.997^60 = 0.84 of the speed.
    d.deccelerationCoef = 0.997f;
    CarTemplate& t = r.geometry;
    t.name = "Car";
    t.bodyArt = "car_body";
    t.bodyShape = {{-1.8f, -0.4f}, {1.8f, -0.4f}, {1.8f, 0.2f}, {0.8f, 0.7f}, {-1.4f, 0.7f}, {-1.8f, 0.3f}};
    t.bodyMass = 150.0f;
    t.centerOfMass = {0.0f, -0.2f};
    // Each entry is position, radius and mass, listed rear first as the reader requires of files.
    t.wheels = {{{-1.2f, -0.55f}, 0.5f, 12.0f}, {{1.2f, -0.55f}, 0.5f, 12.0f}};
    t.wheelArt = {"wheel", "wheel", "wheel", "wheel"};
    t.armorArt = {"car_body", "car_body", "car_body"};
    return r;
}

}  // namespace game
