// The engine's frame over 360 behaviours: none of which has a frame hook, against the same number
// whose classes declare empty FixedUpdate, Update and LateUpdate (what every behaviour cost before the
// engine skipped the hooks a class does not have), and against a level's usual mix of a tenth with an
// Update. Null renderer; one fixed step a frame.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"

namespace {

struct Hookless : engine::Behaviour {};
struct EmptyHooks : engine::Behaviour {
    void FixedUpdate() override {}
    void Update() override {}
    void LateUpdate() override {}
};
struct Counting : engine::Behaviour {
    int frames = 0;
    void Update() override { ++frames; }
};

constexpr int kBehaviours = 360;

// kind 0: no hooks; 1: all three hooks, empty; 2: one in ten with an Update.
void BM_FrameOverBehaviours(benchmark::State& state) {
    engine::Engine engine;
    engine::SceneManager::SetBuildList({"bench"});
    engine::SceneManager::RegisterBuilder("bench", [](engine::SceneBuild&) {});
    engine::Scene& scene = engine.LoadNow("bench");
    for (int i = 0; i < kBehaviours; ++i) {
        engine::SceneObject& o = scene.CreateObject("o");
        switch (state.range(0)) {
            case 0:
                o.AddComponent<Hookless>();
                break;
            case 1:
                o.AddComponent<EmptyHooks>();
                break;
            default:
                if (i % 10 == 0) {
                    o.AddComponent<Counting>();
                } else {
                    o.AddComponent<Hookless>();
                }
        }
    }
    engine.Frame(1.0 / 60.0);
    for (auto _ : state) engine.Frame(1.0 / 60.0);
    state.SetLabel(state.range(0) == 0 ? "no hooks" : state.range(0) == 1 ? "empty hooks" : "a tenth Update");
}
BENCHMARK(BM_FrameOverBehaviours)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

}  // namespace
