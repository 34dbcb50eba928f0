#pragma once
// A small level stretch for the hazard tests: a fresh engine and store, the game's physics layers, a flat
// ground on the ground layer, the main camera, the level's audio with short test tones, and a live level
// controller (no car of its own) whose run figures start at zero. MakeCar adds a box on the car's layer
// with a car controller the zombies read the velocity from.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/anim/Ragdoll.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/content/ContentPath.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ChainCollider.h"
#include "engine/physics/PhysicsConfigReader.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera2D.h"
#include "hazards/HazardPrefabs.h"
#include "hazards/Zombie.h"
#include "level/LevelController.h"
#include "level/LevelMusicController.h"
#include "run/LevelData.h"
#include "run/RunLink.h"
#include "state/StateTestSupport.h"
#include "support/RecordedAudio.h"
#include "vehicle/CarController.h"

namespace hazard_test {

using testing_support::Tone;

class HazardTest : public state_test::StateSceneTest {
protected:
    static constexpr float kGroundY = 0.0f;

    void SetUp() override {
        StateSceneTest::SetUp();
        engine::Random::Seed(1234);
        engine::Time::SetTimeScale(1.0f);
        game::RunLink::Reset();
        world = &scene->AddSystem<engine::PhysicsWorld>(
            engine::PhysicsConfigReader::LoadOrDefault(engine::ContentPath::Resolve("config/physics.json")));

        auto& ground = scene->CreateObject("Ground");
        ground.layer = 9;
        ground.AddComponent<engine::ChainCollider>().SetPoints(
            std::vector<engine::Vec2>{{-400.0f, kGroundY}, {400.0f, kGroundY}});

        auto& cam = scene->CreateObject("Main Camera");
        cam.tag = engine::Camera2D::kMainCameraTag;
        cam.transform().SetPosition({0.0f, 2.0f, -10.0f});
        camera = &cam.AddComponent<engine::Camera2D>();
        camera->orthographicSize = 5.4f;

        auto& audio = scene->CreateObject("LevelAudio");
        auto& effects = audio.AddComponent<engine::AudioSource>();
        music = &audio.AddComponent<game::LevelMusicController>();
        music->soundSource = effects;
        music->zombieRoar1 = music->zombieRoar2 = Tone("roar", 0.2f, 0.5f);
        music->zombieSplat = Tone("splat", 0.2f, 0.3f);

        auto& levelObject = scene->CreateObject("LevelController");
        levelObject.SetActive(false);
        level = &levelObject.AddComponent<game::LevelController>();
        level->levelData = &levelData;
        level->levelMusicController = *music;
        levelObject.SetActive(true);
    }

    void TearDown() override {
        StateSceneTest::TearDown();
        game::RunLink::Reset();
    }

    // A car body (a 3 m × 1 m box without gravity) on the car's layer, moving at `velocity`.
    game::CarController& MakeCar(engine::Vec2 at, engine::Vec2 velocity) {
        auto& o = scene->CreateObject("Car");
        o.layer = game::CarController::kCarLayer;
        o.transform().SetPosition({at, 0.0f});
        auto& body = o.AddComponent<engine::Body>();
        body.SetGravityScale(0.0f);
        body.SetFixedRotation(true);
        body.SetMass(200.0f);
        o.AddComponent<engine::BoxCollider>().SetSize({3.0f, 1.0f});
        auto& car = o.AddComponent<game::CarController>();
        car.carBody = body;
        body.SetVelocity(velocity);
        level->carController = car;
        return car;
    }

    // A zombie of the given kind from its record, feet on the ground at x.
    template <typename T>
    T& MakeZombie(game::ZombieRecord record, float x) {
        engine::SceneObject& o = game::HazardPrefabs::BuildZombie(*scene, record, {x, kGroundY});
        return *o.GetComponent<T>();
    }

    static game::ZombieRecord Record(game::Zombie::ZombieType kind, const char* animation,
                                     float speed = 1.0f) {
        game::ZombieRecord r;
        r.kind = kind;
        r.animation = animation;
        r.walkSpeed = r.runSpeed = speed;
        r.randomAnimation = false;
        r.randomSkin = false;
        return r;
    }

    // Loudest sample the device played during the next n frames.
    float PeakOfNextFrames(int n) {
        return testing_support::PeakOfNextFrames(n, [this](int frames) { Frames(frames); });
    }

    // Looks at x (the camera's centre) or far away from everything.
    void LookAt(float x) { camera->transform().SetPosition({x, 2.0f, -10.0f}); }
    void LookAway() { LookAt(10000.0f); }

    int Hits() const { return level->run.zombiesHit; }
    int Coins() const { return level->run.zombieCoins; }

    game::LevelData levelData;
    engine::PhysicsWorld* world = nullptr;        // not owning
    engine::Camera2D* camera = nullptr;           // not owning
    game::LevelMusicController* music = nullptr;  // not owning
    game::LevelController* level = nullptr;       // not owning
};

}  // namespace hazard_test
