// Level scenes: building each of the 25 (its art already in the atlas, as every build after a level's
// first is; the median and slowest go out as counters), a first build with the art still to rasterise,
// one fixed physics step of the biggest level's static world (ground chains, triggers, wall and the
// collector's moving sensor), and a whole headless frame of that level with the free camera driving
// along at 20 m/s, drawn into the null renderer (culling, terrain meshes, background).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Summary.h"
#include "camera/FlyCamera.h"
#include "engine/content/ContentCache.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/DesktopAdComponent.h"
#include "engine/prefs/Preferences.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/NullRenderer2D.h"
#include "scenes/LevelScene.h"
#include "scenes/SceneList.h"
#include "state/GameDataManager.h"
#include "state/PrefArrayCodec.h"

namespace {

using Clock = std::chrono::steady_clock;
using game::LevelScene;

constexpr double kFrame = 1.0 / 60.0;
constexpr const char* kBiggest = "lvl_8_3";  // the longest section, with the most ground points

// An engine with the level builders, a null screen and an in-memory store for the persistent root.
struct LevelEngine {
    LevelEngine() {
        engine::Preferences::SetCurrent(store.get());
        engine.SetRenderer(&screen);
        engine::SceneManager::SetBuildList(LevelScene::SceneNames());
        LevelScene::Register();
        engine.Module<engine::FrameRenderer>().enabled = false;
    }
    ~LevelEngine() { engine::Preferences::SetCurrent(nullptr); }

