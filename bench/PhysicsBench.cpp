// One fixed step of a busy level through the physics layer against the same world built and stepped
// with raw Box2D calls. The level: 1.5 km of chain terrain in 30 chunks of 50 m (a point a metre, ghost
// points joining the chunks), a car of a body and two wheels on motor-driven wheel joints, 100 sleeping
// and 20 awake single-body zombies and 40 small crates. Our side has the scene objects, the transform
// sync both ways, the layer-matrix filter and the contact buffering and delivery; the raw side has the
// same bodies, shapes and order of creation, with Box2D's category bits standing in for the matrix.
// Both run side by side in one loop, one step each per iteration, with the game's physics settings
// (solver iterations, Box2D's time-of-impact pass on or off as content/config/physics.json says), so the
// "ratio" counter (layer / raw) compares like with like: what the layer adds is its own work (transform
// sync, filter, contact buffering and the tunnel guard that stands in for the time-of-impact pass). Every
// 3000 steps (50 s of play) both worlds are built again, untimed.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Summary.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ChainCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/PhysicsConfigReader.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/WheelJoint.h"

namespace {

using Clock = std::chrono::steady_clock;
using engine::Vec2;
using engine::Vec3;

constexpr float kDt = 1.0f / 60.0f;
constexpr int kStepsPerBuild = 3000;
constexpr int kSettleSteps = 60;
constexpr int kChunks = 30;
constexpr float kChunkLength = 50.0f;  // metres
constexpr int kSleepingZombies = 100;
constexpr int kAwakeZombies = 20;
constexpr int kCrates = 40;
constexpr int kCarLayer = 8, kCrateLayer = 11, kZombieLayer = 17, kTerrainLayer = 22;

float Height(float x) { return 3.0f * std::sin(x / 40.0f) + 1.5f * std::sin(x / 13.0f); }

std::vector<Vec2> ChunkPoints(int chunk) {
    std::vector<Vec2> p;
    for (int i = 0; i <= static_cast<int>(kChunkLength); ++i) {
        float x = chunk * kChunkLength + static_cast<float>(i);
        p.push_back({x, Height(x)});
    }
    return p;
}

// Where everything stands, shared by both builds so that they are the same world.
struct Placement {
    Vec2 at;
    bool awake;
};

std::vector<Placement> Zombies() {
    std::vector<Placement> z;
    for (int i = 0; i < kAwakeZombies; ++i) z.push_back({{40.0f + 9.0f * i, 0}, true});
    for (int i = 0; i < kSleepingZombies; ++i) z.push_back({{250.0f + 12.0f * i, 0}, false});
    for (auto& p : z) p.at.y = Height(p.at.x) + 0.85f;
    return z;
}

std::vector<Vec2> Crates() {
    std::vector<Vec2> c;
    for (int i = 0; i < kCrates; ++i) {
        float x = 60.0f + 25.0f * i;
        c.push_back({x, Height(x) + 0.3f});
    }
    return c;
}

constexpr Vec2 kCarStart{15.0f, 0.0f};
constexpr Vec2 kWheelOffsets[2] = {{-1.2f, -0.55f}, {1.2f, -0.55f}};
constexpr float kWheelRadius = 0.45f;
constexpr float kMotorSpeed = -500.0f;  // degrees/s, forward
constexpr float kMotorTorque = 400.0f;

Vec2 CarAt() { return {kCarStart.x, Height(kCarStart.x) + 1.4f}; }

// The level through our layer.
class LayerLevel {
public:
    LayerLevel() {
        engine::SceneManager::SetBuildList({"bench"});
        engine::SceneManager::RegisterBuilder("bench", [](engine::SceneBuild&) {});
        scene = &eng.LoadNow("bench");
        world = &scene->AddSystem<engine::PhysicsWorld>(engine::PhysicsConfigReader::LoadOrDefault(
            std::string(DFR_SOURCE_CONTENT_DIR) + "/config/physics.json"));
        for (int c = 0; c < kChunks; ++c) {
            engine::SceneObject& o = scene->CreateObject("chunk");
            o.layer = kTerrainLayer;
            std::vector<Vec2> p = ChunkPoints(c);
            float before = p.front().x - 1.0f, after = p.back().x + 1.0f;
            o.AddComponent<engine::ChainCollider>().SetPoints(p, Vec2{before, Height(before)},
                                                              Vec2{after, Height(after)});
        }
        BuildCar();
        for (const Placement& z : Zombies()) {
            engine::SceneObject& o = Object("zombie", z.at, kZombieLayer);
            auto& body = o.AddComponent<engine::Body>();
            body.SetFixedRotation(true);
            o.AddComponent<engine::BoxCollider>().SetSize({0.5f, 1.6f});
            body.SetMass(2.0f);
            if (z.awake) {
                body.SetSleepingAllowed(false);
            } else {
                body.Sleep();
            }
        }
        for (Vec2 at : Crates()) {
            engine::SceneObject& o = Object("crate", at, kCrateLayer);
            o.AddComponent<engine::Body>();
            o.AddComponent<engine::BoxCollider>().SetSize({0.5f, 0.5f});
        }
    }

