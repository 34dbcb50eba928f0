#pragma once
// Fixtures for the car: a fresh engine and scene with the game's physics layers, an in-memory store
// with a game state manager, the car's calls into the level recorded, and small ground pieces.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "engine/content/ContentPath.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ChainCollider.h"
#include "engine/physics/PhysicsConfigReader.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/Preferences.h"
#include "run/RunLink.h"
#include "run/RunState.h"
#include "state/GameDataManager.h"
#include "state/PrefArrayCodec.h"
#include "state/SoundManager.h"
#include "support/EngineTest.h"
#include "vehicle/CarController.h"
#include "vehicle/CarDataReader.h"
#include "vehicle/CarPrefab.h"
#include "vehicle/Gun.h"

namespace vehicle_test {

// What the car asked of the level.
struct LevelCalls {
    int startTimer = 0;
    int gameLost = 0;
    int noFuel = 0;
    int noTurbo = 0;
    int tooSlow = 0;
    int hideTooSlow = 0;
    int continuePlay = 0;
    int shots = 0;
    std::vector<int> bulletCounter;
    std::vector<std::pair<bool, game::RunLink::Hint>> hints;  // (animate, hint)
    std::vector<double> gameLostAt;                           // game time of each GameLost
    // As the level controller does once the run is really over.
    bool gameLostEndsRun = false;