    std::unique_ptr<engine::Preferences> store = engine::Preferences::InMemory();
    engine::NullRenderer2D screen{1920, 1080};
    engine::Engine engine;
};

// Quiet: a missing-kind or "AAA" line per build would flood the output.
struct QuietLog {
    QuietLog() { engine::Log::SetStderrLevel(engine::LogLevel::Error); }
    ~QuietLog() { engine::Log::SetStderrLevel(engine::LogLevel::Warning); }
};

void BM_LevelSceneBuild(benchmark::State& state) {
    QuietLog quiet;
    LevelEngine e;
    const std::string name = LevelScene::SceneNames()[static_cast<size_t>(state.range(0))];
    e.engine.LoadNow(name);  // rasterises the level's art once
    for (auto _ : state) e.engine.LoadNow(name);
    state.SetLabel(name);
}
BENCHMARK(BM_LevelSceneBuild)->DenseRange(0, 24)->Unit(benchmark::kMillisecond);

// Every scene built once per pass: the median and the slowest of the 25, in milliseconds.
void BM_LevelSceneBuildAll(benchmark::State& state) {
    QuietLog quiet;
    LevelEngine e;
    for (const std::string& name : LevelScene::SceneNames()) e.engine.LoadNow(name);
    std::vector<std::vector<double>> times(LevelScene::SceneNames().size());
    for (auto _ : state) {
        for (size_t i = 0; i < LevelScene::SceneNames().size(); ++i) {
            const auto t0 = Clock::now();
            e.engine.LoadNow(LevelScene::SceneNames()[i]);
            times[i].push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        }
    }
    std::vector<double> perScene;
    for (std::vector<double>& t : times) {
        std::sort(t.begin(), t.end());
        perScene.push_back(t[t.size() / 2]);
    }
    std::sort(perScene.begin(), perScene.end());
    state.counters["median_ms"] = perScene[perScene.size() / 2];
    state.counters["slowest_ms"] = perScene.back();
}
BENCHMARK(BM_LevelSceneBuildAll)->Unit(benchmark::kMillisecond)->Iterations(5);

// A program run's first build of the biggest level: its pictures are rasterised into the atlas too.
void BM_LevelSceneFirstBuild(benchmark::State& state) {
    QuietLog quiet;
    for (auto _ : state) {
        state.PauseTiming();
        auto e = std::make_unique<LevelEngine>();
        state.ResumeTiming();
        e->engine.LoadNow(kBiggest);
        state.PauseTiming();
        e.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LevelSceneFirstBuild)->Unit(benchmark::kMillisecond)->Iterations(3);

// Every level scene built as a program's first build of it (a fresh engine, its pictures not in the atlas)
// with the game's whole scene list, once with an empty art cache and once with the cache that build left,
// then rebuilt warm in the same engine: wall milliseconds per scene, in the summary table.
struct GameEngine {
    GameEngine() {
        engine::Preferences::SetCurrent(store.get());
        game::PrefArrayCodec::SetBool(game::GameDataManager::kShowTutorialKey, false);
        game::GameDataManager::LoadTutorial();
        engine.SetRenderer(&screen);
        engine.Module<engine::FrameRenderer>().enabled = false;
        game::SceneList::Register();
        engine::InstallDesktopAds("instant");
    }
    ~GameEngine() { engine::Preferences::SetCurrent(nullptr); }

    std::unique_ptr<engine::Preferences> store = engine::Preferences::InMemory();
    engine::NullRenderer2D screen{1920, 1080};
    engine::Engine engine;
};

void BM_EveryLevelFirstAndWarmBuild(benchmark::State& state) {
    QuietLog quiet;
    namespace fs = std::filesystem;
    const fs::path cache = fs::temp_directory_path() / ("dfr-bench-art-" + std::to_string(getpid()));
    auto ms = [](Clock::time_point t0) {
        return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    };
    for (auto _ : state) {
        for (const std::string& name : LevelScene::SceneNames()) {
            std::error_code ec;
            fs::remove_all(cache, ec);
            engine::ContentCache::SetEngineFolder(cache.string());
            for (const char* kind : {"cold_ms", "first_ms"}) {
                auto e = std::make_unique<GameEngine>();
                const auto t0 = Clock::now();
                e->engine.LoadNow(name);
                bench_support::Publish("build." + name + "." + kind, ms(t0));
                if (std::string(kind) == "first_ms") {
                    const auto t1 = Clock::now();
                    e->engine.LoadNow(name);
                    bench_support::Publish("build." + name + ".warm_ms", ms(t1));
                }
            }
        }
    }
    engine::ContentCache::SetEngineFolder("");
    std::error_code ec;
    fs::remove_all(cache, ec);
    double worst = 0.0;
    for (const std::string& name : LevelScene::SceneNames()) {
        worst = std::max(worst, bench_support::Figures()["build." + name + ".first_ms"]);
    }
    state.counters["slowest_first_ms"] = worst;
}
BENCHMARK(BM_EveryLevelFirstAndWarmBuild)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_BiggestLevelStaticWorldStep(benchmark::State& state) {
    QuietLog quiet;
    LevelEngine e;
    engine::Scene& scene = e.engine.LoadNow(kBiggest);
    engine::PhysicsWorld& world = engine::PhysicsWorld::Of(scene);
    for (int i = 0; i < 60; ++i) e.engine.Frame(kFrame);  // settle, let everything that may sleep sleep
    for (auto _ : state) world.FixedStep(static_cast<float>(kFrame));
    state.counters["bodies"] = world.BodyCount();
    state.counters["chunks"] = static_cast<double>(LevelScene::LastBuilt()->terrainChunks.size());
}
BENCHMARK(BM_BiggestLevelStaticWorldStep)->Unit(benchmark::kMicrosecond);

void BM_BiggestLevelFrameFlying(benchmark::State& state) {
    QuietLog quiet;
    LevelEngine e;
    LevelScene::fly = {true, std::nullopt};
    engine::Scene& scene = e.engine.LoadNow(kBiggest);
    LevelScene::fly = {};
    e.engine.Module<engine::FrameRenderer>().enabled = true;
    e.engine.Frame(kFrame);
    auto* fly = scene.Find("FlyCamera")->GetComponent<game::FlyCamera>();
    const game::LevelFile& level = LevelScene::LastBuilt()->level;
    float x = level.start.x;
    for (auto _ : state) {
        x += 20.0f * static_cast<float>(kFrame);
        if (x > level.finish.x) x = level.start.x;
        fly->MoveTo(x);
        e.engine.Frame(kFrame);
    }
    state.counters["triangles"] = e.screen.LastFrameStats().triangles;
    state.counters["draw_calls"] = e.screen.LastFrameStats().drawCalls;
}
BENCHMARK(BM_BiggestLevelFrameFlying)->Unit(benchmark::kMicrosecond);

}  // namespace
