// Hazards: the cost of one frame (fixed step with physics, routines, animation, the visibility pass; no
// drawing) of a busy stretch of road: 40 ground zombies of every kind, all seen and awake, running,
// walking or standing on flat ground, with 8 crates just behind them. "BeforeHit" is that stretch as it
// is; "TenRagdolls" the same frame just after ten of the zombies were thrown as the car at 15 units/s
// throws them (ragdolls of six pieces each, forearms and shins riding stiffly, flying); "TenRagdollsDropped"
// the same ten hit without a push, so they only collapse. The stretch is rebuilt untimed every 1.5 s of play
// so the thrown ones are always in the air. The budget is at most 2x the frame before the hit.
//
// "Blast" is a stretch as busy levels space their zombies (3 m apart, all awake) with crates between them
// and a standing barrel in the middle set off from inside a fixed step, as a touch would set it off: it
// hits the zombies and throws the crates within its reach (at least eight metres either way; "thrown"
// counts them). Each round times every fixed
// step of 30 frames before it and 60 after; "ratio" is the slowest step from the blast on over the median
// step of the whole round, the middle of the rounds (the budget: at most 2; "ratio_max" is the worst
// round). A slow motion the blast may draw is cut short, since the steps it leaves out would only flatter
// the figure.
//
// "BusiestSection" is the same pair in the real level with the most zombies ("lvl_8_3", built as the game
// builds it, without car and interface), the camera pulled back until every zombie of the section is in
// view and awake (the "awake" counter: the fewest awake at the start of a round). It is rebuilt untimed
// every 1.5 s of play, and ten zombies from the middle of the crowd are thrown at once.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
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
#include "engine/core/Time.h"
#include "engine/physics/Body.h"
#include "engine/physics/ChainCollider.h"
#include "engine/physics/PhysicsConfigReader.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/Preferences.h"
#include "engine/render/Camera2D.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/NullRenderer2D.h"
#include "engine/tween/TweenManager.h"
#include "hazards/Barrel.h"
#include "hazards/BarrelPrefabs.h"
#include "hazards/HazardPrefabs.h"
#include "hazards/ObstacleId.h"
#include "hazards/ObstacleSpawner.h"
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

// Where the zombies and crates of a stretch stand, metres along the road.
struct Layout {
    float zombieSpacing = 1.0f;  // the crowd from x = 0
    std::vector<float> crates;
};
// The crowd shoulder to shoulder, the crates just behind it.
Layout Crowd() { return {1.0f, {41.0f, 42.6f, 44.2f, 45.8f, 47.4f, 49.0f, 50.6f, 52.2f}}; }
// Zombies as a busy level spaces them, crates between them around x = 25.5, where the barrel will stand.
Layout AroundTheBarrel() { return {3.0f, {16.5f, 19.5f, 22.5f, 28.5f, 31.5f, 34.5f, 37.5f, 13.5f}}; }

