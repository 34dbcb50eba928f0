// How the cost of a frame grows with what is awake: a stress stretch of flat road with N bodies awake and
// in view, half of them zombies walking (every kind), half crates lying in a row beyond them, each two
// metres from the next so that the crowd neither piles up nor jams. The road is as long as the crowd
// needs, so the bodies stand as densely at every N. For N = 50, 200 and 800 the figures are the mean
// fixed step (game logic and physics) and the mean whole frame without drawing, and each per awake body;
// the step time grows no faster than linearly when the per-body cost at 800 is no higher than at 50. Each
// is timed by the wall clock and by this thread's processor time, which a loaded machine disturbs less.
// The crates are woken before each frame (untimed), so that they stay in the solver as crates being
// pushed about would, instead of falling asleep after half a second.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "Summary.h"
#include "engine/content/ContentPath.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Body.h"
#include "engine/physics/ChainCollider.h"
#include "engine/physics/PhysicsConfigReader.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera2D.h"
#include "hazards/HazardPrefabs.h"
#include "hazards/ObstacleRecord.h"
#include "hazards/Zombie.h"
#include "hazards/ZombieRecord.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kDt = 1.0 / 60.0;
constexpr float kSpacing = 2.0f;  // metres between neighbours in the crowd and in the row of crates
constexpr int kSettleFrames = 30;

struct Walker {
    game::Zombie::ZombieType kind;
    const char* animation;
};
constexpr Walker kWalkers[] = {{game::Zombie::ZombieType::Small, "walk"},
                               {game::Zombie::ZombieType::Big, "walk"},
                               {game::Zombie::ZombieType::Large, "run"}};

class StressStretch {
public:
    explicit StressStretch(int bodies) {
        engine = std::make_unique<engine::Engine>();
        engine::SceneManager::SetBuildList({"growth"});
        engine::SceneManager::RegisterBuilder("growth", [](engine::SceneBuild&) {});
        engine::Scene& scene = engine->LoadNow("growth");
        engine::Random::Seed(5);
        scene.AddSystem<engine::PhysicsWorld>(
            engine::PhysicsConfigReader::LoadOrDefault(engine::ContentPath::Resolve("config/physics.json")));
        const int zombies = bodies / 2, crates = bodies - zombies;
        const float length = kSpacing * static_cast<float>(bodies) + 20.0f;
        auto& ground = scene.CreateObject("Ground");
        ground.layer = 9;
        // Level ground comes in one-metre points; so does this road, in chains of eight edges as the level
        // builder makes them.
        for (float x0 = -10.0f; x0 < length; x0 += 8.0f) {
            auto& piece = scene.CreateObject("GroundPiece", &ground.transform());
            piece.layer = 9;
            std::vector<engine::Vec2> points;
            for (int i = 0; i <= 8; ++i) points.push_back({x0 + static_cast<float>(i), 0.0f});
            piece.AddComponent<engine::ChainCollider>().SetPoints(points, engine::Vec2{x0 - 1.0f, 0.0f},
                                                                  engine::Vec2{x0 + 9.0f, 0.0f});
        }
        auto& cam = scene.CreateObject("Camera");
        cam.tag = engine::Camera2D::kMainCameraTag;
        cam.transform().SetPosition({length / 2.0f - 10.0f, 0.0f, -10.0f});
        cam.AddComponent<engine::Camera2D>().orthographicSize = length / 2.0f;  // everything in view
        for (int i = 0; i < zombies; ++i) {
            game::ZombieRecord r;
            r.kind = kWalkers[i % 3].kind;
            r.animation = kWalkers[i % 3].animation;
            r.randomAnimation = false;
            r.walkSpeed = 1.0f;
            r.runSpeed = 2.5f;
            auto& z = game::HazardPrefabs::BuildZombie(scene, r, {kSpacing * static_cast<float>(i), 0.0f});
            zombieList.push_back(z.GetComponent<game::Zombie>());
        }
        for (int i = 0; i < crates; ++i) {
            engine::SceneObject& crate =
                game::HazardPrefabs::BuildObstacle(scene, game::ObstacleRecord::Crate(i % 4));
            crate.transform().SetPosition({kSpacing * static_cast<float>(zombies + i) + 4.0f, 0.7f, 0.0f});
            crateBodies.push_back(crate.GetComponent<engine::Body>());
        }
        fixedStart = Clock::now();
        engine->AddStageHook(engine::Engine::Stage::Platform, [this] {
            fixedStart = Clock::now();
            fixedCpuStart = bench_support::ThreadSeconds();
        });
        engine->AddStageHook(engine::Engine::Stage::Input, [this] {
            fixedSeconds += Seconds(Clock::now() - fixedStart);
            fixedCpuSeconds += bench_support::ThreadSeconds() - fixedCpuStart;
        });
        for (int i = 0; i < kSettleFrames; ++i) Frame();  // seen, awake, on the ground
        fixedSeconds = 0.0;
        fixedCpuSeconds = 0.0;
    }
    void Frame() {
        for (engine::Body* b : crateBodies) b->WakeUp();
        engine->Frame(kDt);
    }
    // Zombies walking and crates in the solver: what the figures are per.
    int Awake() const {
        int n = 0;
        for (const game::Zombie* z : zombieList) n += z->body && z->body->simulated() && z->body->IsAwake();
        for (const engine::Body* b : crateBodies) n += b->IsAwake();
        return n;
    }
    double fixedSeconds = 0.0;
    double fixedCpuSeconds = 0.0;

private:
    static double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }
    std::unique_ptr<engine::Engine> engine;
    std::vector<game::Zombie*> zombieList;   // not owning
    std::vector<engine::Body*> crateBodies;  // not owning
    Clock::time_point fixedStart;
    double fixedCpuStart = 0.0;
};

void BM_GrowthWithAwakeBodies(benchmark::State& state) {
    engine::Log::SetStderrLevel(engine::LogLevel::Error);
    const int bodies = static_cast<int>(state.range(0));
    StressStretch stretch(bodies);
    double frameSeconds = 0.0, frameCpuSeconds = 0.0;
    long frames = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        const double c0 = bench_support::ThreadSeconds();
        stretch.Frame();
        frameCpuSeconds += bench_support::ThreadSeconds() - c0;
        frameSeconds += std::chrono::duration<double>(Clock::now() - t0).count();
        ++frames;
    }
    const double n = static_cast<double>(frames);
    const double stepUs = stretch.fixedSeconds / n * 1e6, frameUs = frameSeconds / n * 1e6;
    const double stepCpuUs = stretch.fixedCpuSeconds / n * 1e6, frameCpuUs = frameCpuSeconds / n * 1e6;
    const int awake = stretch.Awake();
    state.counters["awake"] = awake;
    state.counters["step_us"] = stepUs;
    state.counters["frame_us"] = frameUs;
    state.counters["step_us_per_body"] = stepUs / std::max(awake, 1);
    state.counters["frame_us_per_body"] = frameUs / std::max(awake, 1);
    state.counters["step_cpu_us"] = stepCpuUs;
    state.counters["frame_cpu_us"] = frameCpuUs;
    const std::string key = "growth." + std::to_string(bodies);
    bench_support::Publish(key + ".awake", awake);
    bench_support::Publish(key + ".step_us", stepUs);
    bench_support::Publish(key + ".frame_us", frameUs);
    bench_support::Publish(key + ".step_cpu_us", stepCpuUs);
    bench_support::Publish(key + ".frame_cpu_us", frameCpuUs);
}
BENCHMARK(BM_GrowthWithAwakeBodies)
    ->Arg(50)
    ->Arg(200)
    ->Arg(800)
    ->Iterations(300)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
