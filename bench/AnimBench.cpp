// Skeletal figures: the cost of posing animated zombies each frame and of simulating ragdolls.
//  - Posing: 100 zombies of the three walking kinds, each advancing its animation state, applying it to
//    the skeleton (cross-fading between two animations for a quarter of them) and composing the bones'
//    transforms and bounds: what SkeletonAnimation does per frame. "per_figure" is the time for one.
//  - Frame: the same 100 figures as components in a scene, one whole engine frame each iteration with
//    drawing into the null renderer (sprites made on first draw, before timing).
//  - Ragdolls: 20 ragdolled zombies (10 pieces each) tumbling onto chain terrain, one engine frame (a
//    physics step plus placing every bone from its piece) each iteration; rebuilt untimed every 2 s of
//    play so that they are always moving. "per_ragdoll" is the time for one.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/anim/AnimationState.h"
#include "engine/anim/FigureLibrary.h"
#include "engine/anim/Ragdoll.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/ChainCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera2D.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/NullRenderer2D.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr int kFigures = 100;
constexpr int kRagdolls = 20;

struct Walker {
    const char* figure;
    const char* animation;
    const char* other;  // cross-faded into for some of them
};
constexpr Walker kWalkers[] = {
    {"small_zombie", "walk", "Run"}, {"big_zombie", "walk", "run2"}, {"running_zombie", "run", "Stand"}};

std::unique_ptr<engine::Engine> MakeEngine() {
    auto e = std::make_unique<engine::Engine>();
    engine::SceneManager::SetBuildList({"bench"});
    engine::SceneManager::RegisterBuilder("bench", [](engine::SceneBuild&) {});
    e->LoadNow("bench");
    return e;
}

void BM_PoseFigures(benchmark::State& state) {
    engine::Log::SetStderrLevel(engine::LogLevel::Error);
    auto e = MakeEngine();
    struct Figure {
        std::unique_ptr<engine::Skeleton> skeleton;
        std::unique_ptr<engine::AnimationState> animation;
    };
    std::vector<Figure> figures;
    for (int i = 0; i < kFigures; ++i) {
        const Walker& w = kWalkers[i % 3];
        auto data = engine::FigureLibrary::Current().Get(w.figure);
        Figure f{std::make_unique<engine::Skeleton>(data), std::make_unique<engine::AnimationState>(data)};
        f.skeleton->SetSkin(i % static_cast<int>(data->skins.size()));
        f.animation->SetAnimation(0, w.animation, true);
        f.animation->Update(0.013f * static_cast<float>(i));  // out of step with each other
        figures.push_back(std::move(f));
    }
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        for (int i = 0; i < kFigures; ++i) {
            Figure& f = figures[static_cast<size_t>(i)];
            // A quarter of them switch animation every second, so cross-fades are always under way.
            if (i % 4 == 0 && (frame + i) % 60 == 0) {
                const Walker& w = kWalkers[i % 3];
                const bool first = f.animation->GetCurrent(0)->AnimationName() == w.animation;
                f.animation->SetAnimation(0, first ? w.other : w.animation, true)->mixDuration = 0.3f;
            }
            f.animation->Update(kDt);
            f.animation->Apply(*f.skeleton);
            f.skeleton->UpdateWorldTransform();
        }
        benchmark::DoNotOptimize(figures.front().skeleton->BoneWorld(3));
    }
    state.counters["per_figure"] = benchmark::Counter(
        kFigures, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PoseFigures)->Unit(benchmark::kMicrosecond);

void BM_FrameWithFigures(benchmark::State& state) {
    engine::Log::SetStderrLevel(engine::LogLevel::Error);
    engine::NullRenderer2D renderer(1280, 720);
    auto e = MakeEngine();
    e->SetRenderer(&renderer);
    e->Module<engine::FrameRenderer>();
    engine::Scene& scene = e->ActiveScene();
    auto& cam = scene.CreateObject("camera");
    cam.tag = engine::Camera2D::kMainCameraTag;
    cam.AddComponent<engine::Camera2D>().orthographicSize = 6.0f;
    for (int i = 0; i < kFigures; ++i) {
        const Walker& w = kWalkers[i % 3];
        auto& o = scene.CreateObject("zombie");
        o.transform().SetPosition(
            {-10.0f + 0.2f * static_cast<float>(i), -2.0f + static_cast<float>(i % 3), 0});
        auto& a = o.AddComponent<engine::SkeletonAnimation>(w.figure, w.animation);
        a.SetSkin(i % static_cast<int>(a.Data().skins.size()));
        a.skeleton().SetSlotsToSetupPose();
    }
    for (int i = 0; i < 3; ++i) e->Frame(kDt);  // attachments rasterised on their first draw
    for (auto _ : state) e->Frame(kDt);
    state.counters["per_figure"] = benchmark::Counter(
        kFigures, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["triangles"] = static_cast<double>(renderer.LastFrameStats().triangles);
    e.reset();
}
BENCHMARK(BM_FrameWithFigures)->Unit(benchmark::kMicrosecond);

void BM_Ragdolls(benchmark::State& state) {
    engine::Log::SetStderrLevel(engine::LogLevel::Error);
    auto e = MakeEngine();
    engine::Scene& scene = e->ActiveScene();
    engine::PhysicsSettings settings;
    settings.layers.SetCollides(17, 17, false);
    scene.AddSystem<engine::PhysicsWorld>(settings);
    auto& ground = scene.CreateObject("terrain");
    ground.layer = 22;
    std::vector<engine::Vec2> pts;
    for (float x = -30.0f; x <= 30.01f; x += 0.5f) pts.push_back({x, 0.6f * std::sin(0.5f * x)});
    ground.AddComponent<engine::ChainCollider>().SetPoints(pts);

    std::vector<engine::SceneObject*> zombies;  // not owning
    auto build = [&] {
        for (engine::SceneObject* z : zombies) engine::Destroy(*z);
        zombies.clear();
        e->Frame(kDt);  // destroys flushed
        for (int i = 0; i < kRagdolls; ++i) {
            const Walker& w = kWalkers[i % 3];
            auto& o = scene.CreateObject("zombie");
            o.layer = 17;
            o.transform().SetPosition({-19.0f + 2.0f * static_cast<float>(i), 2.0f, 0});
            o.AddComponent<engine::SkeletonAnimation>(w.figure, w.animation);
            auto& r = o.AddComponent<engine::Ragdoll>();
            r.SetRootMass(10.0f);
            r.Apply({static_cast<float>(i % 5) - 2.0f, 3.0f});
            zombies.push_back(&o);
        }
    };
    build();
    int frame = 0;
    for (auto _ : state) {
        if (++frame % 120 == 0) {
            state.PauseTiming();
            build();
            state.ResumeTiming();
        }
        e->Frame(kDt);
    }
    state.counters["per_ragdoll"] = benchmark::Counter(
        kRagdolls, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Ragdolls)->Unit(benchmark::kMicrosecond);

}  // namespace
