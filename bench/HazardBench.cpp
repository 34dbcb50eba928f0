// Hazards: the cost of one frame (fixed step with physics, routines, animation, the visibility pass; no
// drawing) of a busy stretch of road: 40 ground zombies of every kind, all seen and awake, running,
// walking or standing on flat ground, with 8 crates just behind them. "BeforeHit" is that stretch as it
// is; "TenRagdolls" the same frame just after ten of the zombies were thrown as the car at 15 units/s
// throws them (ragdolls of about ten pieces each, flying); "TenRagdollsDropped" the same ten hit without
// a push, so they only collapse. The stretch is rebuilt untimed every 1.5 s of play so the thrown ones
// are always in the air. The budget is at most 2x the frame before the hit.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/anim/Ragdoll.h"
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
#include "hazards/Zombie.h"

namespace {

constexpr double kDt = 1.0 / 60.0;
constexpr int kZombies = 40;
constexpr int kThrown = 10;
constexpr int kFramesPerStretch = 90;

struct Placed {
    game::Zombie::ZombieType kind;
    const char* animation;
};
constexpr Placed kMix[] = {
    {game::Zombie::ZombieType::Small, "walk"}, {game::Zombie::ZombieType::Small, "Run"},
    {game::Zombie::ZombieType::Big, "walk"},   {game::Zombie::ZombieType::Large, "run"},
    {game::Zombie::ZombieType::Small, "idle"}, {game::Zombie::ZombieType::Big, "run2"},
    {game::Zombie::ZombieType::Small, "walk"}, {game::Zombie::ZombieType::Boss, "idle"}};

class Stretch {
public:
    Stretch(bool hit, float pushScale) {
        engine = std::make_unique<engine::Engine>();
        engine::SceneManager::SetBuildList({"bench"});
        engine::SceneManager::RegisterBuilder("bench", [](engine::SceneBuild&) {});
        engine::Scene& scene = engine->LoadNow("bench");
        engine::Random::Seed(5);
        scene.AddSystem<engine::PhysicsWorld>(
            engine::PhysicsConfigReader::LoadOrDefault(engine::ContentPath::Resolve("config/physics.json")));
        auto& ground = scene.CreateObject("Ground");
        ground.layer = 9;
        ground.AddComponent<engine::ChainCollider>().SetPoints(std::vector<engine::Vec2>{{-50, 0}, {150, 0}});
        auto& cam = scene.CreateObject("Camera");
        cam.tag = engine::Camera2D::kMainCameraTag;
        cam.transform().SetPosition({20.0f, 4.0f, -10.0f});
        cam.AddComponent<engine::Camera2D>().orthographicSize = 12.0f;  // sees the whole 42 m stretch
        for (int i = 0; i < kZombies; ++i) {
            game::ZombieRecord r;
            r.kind = kMix[i % 8].kind;
            r.animation = kMix[i % 8].animation;
            r.randomAnimation = false;
            r.walkSpeed = 1.0f;
            r.runSpeed = 2.5f;
            zombies.push_back(game::HazardPrefabs::BuildZombie(scene, r, {1.0f * static_cast<float>(i), 0.0f})
                                  .GetComponent<game::Zombie>());
        }
        for (int i = 0; i < 8; ++i) {
            engine::SceneObject& crate =
                game::HazardPrefabs::BuildObstacle(scene, game::ObstacleRecord::Crate(i % 4));
            crate.transform().SetPosition(
                {41.0f + 1.6f * static_cast<float>(i), 0.7f, 0.0f});  // just behind the crowd
        }
        for (int i = 0; i < 20; ++i) engine->Frame(kDt);  // seen, awake, settled
        if (!hit) return;
        for (int i = 0; i < kThrown; ++i) {
            game::Zombie& z = *zombies[static_cast<size_t>(i * 3)];
            // As the car at 15 units/s would: its velocity × the zombie's mass × 150.
            z.isZombieDead = true;
            z.HitZombie(engine::Vec2{15.0f, 2.0f} *
                        (z.body->mass() * game::Zombie::kCarPushFactor * pushScale));
        }
    }
    void Frame() { engine->Frame(kDt); }
    int Flying() const {
        int n = 0;
        for (game::Zombie* z : zombies) n += z->ragdoll->IsApplied();
        return n;
    }

private:
    std::unique_ptr<engine::Engine> engine;
    std::vector<game::Zombie*> zombies;  // not owning
};

void BusyStretch(benchmark::State& state, bool hit, float pushScale) {
    engine::Log::SetStderrLevel(engine::LogLevel::Error);
    std::unique_ptr<Stretch> stretch;
    int frame = 0;
    for (auto _ : state) {
        if (frame % kFramesPerStretch == 0) {
            state.PauseTiming();
            stretch.reset();
            stretch = std::make_unique<Stretch>(hit, pushScale);
            state.ResumeTiming();
        }
        stretch->Frame();
        ++frame;
    }
    state.counters["ragdolls"] = stretch ? stretch->Flying() : 0;
    state.counters["zombies"] = kZombies;
}

void BM_BusyStretch_BeforeHit(benchmark::State& state) { BusyStretch(state, false, 1.0f); }
void BM_BusyStretch_TenRagdolls(benchmark::State& state) { BusyStretch(state, true, 1.0f); }
// The same ten hit with no push: they only collapse where they stood. The difference to TenRagdolls is
// what the flight itself costs (fast pieces: continuous collision with the ground, broad-phase pairs).
void BM_BusyStretch_TenRagdollsDropped(benchmark::State& state) { BusyStretch(state, true, 0.0f); }

BENCHMARK(BM_BusyStretch_BeforeHit)->Unit(benchmark::kMicrosecond)->Iterations(900);
BENCHMARK(BM_BusyStretch_TenRagdolls)->Unit(benchmark::kMicrosecond)->Iterations(900);
BENCHMARK(BM_BusyStretch_TenRagdollsDropped)->Unit(benchmark::kMicrosecond)->Iterations(900);

}  // namespace
