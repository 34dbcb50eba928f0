// Cost of one tween update: 10,000 running float tweens advanced by one frame, reported per tween
// ("per_tween" is seconds per tween per update, so 15n reads 15 ns). The plain case uses the default
// ease; variants add what game tweens carry: a trigonometric ease (in-out sine, the bobbing objects'),
// a target object checked every update, an OnUpdate callback, and sequences of two steps.
// The tweens loop forever (yo-yo) so that every update does the same work.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/TweenManager.h"

namespace {

using engine::Ease;
using engine::LoopType;
using engine::TweenManager;

constexpr float kFrame = 1.0f / 60.0f;

enum class Variant { Plain, SineEase, WithTarget, WithOnUpdate, InSequence };

void Run(benchmark::State& state, Variant variant) {
    const int count = static_cast<int>(state.range(0));
    engine::Log::SetStderrLevel(engine::LogLevel::Error);
    auto eng = std::make_unique<engine::Engine>();
    TweenManager& tweens = eng->Module<TweenManager>();
    std::vector<float> values(static_cast<size_t>(count), 0.0f);
    engine::SceneObject& holder = eng->ActiveScene().CreateObject("holder");
    int updates = 0;
    for (int i = 0; i < count; ++i) {
        float* v = &values[static_cast<size_t>(i)];  // not owning
        auto get = [v] { return *v; };
        auto set = [v](float x) { *v = x; };
        // Durations differ so that the tweens are not all at the same point of their curve.
        const float duration = 0.5f + 0.001f * static_cast<float>(i % 500);
        if (variant == Variant::InSequence) {
            if (i % 2 == 1) continue;
            tweens.NewSequence()
                .Append(tweens.To(get, set, 1.0f, duration))
                .Append(tweens.To(get, set, 0.0f, duration))
                .SetLoops(-1);
            continue;
        }
        auto t = tweens.To(get, set, 1.0f, duration, variant == Variant::WithTarget ? &holder : nullptr)
                     .SetLoops(-1, LoopType::Yoyo);
        if (variant == Variant::SineEase) t.SetEase(Ease::InOutSine);
        if (variant == Variant::WithOnUpdate) t.OnUpdate([&updates] { ++updates; });
    }
    tweens.Update(kFrame, kFrame);  // tweens made before the first update wait for it
    for (auto _ : state) {
        tweens.Update(kFrame, kFrame);
        benchmark::DoNotOptimize(values.data());
        benchmark::ClobberMemory();
    }
    state.counters["per_tween"] =
        benchmark::Counter(static_cast<double>(count),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["slots"] = static_cast<double>(tweens.SlotCount());
    benchmark::DoNotOptimize(updates);
}

void BM_TweenUpdateFloat(benchmark::State& state) { Run(state, Variant::Plain); }
void BM_TweenUpdateFloatSineEase(benchmark::State& state) { Run(state, Variant::SineEase); }
void BM_TweenUpdateFloatWithTarget(benchmark::State& state) { Run(state, Variant::WithTarget); }
void BM_TweenUpdateFloatWithOnUpdate(benchmark::State& state) { Run(state, Variant::WithOnUpdate); }
void BM_TweenUpdateSequenceSteps(benchmark::State& state) { Run(state, Variant::InSequence); }

BENCHMARK(BM_TweenUpdateFloat)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TweenUpdateFloatSineEase)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TweenUpdateFloatWithTarget)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TweenUpdateFloatWithOnUpdate)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TweenUpdateSequenceSteps)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