class Stretch {
public:
    Stretch(bool hit, float pushScale, const Layout& layout = Crowd()) {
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
        const float length = layout.zombieSpacing * static_cast<float>(kZombies - 1);
        cam.transform().SetPosition({length * 0.5f, 4.0f, -10.0f});
        // Sees the whole stretch (16:9 and wider).
        cam.AddComponent<engine::Camera2D>().orthographicSize = std::max(12.0f, length * 0.3f);
        for (int i = 0; i < kZombies; ++i) {
            game::ZombieRecord r;
            r.kind = kMix[i % 8].kind;
            r.animation = kMix[i % 8].animation;
            r.randomAnimation = false;
            r.walkSpeed = 1.0f;
            r.runSpeed = 2.5f;
            zombies.push_back(game::HazardPrefabs::BuildZombie(
                                  scene, r, {layout.zombieSpacing * static_cast<float>(i), 0.0f})
                                  .GetComponent<game::Zombie>());
        }
        for (size_t i = 0; i < layout.crates.size(); ++i) {
            const game::ObstacleRecord& record = game::ObstacleRecord::Crate(static_cast<int>(i % 4));
            engine::SceneObject& crate = game::HazardPrefabs::BuildObstacle(scene, record);
            crate.transform().SetPosition({layout.crates[i], record.size.y * 0.5f + 0.02f, 0.0f});
            crates.push_back(crate.GetComponent<engine::Body>());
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
    engine::Engine& Engine() { return *engine; }
    // A standing barrel at x among the zombies, settled.
    game::Barrel& AddBarrel(float x) {
        engine::SceneObject& o = game::BarrelPrefabs::BuildBarrel(engine::SceneManager::activeScene(), 0);
        o.transform().SetPosition({x, game::BarrelPrefabs::Size().y * 0.5f, 0.0f});
        for (int i = 0; i < 5; ++i) engine->Frame(kDt);
        return *o.GetComponent<game::Barrel>();
    }
    // Crates moving faster than 1 m/s, or spinning (a blast spins what it throws).
    int CratesThrown() const {
        int n = 0;
        for (engine::Body* c : crates)
            n += c->velocity().Length() > 1.0f || std::fabs(c->angularVelocity()) > 90.0f;
        return n;
    }
    int Flying() const {
        int n = 0;
        for (game::Zombie* z : zombies) n += z->ragdoll->IsApplied();
        return n;
    }

private:
    std::unique_ptr<engine::Engine> engine;
    std::vector<game::Zombie*> zombies;  // not owning
    std::vector<engine::Body*> crates;   // not owning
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

// Sets a barrel off from inside a fixed step, where a car's or a crate's touch would: the blast's own work
// (the ragdolls it makes, the bodies it throws) is then part of that step.
class Detonator : public engine::Behaviour {
public:
    game::Barrel* barrel = nullptr;  // not owning
    bool armed = false;
    void FixedUpdate() override {
        if (!armed || !barrel) return;
        armed = false;
        barrel->InitExplosion();
        engine::TweenManager::Get().KillAll();
        engine::Time::SetTimeScale(1.0f);
    }
};

double Median(std::vector<double> v) {
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
    return v[v.size() / 2];
}

void BM_BusyStretch_Blast(benchmark::State& state) {
    engine::Log::SetStderrLevel(engine::LogLevel::Error);
    std::vector<double> ratios, medians, slowest;
    double thrown = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        Stretch stretch(false, 1.0f, AroundTheBarrel());
        game::Barrel& barrel = stretch.AddBarrel(25.5f);
        // Every frame's fixed steps: they run between the frame's platform stage and its input stage.
        std::vector<double> steps;
        std::chrono::steady_clock::time_point begin;
        stretch.Engine().AddStageHook(engine::Engine::Stage::Platform,
                                      [&] { begin = std::chrono::steady_clock::now(); });
        stretch.Engine().AddStageHook(engine::Engine::Stage::Input, [&] {
            steps.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count());
        });
        auto& detonator = barrel.gameObject().AddComponent<Detonator>();
        detonator.barrel = &barrel;
        state.ResumeTiming();
        for (int i = 0; i < 30; ++i) stretch.Frame();
        detonator.armed = true;
        const auto blastAt = static_cast<std::ptrdiff_t>(steps.size());
        stretch.Frame();
        const int cratesThrown = stretch.CratesThrown();
        for (int i = 1; i < 60; ++i) stretch.Frame();
        state.PauseTiming();
        medians.push_back(Median(steps));
        slowest.push_back(*std::max_element(steps.begin() + blastAt, steps.end()));
        ratios.push_back(slowest.back() / medians.back());
        thrown += stretch.Flying() + cratesThrown;  // the zombies it hit and the crates it threw
        state.ResumeTiming();
    }
    // Over the rounds, the middle one: a round the machine's other work interrupted says nothing of the game.
    state.counters["median_step_us"] = Median(medians) * 1e6;
    state.counters["slowest_step_us"] = Median(slowest) * 1e6;
    state.counters["ratio"] = Median(ratios);
    state.counters["ratio_max"] = *std::max_element(ratios.begin(), ratios.end());
    state.counters["thrown"] = thrown / static_cast<double>(ratios.size());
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

// A blast in the busiest section as it is played: "lvl_8_3" built as the game builds it (without car and
// interface), the camera as a player's over the barrel group with the most zombies and obstacles about it,
// that group and its neighbours placed by their spawners, everything in view awake; then the barrel set off
// from inside a fixed step. "thrown" counts the zombies it hit and the loose bodies it set moving; "ratio" is
// the slowest fixed step from the blast on over the median step of those 90 frames, the middle of the rounds
// (the budget: at most 2).
void BM_SectionBlast(benchmark::State& state) {
    engine::Log::SetStderrLevel(engine::LogLevel::Error);
    auto store = engine::Preferences::InMemory();
    engine::Preferences::SetCurrent(store.get());
    std::vector<double> ratios, medians, slowest, thrownCounts;
    for (auto _ : state) {
        state.PauseTiming();
        {
            engine::NullRenderer2D screen{1920, 1080};
            engine::Engine engine;
            engine.SetRenderer(&screen);
            engine::SceneManager::SetBuildList(game::LevelScene::SceneNames());
            game::LevelScene::Register();
            game::HazardPrefabs::Register();
            engine.Module<engine::FrameRenderer>().enabled = false;
            engine::Random::Seed(5);
            engine::Scene& scene = engine.LoadNow("lvl_8_3");
            std::vector<game::Zombie*> zombies;
            std::vector<game::ObstacleSpawner*> spawners;
            for (const auto& o : scene.Objects()) {
                if (auto* z = o->GetComponent<game::Zombie>()) zombies.push_back(z);
                if (auto* s = o->GetComponent<game::ObstacleSpawner>()) spawners.push_back(s);
                if (auto* follow = o->GetComponent<game::CameraFollow>()) follow->SetEnabled(false);
            }
            // The barrel group with the most zombies (within 8 m) and obstacles (within 12 m) about it.
            auto groupX = [](const game::ObstacleSpawner& s) {
                return s.obstacles.empty() ? 0.0f : s.obstacles.front()->transform().Position().x;
            };
            auto hasBarrel = [](const game::ObstacleSpawner& s) {
                return std::any_of(s.obstacles.begin(), s.obstacles.end(), [](const auto& id) {
                    return id && id->obstacle == game::GameDataManager::Obstacle::Barrel;
                });
            };
            float best = 0.0f;
            int bestCount = -1;
            for (game::ObstacleSpawner* s : spawners) {
                if (!hasBarrel(*s)) continue;
                const float x = groupX(*s);
                int count = 0;
                for (game::Zombie* z : zombies) count += std::fabs(z->transform().Position().x - x) < 8.0f;
                for (game::ObstacleSpawner* other : spawners) {
                    if (std::fabs(groupX(*other) - x) < 12.0f)
                        count += static_cast<int>(other->obstacles.size());
                }
                if (count > bestCount) {
                    bestCount = count;
                    best = x;
                }
            }
            for (game::ObstacleSpawner* s : spawners) {
                if (std::fabs(groupX(*s) - best) < 12.0f) s->GenerateObstacles();
            }
            engine::Camera2D* camera = engine::Camera2D::Main(scene);
            camera->transform().SetPosition(
                {best, camera->transform().Position().y, camera->transform().Position().z});
            for (int i = 0; i < 40; ++i) engine.Frame(kDt);  // seen, awake, settled
            game::Barrel* barrel = nullptr;
            for (const auto& o : scene.Objects()) {
                auto* b = o->GetComponent<game::Barrel>();
                if (b && o->activeInHierarchy() &&
                    (!barrel || std::fabs(o->transform().Position().x - best) <
                                    std::fabs(barrel->transform().Position().x - best)))
                    barrel = b;
            }
            auto& detonator = barrel->gameObject().AddComponent<Detonator>();
            detonator.barrel = barrel;
            std::vector<double> steps;
            std::chrono::steady_clock::time_point begin;
            engine.AddStageHook(engine::Engine::Stage::Platform,
                                [&] { begin = std::chrono::steady_clock::now(); });
            engine.AddStageHook(engine::Engine::Stage::Input, [&] {
                steps.push_back(
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count());
            });
            int hitBefore = 0;
            for (game::Zombie* z : zombies) hitBefore += z->ragdollApplied;
            state.ResumeTiming();
            for (int i = 0; i < 30; ++i) engine.Frame(kDt);
            detonator.armed = true;
            const auto blastAt = static_cast<std::ptrdiff_t>(steps.size());
            engine.Frame(kDt);
            state.PauseTiming();
            int thrown = -hitBefore;
            for (game::Zombie* z : zombies) thrown += z->ragdollApplied;
            for (const auto& o : scene.Objects()) {
                const engine::Body* b = o->GetComponent<engine::Body>();
                if (o->activeInHierarchy() && o->layer == game::HazardPrefabs::kObstacleLayer && b &&
                    b->simulated() && b->velocity().Length() > 1.0f)
                    ++thrown;
            }
            state.ResumeTiming();
            for (int i = 1; i < 60; ++i) engine.Frame(kDt);
            state.PauseTiming();
            medians.push_back(Median(steps));
            slowest.push_back(*std::max_element(steps.begin() + blastAt, steps.end()));
            ratios.push_back(slowest.back() / medians.back());
            thrownCounts.push_back(thrown);
        }
        state.ResumeTiming();
    }
    engine::Preferences::SetCurrent(nullptr);
    state.counters["median_step_us"] = Median(medians) * 1e6;
    state.counters["slowest_step_us"] = Median(slowest) * 1e6;
    state.counters["ratio"] = Median(ratios);
    state.counters["ratio_max"] = *std::max_element(ratios.begin(), ratios.end());
    state.counters["thrown"] = Median(thrownCounts);
}

void BM_BusiestSection_BeforeHit(benchmark::State& state) { BusiestSection(state, false); }
void BM_BusiestSection_TenRagdolls(benchmark::State& state) { BusiestSection(state, true); }

BENCHMARK(BM_BusiestSection_BeforeHit)->Unit(benchmark::kMicrosecond)->Iterations(900);
BENCHMARK(BM_BusiestSection_TenRagdolls)->Unit(benchmark::kMicrosecond)->Iterations(900);
BENCHMARK(BM_BusyStretch_BeforeHit)->Unit(benchmark::kMicrosecond)->Iterations(900);
BENCHMARK(BM_BusyStretch_TenRagdolls)->Unit(benchmark::kMicrosecond)->Iterations(900);
BENCHMARK(BM_BusyStretch_TenRagdollsDropped)->Unit(benchmark::kMicrosecond)->Iterations(900);
BENCHMARK(BM_BusyStretch_Blast)->Unit(benchmark::kMillisecond)->Iterations(15);
BENCHMARK(BM_SectionBlast)->Unit(benchmark::kMillisecond)->Iterations(9);

}  // namespace
