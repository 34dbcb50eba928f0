// Hazards: the cost of one frame (fixed step with physics, routines, animation, the visibility pass; no
// drawing) of a busy stretch of road: 40 ground zombies of every kind, all seen and awake, running,
// walking or standing on flat ground, with 8 crates just behind them. "BeforeHit" is that stretch as it
// is; "TenRagdolls" the same frame just after ten of the zombies were thrown as the car at 15 units/s
// throws them (ragdolls of six pieces each, forearms and shins riding stiffly, flying); "TenRagdollsDropped"
// the same ten hit without a push, so they only collapse. The stretch is rebuilt untimed every 1.5 s of play
// so the thrown ones are always in the air. The budget is at most 2x the frame before the hit.
//
// "BusiestSection" is the same pair in the real level with the most zombies ("lvl_8_3", built as the game
// builds it, without car and interface), the camera pulled back until every zombie of the section is in
// view and awake (the "awake" counter: the fewest awake at the start of a round). It is rebuilt untimed
// every 1.5 s of play, and ten zombies from the middle of the crowd are thrown at once.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "camera/CameraFollow.h"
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
#include "engine/prefs/Preferences.h"
#include "engine/render/Camera2D.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/NullRenderer2D.h"
#include "hazards/HazardPrefabs.h"
#include "hazards/Zombie.h"
#include "scenes/LevelScene.h"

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

// The busiest section with its whole crowd awake.
class Section {
public:
    Section() {
        engine::Preferences::SetCurrent(store.get());
        engine.SetRenderer(&screen);
        engine::SceneManager::SetBuildList(game::LevelScene::SceneNames());
        game::LevelScene::Register();
        game::HazardPrefabs::Register();
        engine.Module<engine::FrameRenderer>().enabled = false;
    }
    ~Section() { engine::Preferences::SetCurrent(nullptr); }
    // The section built afresh and looked at as a whole until every zombie is awake and settled; then ten
    // of them thrown as the car would throw them, or (`hit` false) left standing.
    void Start(bool hit) {
        engine::Random::Seed(5);
        engine::Scene& scene = engine.LoadNow("lvl_8_3");
        zombies.clear();
        for (const auto& o : scene.Objects()) {
            if (auto* z = o->GetComponent<game::Zombie>()) zombies.push_back(z);
            if (auto* follow = o->GetComponent<game::CameraFollow>()) follow->SetEnabled(false);
        }
        engine::Camera2D* camera = engine::Camera2D::Main(scene);
        camera->orthographicSize = 450.0f;  // 1600 m across, over the middle: the whole section
        camera->transform().SetPosition({0.0f, 0.0f, camera->transform().Position().z});
        for (int i = 0; i < 20; ++i) engine.Frame(kDt);
        awake = 0;
        for (game::Zombie* z : zombies) awake += z->body->simulated();
        if (!hit) return;
        // Ten from the middle of the crowd.
        for (size_t i = 0; i < static_cast<size_t>(kThrown); ++i) {
            game::Zombie& z = *zombies[zombies.size() / 2 + i * 3];
            z.isZombieDead = true;
            z.HitZombie(engine::Vec2{15.0f, 2.0f} * (z.body->mass() * game::Zombie::kCarPushFactor));
        }
    }
    void Frame() { engine.Frame(kDt); }
    size_t Count() const { return zombies.size(); }
    int Awake() const { return awake; }

private:
    std::unique_ptr<engine::Preferences> store = engine::Preferences::InMemory();
    engine::NullRenderer2D screen{1920, 1080};
    engine::Engine engine;
    std::vector<game::Zombie*> zombies;  // not owning
    int awake = 0;                       // zombies awake when the round started
};

void BusiestSection(benchmark::State& state, bool hit) {
    engine::Log::SetStderrLevel(engine::LogLevel::Error);
    Section section;
    int frame = 0, fewestAwake = 1 << 30;
    for (auto _ : state) {
        if (frame % kFramesPerStretch == 0) {
            state.PauseTiming();
            section.Start(hit);
            fewestAwake = std::min(fewestAwake, section.Awake());
            state.ResumeTiming();
        }
        section.Frame();
        ++frame;
    }
    state.counters["zombies"] = static_cast<double>(section.Count());
    state.counters["awake"] = fewestAwake;
    state.counters["ragdolls"] = hit ? kThrown : 0;
}

void BM_BusiestSection_BeforeHit(benchmark::State& state) { BusiestSection(state, false); }
void BM_BusiestSection_TenRagdolls(benchmark::State& state) { BusiestSection(state, true); }

BENCHMARK(BM_BusiestSection_BeforeHit)->Unit(benchmark::kMicrosecond)->Iterations(900);
BENCHMARK(BM_BusiestSection_TenRagdolls)->Unit(benchmark::kMicrosecond)->Iterations(900);
BENCHMARK(BM_BusyStretch_BeforeHit)->Unit(benchmark::kMicrosecond)->Iterations(900);
BENCHMARK(BM_BusyStretch_TenRagdolls)->Unit(benchmark::kMicrosecond)->Iterations(900);
BENCHMARK(BM_BusyStretch_TenRagdollsDropped)->Unit(benchmark::kMicrosecond)->Iterations(900);

}  // namespace
