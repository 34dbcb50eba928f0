// The car's own work per fixed step against the whole frame it runs in. A shipped car (with every
// upgrade) drives with gas held over 1.5 km of rolling chain terrain; each iteration runs one engine
// frame of one fixed step (untimed) and then, timed, the car's physics step, its frame update (the
// too-slow watch) and one pass of its ground rays, the work the driving model adds to a frame. The
// "frame_us" counter is the whole frame (physics, routines, tweens, the car) for comparison, and
// "ratio" the car's share of it. The world is built again every 3000 steps (50 s of play), untimed.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/content/ContentPath.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/ChainCollider.h"
#include "engine/physics/PhysicsConfigReader.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/Preferences.h"
#include "state/GameDataManager.h"
#include "vehicle/CarController.h"
#include "vehicle/CarDataReader.h"
#include "vehicle/CarPrefab.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kStepsPerBuild = 3000;
constexpr int kChunks = 30;
constexpr float kChunkLength = 50.0f;  // metres

float Height(float x) { return 3.0f * std::sin(x / 40.0f) + 1.5f * std::sin(x / 13.0f); }

struct World {
    std::unique_ptr<engine::Engine> engine;
    game::CarController* car = nullptr;  // not owning: the scene owns it

    void Build(int carId) {
        engine.reset();
        engine = std::make_unique<engine::Engine>();
        engine::SceneManager::SetBuildList({"bench"});
        engine::SceneManager::RegisterBuilder("bench", [](engine::SceneBuild&) {});
        engine::Scene& scene = engine->LoadNow("bench");
        scene.AddSystem<engine::PhysicsWorld>(
            engine::PhysicsConfigReader::LoadOrDefault(engine::ContentPath::Resolve("config/physics.json")));
        auto& state = scene.CreateObject("GameDataManager").AddComponent<game::GameDataManager>();
        engine->Frame(1.0 / 60.0);
        state.SetTutorial(false);
        state.SetCarID(carId);
        state.SetUpgradeLevels(carId, std::vector<int>{8, 3, 3, 3, 8, 3, 6, 6});
        for (int c = 0; c < kChunks; ++c) {
            std::vector<engine::Vec2> points;
            for (int i = 0; i <= static_cast<int>(kChunkLength); ++i) {
                const float x = static_cast<float>(c) * kChunkLength + static_cast<float>(i);
                points.push_back({x, Height(x)});
            }
            auto& chunk = scene.CreateObject("terrain");
            chunk.layer = 22;
            chunk.AddComponent<engine::ChainCollider>().SetPoints(std::move(points));
        }
        const game::CarRecord record = *game::CarDataReader::Load(game::CarDataReader::FileName(carId));
        engine::SceneObject& root = game::CarPrefab::Build(scene, record);
        car = root.GetComponent<game::CarController>();
        car->SetCar();
        root.transform().SetPosition({5.0f, Height(5.0f) + 2.0f, 0});
        for (int i = 0; i < 60; ++i) engine->Frame(1.0 / 60.0);
        car->GasDown();
    }
};

void BM_CarLogicPerStep(benchmark::State& state) {
    engine::Log::SetStderrLevel(engine::LogLevel::Error);
    auto store = engine::Preferences::InMemory();
    engine::Preferences::SetCurrent(store.get());
    const int carId = static_cast<int>(state.range(0));
    World world;
    world.Build(carId);
    int steps = 0;
    double carSeconds = 0.0, frameSeconds = 0.0;
    const double dt = static_cast<double>(engine::Time::fixedDeltaTime());
    for (auto _ : state) {
        if (++steps % kStepsPerBuild == 0) world.Build(carId);
        const auto f0 = Clock::now();
        world.engine->Frame(dt);
        const auto c0 = Clock::now();
        world.car->FixedUpdate();
        world.car->Update();
        world.car->GroundChecker().Check(*world.car);
        const auto c1 = Clock::now();
        const double car = std::chrono::duration<double>(c1 - c0).count();
        carSeconds += car;
        frameSeconds += std::chrono::duration<double>(c0 - f0).count();
        state.SetIterationTime(car);
    }
    state.counters["frame_us"] = benchmark::Counter(frameSeconds * 1e6 / static_cast<double>(steps));
    state.counters["ratio"] = benchmark::Counter(frameSeconds > 0 ? carSeconds / frameSeconds : 0.0);
    state.counters["distance_m"] = benchmark::Counter(world.car->transform().Position().x);
    world.engine.reset();
    engine::Preferences::SetCurrent(nullptr);
}
BENCHMARK(BM_CarLogicPerStep)->Arg(0)->Arg(5)->Arg(7)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
