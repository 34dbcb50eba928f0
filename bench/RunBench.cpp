// Whole runs of sections in their real level scenes, headless, driven by the autopilot from the first frame
// to the end of the result screen's count, with the last car at full upgrades so that every run is the
// whole section (the tutorial with its own car). "EverySection" runs each of the 25 once and finds the
// slowest to simulate; "SlowestSection" then runs that one three times, "LongestSection" level 8, section 3
// (1.5 km) once. Reported side by side from one run:
//  - "sim_per_wall": simulated game seconds per wall-clock second of the frames (the scene build and this
//    benchmark's own counting between frames not counted), the figure that bounds how fast headless runs
//    and scenario tests go; of several runs, the median;
//  - "sim_per_cpu": the same per second of this thread's processor time, which a loaded machine disturbs
//    far less than the wall clock;
//  - "fixed_us" and "box2d_us": the mean fixed step (every behaviour's FixedUpdate, the fixed-step routines
//    and the physics system: transform sync, Box2D, contact delivery) against the mean time Box2D itself
//    spent in b2World::Step of the same world and the same steps, by its own profile; "ratio" is the one
//    over the other;
//  - "frame_us": the whole frame's game work without drawing (the budget is 2 ms);
//  - Box2D's own split of its step ("collide_us", "solve_us", "broadphase_us"), and the mean count of
//    bodies, of bodies in the step (enabled), of awake moving ones among them and of contacts, which is what
//    the physics cost follows, and how many times the tunnel guard put a body back on the ground;
//  - "won" (1 when the run reached the finish line) and "distance_m".
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Summary.h"
#include "app/Autopilot.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/DesktopAdComponent.h"
#include "engine/prefs/Preferences.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/NullRenderer2D.h"
#include "level/ui/LevelUIController.h"
#include "level/ui/ResultScreen.h"
#include "run/RunLink.h"
#include "run/RunState.h"
#include "scenes/LevelScene.h"
#include "scenes/SceneList.h"
#include "state/GameDataManager.h"
#include "state/PrefArrayCodec.h"