    void Step() { world->FixedStep(kDt); }
    void Frame() { eng.Frame(kDt); }
    float CarX() const { return car->position().x; }
    int Awake() const { return world->AwakeBodyCount(); }

private:
    engine::SceneObject& Object(const char* name, Vec2 at, int layer) {
        engine::SceneObject& o = scene->CreateObject(name);
        o.layer = layer;
        o.transform().SetPosition(Vec3(at));
        return o;
    }

    void BuildCar() {
        engine::SceneObject& chassis = Object("car", CarAt(), kCarLayer);
        car = &chassis.AddComponent<engine::Body>();
        chassis.AddComponent<engine::BoxCollider>().SetSize({3.2f, 0.7f});
        for (Vec2 offset : kWheelOffsets) {
            engine::SceneObject& w = Object("wheel", CarAt() + offset, kCarLayer);
            auto& wheel = w.AddComponent<engine::Body>();
            w.AddComponent<engine::CircleCollider>().SetRadius(kWheelRadius);
            auto& joint = chassis.AddComponent<engine::WheelJoint>();
            joint.SetConnectedBody(&wheel);
            joint.SetAnchor(offset);
            joint.SetSuspensionFrequency(4.0f);
            joint.SetSuspensionDamping(0.7f);
            joint.SetUseMotor(true);
            joint.SetMotorSpeed(kMotorSpeed);
            joint.SetMaxMotorTorque(kMotorTorque);
        }
    }

    engine::Engine eng;
    engine::Scene* scene = nullptr;         // not owning
    engine::PhysicsWorld* world = nullptr;  // not owning
    engine::Body* car = nullptr;            // not owning
};

// The same level in raw Box2D.
class RawLevel {
public:
    explicit RawLevel(const engine::PhysicsSettings& settings)
        : world(b2Vec2(settings.gravity.x, settings.gravity.y)),
          velocityIterations(settings.velocityIterations),
          positionIterations(settings.positionIterations) {
        world.SetContinuousPhysics(settings.timeOfImpact);
        const engine::CollisionLayers& layers = settings.layers;
        // Box2D's 16 category bits are enough for the four layers of this level.
        const int used[] = {kCarLayer, kCrateLayer, kZombieLayer, kTerrainLayer};
        for (int i = 0; i < 4; ++i) {
            uint16_t mask = 0;
            for (int j = 0; j < 4; ++j) {
                if (layers.Collides(used[i], used[j])) mask |= static_cast<uint16_t>(1u << j);
            }
            filters[used[i]].categoryBits = static_cast<uint16_t>(1u << i);
            filters[used[i]].maskBits = mask;
        }
        for (int c = 0; c < kChunks; ++c) {
            b2Body* ground = world.CreateBody(Def(b2_staticBody, {0, 0}));
            std::vector<Vec2> p = ChunkPoints(c);
            // Our chains are hit from the left of their direction, Box2D's from the right: reversed.
            std::vector<b2Vec2> v;
            for (auto it = p.rbegin(); it != p.rend(); ++it) v.emplace_back(it->x, it->y);
            float before = p.front().x - 1.0f, after = p.back().x + 1.0f;
            b2ChainShape chain;
            chain.CreateChain(v.data(), static_cast<int32>(v.size()), b2Vec2(after, Height(after)),
                              b2Vec2(before, Height(before)));
            Fixture(*ground, chain, kTerrainLayer, 0.0f);
        }
        BuildCar();
        for (const Placement& z : Zombies()) {
            b2BodyDef* def = Def(b2_dynamicBody, z.at);
            def->fixedRotation = true;
            b2Body* b = world.CreateBody(def);
            b2PolygonShape box;
            box.SetAsBox(0.25f, 0.8f);
            Fixture(*b, box, kZombieLayer, 1.0f);
            b2MassData md;
            b->GetMassData(&md);
            md.mass = 2.0f;
            md.I = 0.0f;
            b->SetMassData(&md);
            if (z.awake) {
                b->SetSleepingAllowed(false);
            } else {
                b->SetAwake(false);
            }
        }
        for (Vec2 at : Crates()) {
            b2Body* b = world.CreateBody(Def(b2_dynamicBody, at));
            b2PolygonShape box;
            box.SetAsBox(0.25f, 0.25f);
            Fixture(*b, box, kCrateLayer, 1.0f);
        }
    }