    int HintCount(bool animate, game::RunLink::Hint hint) const {
        int n = 0;
        for (const auto& h : hints) n += h.first == animate && h.second == hint;
        return n;
    }
};

// A record whose upgrade tables tell their index apart: entry i of each is base + step × i.
inline game::CarRecord IndexedRecord(int carId = 0) {
    game::CarRecord r = game::CarPrefab::FallbackRecord();
    game::CarData& d = r.data;
    d.carId = carId;
    auto table = [](size_t n, float base, float step) {
        std::vector<float> v;
        for (size_t i = 0; i < n; ++i) v.push_back(base + step * static_cast<float>(i));
        return v;
    };
    d.turboAccelerations = table(9, 300, 10);
    d.turboSpeeds = table(9, 30, 1);
    d.turboAmounts = table(9, 0, 2);
    d.turboBurnRate = 1.0f;
    d.hillAccelerationCoefs = table(4, 50, 5);
    d.armorCoefs = table(4, 1.0f, -0.1f);
    d.ammunations = {0.0f, 5.5f, 12.9f, 20.0f};
    d.fuelAmounts = table(9, 20, 2);
    d.weightCoefs = table(4, 1.0f, 0.25f);
    d.fuelBurnRates = table(7, 1.0f, 0.1f);
    d.accelerations = table(7, 150, 10);
    d.steadyFuelBurnRate = 0.2f;
    d.maxSpeeds = table(7, 16, 1);
    return r;
}

class CarSceneTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        previousStore = engine::Preferences::HasCurrent() ? &engine::Preferences::Current() : nullptr;
        engine::Preferences::SetCurrent(store.get());
        game::SoundManager::EnableMusic(true);
        game::SoundManager::EnableSound(true);
        world = &scene->AddSystem<engine::PhysicsWorld>(
            engine::PhysicsConfigReader::LoadOrDefault(engine::ContentPath::Resolve("config/physics.json")));
        state = &scene->CreateObject("GameDataManager").AddComponent<game::GameDataManager>();
        Frames(1);  // the manager registers itself
        tutorialBefore = game::GameDataManager::ShowTutorial();
        state->SetTutorial(false);
        InstallLevel();
    }
    void TearDown() override {
        game::RunLink::Reset();
        game::RunLink::ResetHints();
        game::RunLink::Leave(run);
        game::Gun::SetZombieShotHook(nullptr);
        state->SetTutorial(tutorialBefore);  // class-wide: later tests find it as it was
        EngineTest::TearDown();
        engine::Preferences::SetCurrent(previousStore);
    }

    void InstallLevel() {
        game::RunLink::Hooks h;
        h.startTimer = [this] { ++calls.startTimer; };
        h.gameLost = [this] {
            ++calls.gameLost;
            calls.gameLostAt.push_back(engine::Time::timeAsDouble());
            if (calls.gameLostEndsRun) game::RunLink::SetGameLostFlag(true);
        };
        h.showNoFuelText = [this] { ++calls.noFuel; };
        h.showNoTurboText = [this] { ++calls.noTurbo; };
        h.showTooSlowText = [this] { ++calls.tooSlow; };
        h.hideTooSlowText = [this] { ++calls.hideTooSlow; };
        h.updateBulletCounter = [this](int b) { calls.bulletCounter.push_back(b); };
        h.continuePlay = [this] { ++calls.continuePlay; };
        h.playShotSound = [this] { ++calls.shots; };
        game::RunLink::Install(std::move(h));
        game::RunLink::InstallHints(
            {[this](game::RunLink::Hint hint) { calls.hints.emplace_back(true, hint); },
             [this](game::RunLink::Hint hint) { calls.hints.emplace_back(false, hint); }});
        // The run the car reads and writes, as a live level controller's.
        game::RunLink::Join(run);
        run.gameLost = false;
    }

    // Frames of exactly one fixed step each.
    void Steps(int n) { Frames(n, static_cast<double>(engine::Time::fixedDeltaTime())); }
    void Seconds(double s) { Steps(static_cast<int>(s / engine::Time::fixedDeltaTime() + 0.5)); }

    // A static strip of ground through the points (world metres) on a ground layer.
    engine::SceneObject& Ground(std::vector<engine::Vec2> points, int layer = 9) {
        engine::SceneObject& g = scene->CreateObject("Ground");
        g.layer = layer;
        g.AddComponent<engine::ChainCollider>().SetPoints(std::move(points));
        return g;
    }
    // A static box of ground, centre and size in metres.
    engine::SceneObject& GroundBox(engine::Vec2 centre, engine::Vec2 size, int layer = 9) {
        engine::SceneObject& g = scene->CreateObject("GroundBox");
        g.layer = layer;
        g.transform().SetPosition({centre.x, centre.y, 0});
        g.AddComponent<engine::BoxCollider>().SetSize(size);
        return g;
    }

    // Lays a shipped section's ground as its level file gives it; returns the start marker and the
    // finish line's x.
    std::pair<engine::Vec2, float> LaySection(const std::string& name) {
        const nlohmann::json level =
            nlohmann::json::parse(*engine::ContentPath::ReadText("levels/" + name + ".json"));
        for (const nlohmann::json& chunk : level["terrain"]["chunks"]) {
            std::vector<engine::Vec2> points;
            for (const nlohmann::json& p : chunk["points"])
                points.push_back({p[0].get<float>(), p[1].get<float>()});
            Ground(std::move(points), chunk["layer"].get<int>());
        }
        const engine::Vec2 start{level["start"][0].get<float>(), level["start"][1].get<float>()};
        return {start, level["finish"][0].get<float>()};
    }

    // Builds the car, sets it up from the stored upgrade levels and places its root at `at`.
    game::CarController& MakeCar(const game::CarRecord& record, engine::Vec2 at = {0, 0}) {
        engine::SceneObject& root = game::CarPrefab::Build(*scene, record);
        game::CarController& car = *root.GetComponent<game::CarController>();
        car.SetCar();
        root.transform().SetPosition({at.x, at.y, 0});
        return car;
    }
    // A car standing on flat ground at y = 0, settled on its wheels, started by one gas tap.
    game::CarController& CarOnFlat(const game::CarRecord& record) {
        Ground({{-200, 0}, {2000, 0}});
        game::CarController& car = MakeCar(record, {0, StandHeight(record)});
        Seconds(1.0);
        return car;
    }
    // Root height at which the wheels just touch ground at y = 0: the root stands on its wheels.
    static float StandHeight(const game::CarRecord&) { return 0.0f; }
    static game::CarRecord Shipped(int carId) {
        return *game::CarDataReader::Load(game::CarDataReader::FileName(carId));
    }

    std::unique_ptr<engine::Preferences> store = engine::Preferences::InMemory();
    engine::Preferences* previousStore = nullptr;  // not owning
    engine::PhysicsWorld* world = nullptr;         // not owning: the scene owns it
    game::GameDataManager* state = nullptr;        // not owning: the scene owns it
    LevelCalls calls;
    game::RunState run;
    bool tutorialBefore = true;
};

}  // namespace vehicle_test