namespace {

using Clock = std::chrono::steady_clock;
using game::RunLink;

constexpr double kFrame = 1.0 / 60.0;
constexpr double kLimitSeconds = 400.0;  // of game time; a run that takes longer is reported unfinished

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

bool CountFinished() {
    if (!RunLink::GameLostFlag()) return false;
    const game::LevelUIController* ui = game::LevelUIController::I.Get();
    const game::ResultScreen* result = ui ? ui->resultScreen.Get() : nullptr;
    return !result || result->phase() == game::ResultScreen::Phase::Final;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

// One whole run of `scene`; its figures by the names of the counters.
std::map<std::string, double> RunOnce(const std::string& scene) {
    int level = 0, section = 0;
    const bool tutorial = std::sscanf(scene.c_str(), "lvl_%d_%d", &level, &section) != 2;
    engine::Random::Seed(1);  // the same zombies and crates every time
    auto store = engine::Preferences::InMemory();
    engine::Preferences::SetCurrent(store.get());
    if (!tutorial) {
        game::PrefArrayCodec::SetBool(game::GameDataManager::kShowTutorialKey, false);
        game::GameDataManager::LoadTutorial();
        store->SetInt(game::GameDataManager::kLevelKey, level);
        store->SetInt(game::GameDataManager::kSectionKey, section);
        store->SetInt(game::GameDataManager::kCarKey, 7);
        const int full[] = {8, 3, 3, 3, 8, 3, 6, 6};
        game::PrefArrayCodec::SetIntArray(game::GameDataManager::UpgradeKey(7), full);
    }

    engine::NullRenderer2D screen{1280, 720};
    auto engine = std::make_unique<engine::Engine>();
    engine->SetRenderer(&screen);
    engine->Module<engine::FrameRenderer>().enabled = false;
    game::SceneList::Register();
    engine::InstallDesktopAds("instant");
    engine->PersistentScene().CreateObject("Autopilot").AddComponent<game::Autopilot>();
    engine->LoadNow(scene);
    engine::PhysicsWorld* world = engine::SceneManager::activeScene().GetSystem<engine::PhysicsWorld>();

    // The fixed steps run between the frame's platform stage and its input stage.
    Clock::time_point fixedStart;
    double fixedSeconds = 0.0;
    engine->AddStageHook(engine::Engine::Stage::Platform, [&] { fixedStart = Clock::now(); });
    engine->AddStageHook(engine::Engine::Stage::Input,
                         [&] { fixedSeconds += Seconds(Clock::now() - fixedStart); });

    double box2dMs = 0.0, collideMs = 0.0, solveMs = 0.0, broadphaseMs = 0.0, frameSeconds = 0.0;
    double cpuSeconds = 0.0, bodies = 0.0, enabled = 0.0, awake = 0.0, contacts = 0.0;
    long frames = 0;
    const double gameStart = engine::Time::timeAsDouble();
    while (!CountFinished() && engine::Time::timeAsDouble() - gameStart < kLimitSeconds) {
        const auto f0 = Clock::now();
        const double c0 = bench_support::ThreadSeconds();
        engine->Frame(kFrame);
        cpuSeconds += bench_support::ThreadSeconds() - c0;
        frameSeconds += Seconds(Clock::now() - f0);
        if (world) {
            const b2Profile& profile = world->Native().GetProfile();
            box2dMs += profile.step;
            collideMs += profile.collide;
            solveMs += profile.solve;
            broadphaseMs += profile.broadphase;
            bodies += world->Native().GetBodyCount();
            contacts += world->Native().GetContactCount();
            for (const b2Body* b = world->Native().GetBodyList(); b; b = b->GetNext()) {
                // A disabled body keeps its awake flag, but Box2D leaves it out of the step.
                if (!b->IsEnabled()) continue;
                ++enabled;
                awake += b->IsAwake() && b->GetType() != b2_staticBody;
            }
        }
        ++frames;
    }
    const double simulated = engine::Time::timeAsDouble() - gameStart;

    std::map<std::string, double> c;
    const double n = static_cast<double>(std::max(frames, 1L));
    c["sim_per_wall"] = frameSeconds > 0.0 ? simulated / frameSeconds : 0.0;
    c["sim_per_cpu"] = cpuSeconds > 0.0 ? simulated / cpuSeconds : 0.0;
    c["game_s"] = simulated;
    c["fixed_us"] = fixedSeconds / n * 1e6;
    c["box2d_us"] = box2dMs / n * 1e3;
    c["collide_us"] = collideMs / n * 1e3;
    c["solve_us"] = solveMs / n * 1e3;
    c["broadphase_us"] = broadphaseMs / n * 1e3;
    c["bodies"] = bodies / n;
    c["enabled"] = enabled / n;
    c["awake"] = awake / n;
    c["contacts"] = contacts / n;
    c["tunnels_caught"] = world ? world->TunnelsCaught() : 0;
    c["ratio"] = box2dMs > 0.0 ? fixedSeconds * 1e3 / box2dMs : 0.0;
    c["frame_us"] = frameSeconds / n * 1e6;
    c["won"] = RunLink::Current().outcome == game::RunState::Outcome::Won;
    c["distance_m"] = RunLink::Current().distance;
    engine.reset();
    engine::Preferences::SetCurrent(nullptr);
    return c;
}

// The section the scan below found slowest to simulate; level 8, section 1 until it has run.
std::string& Slowest() {
    static std::string name = "lvl_8_1";
    return name;
}

// Runs `scene` once per iteration and reports the median of each figure.
void RunSection(benchmark::State& state, const std::string& scene, const std::string& key) {
    engine::Log::SetStderrLevel(engine::LogLevel::Error);
    std::map<std::string, std::vector<double>> runs;
    for (auto _ : state) {
        for (const auto& [name, value] : RunOnce(scene)) runs[name].push_back(value);
    }
    for (const auto& [name, values] : runs) state.counters[name] = Median(values);
    state.SetLabel(scene);
    bench_support::Publish("run." + key + ".sim_per_wall", state.counters["sim_per_wall"]);
    bench_support::Publish("run." + key + ".sim_per_cpu", state.counters["sim_per_cpu"]);
    bench_support::Publish("run." + key + ".ratio", state.counters["ratio"]);
}

void BM_RunEverySectionWithAutopilot(benchmark::State& state) {
    engine::Log::SetStderrLevel(engine::LogLevel::Error);
    for (auto _ : state) {
        double slowest = 1e30;
        for (const std::string& scene : game::LevelScene::SceneNames()) {
            // Judged by processor time: on a shared machine the wall clock picks whoever was unlucky.
            const double speed = RunOnce(scene)["sim_per_cpu"];
            bench_support::Publish("scan." + scene + ".sim_per_cpu", speed);
            if (speed < slowest) {
                slowest = speed;
                Slowest() = scene;
            }
        }
        state.counters["slowest_sim_per_cpu"] = slowest;
    }
    state.SetLabel("slowest: " + Slowest());
}
void BM_RunSlowestSectionWithAutopilot(benchmark::State& state) { RunSection(state, Slowest(), "slowest"); }
void BM_RunLongestSectionWithAutopilot(benchmark::State& state) { RunSection(state, "lvl_8_3", "longest"); }
BENCHMARK(BM_RunEverySectionWithAutopilot)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RunSlowestSectionWithAutopilot)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RunLongestSectionWithAutopilot)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