    void Step() { world.Step(kDt, velocityIterations, positionIterations); }
    float CarX() const { return car->GetPosition().x; }

private:
    b2BodyDef* Def(b2BodyType type, Vec2 at) {
        def = b2BodyDef();
        def.type = type;
        def.position.Set(at.x, at.y);
        def.angularDamping = 0.05f;  // the layer's default
        return &def;
    }

    void Fixture(b2Body& body, const b2Shape& shape, int layer, float density) {
        b2FixtureDef f;
        f.shape = &shape;
        f.density = density;
        f.friction = 0.4f;
        f.filter = filters[layer];
        body.CreateFixture(&f);
    }

    void BuildCar() {
        Vec2 at = CarAt();
        car = world.CreateBody(Def(b2_dynamicBody, at));
        b2PolygonShape box;
        box.SetAsBox(1.6f, 0.35f);
        Fixture(*car, box, kCarLayer, 1.0f);
        for (Vec2 offset : kWheelOffsets) {
            b2Body* wheel = world.CreateBody(Def(b2_dynamicBody, at + offset));
            b2CircleShape circle;
            circle.m_radius = kWheelRadius;
            Fixture(*wheel, circle, kCarLayer, 1.0f);
            b2WheelJointDef j;
            j.bodyA = car;
            j.bodyB = wheel;
            j.localAnchorA.Set(offset.x, offset.y);
            j.localAnchorB.SetZero();
            j.localAxisA.Set(0.0f, 1.0f);
            j.enableMotor = true;
            j.motorSpeed = kMotorSpeed * engine::kDeg2Rad;
            j.maxMotorTorque = kMotorTorque;
            b2LinearStiffness(j.stiffness, j.damping, 4.0f, 0.7f, car, wheel);
            world.CreateJoint(&j);
        }
    }

    b2World world;
    int velocityIterations, positionIterations;
    b2BodyDef def;
    b2Filter filters[engine::kLayerCount];
    b2Body* car = nullptr;  // not owning: the world owns it
};

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// Runs `stepLayer` and the raw step side by side; reports both mean step times and their ratio.
template <typename StepLayer>
void SideBySide(benchmark::State& state, StepLayer stepLayer, const char* publishAs = nullptr) {
    engine::Log::SetStderrLevel(engine::LogLevel::Error);
    engine::Time::SetFixedDeltaTime(kDt);
    const engine::PhysicsSettings settings = engine::PhysicsConfigReader::LoadOrDefault(
        std::string(DFR_SOURCE_CONTENT_DIR) + "/config/physics.json");
    std::unique_ptr<LayerLevel> ours;
    std::unique_ptr<RawLevel> raw;
    int steps = kStepsPerBuild;
    double layerTime = 0.0, rawTime = 0.0;
    int awakeSum = 0;
    for (auto _ : state) {
        if (steps == kStepsPerBuild) {
            raw.reset();
            ours.reset();
            ours = std::make_unique<LayerLevel>();
            raw = std::make_unique<RawLevel>(settings);
            for (int i = 0; i < kSettleSteps; ++i) {
                stepLayer(*ours);
                raw->Step();
            }
            steps = 0;
        }
        auto t0 = Clock::now();
        stepLayer(*ours);
        auto t1 = Clock::now();
        raw->Step();
        auto t2 = Clock::now();
        layerTime += Seconds(t1 - t0);
        rawTime += Seconds(t2 - t1);
        awakeSum += ours->Awake();
        state.SetIterationTime(Seconds(t2 - t0));
        ++steps;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["layer_us"] = layerTime / n * 1e6;
    state.counters["raw_us"] = rawTime / n * 1e6;
    state.counters["ratio"] = rawTime > 0.0 ? layerTime / rawTime : 0.0;
    state.counters["awake_bodies"] = awakeSum / n;
    state.counters["car_dx_m"] = ours->CarX() - raw->CarX();  // the two worlds stay the same world
    if (publishAs) bench_support::Publish(publishAs, rawTime > 0.0 ? layerTime / rawTime : 0.0);
}

void BM_FixedStep_LayerVsRawBox2D(benchmark::State& state) {
    SideBySide(
        state, [](LayerLevel& level) { level.Step(); }, "physics.ratio");
}

// The same through a whole engine frame (one fixed step a frame, every behaviour's hooks included).
void BM_EngineFrame_LayerVsRawBox2D(benchmark::State& state) {
    SideBySide(state, [](LayerLevel& level) { level.Frame(); });
}

BENCHMARK(BM_FixedStep_LayerVsRawBox2D)->UseManualTime()->Iterations(30000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EngineFrame_LayerVsRawBox2D)->UseManualTime()->Iterations(30000)->Unit(benchmark::kMicrosecond);

}  // namespace
