// Contact events: delivered after the step, once per touch start, to both sides, with the velocity
// from before the impact; hooks may change the world, even destroy what they touched.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ChainCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/physics/PhysicsWorld.h"
#include "support/EngineTest.h"

namespace {

using engine::Body;
using engine::BoxCollider;
using engine::Collider;
using engine::Collision;
using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;

// Keeps what its object was told.
class Listener : public engine::Behaviour {
public:
    // Plain copies taken during the call. A hook may destroy either object before the test looks,
    // so names are kept as strings and not as pointers to objects.
    struct Seen {
        std::string other;
        bool otherHasBody = false;
        Vec2 relativeVelocity;
        // Differs from relativeVelocity on purpose: this one is read from the body during
        // delivery, after the step has already changed it. It keeps its default when the object
        // has no body, as with the ground.
        Vec2 ownVelocityAtDelivery;
        Vec2 firstNormal;
        std::string firstPointCollider;
        int points = 0;
    };
    std::vector<Seen> collisions;
    std::vector<std::string> triggers;
    std::function<void(Listener&, const Collision&)> onCollision;
    std::function<void(Listener&, Collider&)> onTrigger;

    void OnCollisionEnter(const Collision& c) override {
        Seen s;
        // Uses the other object without a check, relying on the world to skip a side whose partner
        // has already been destroyed; the last test covers that.
        s.other = c.gameObject()->name;
        s.otherHasBody = c.body.Get() != nullptr;
        s.relativeVelocity = c.relativeVelocity;
        if (Body* own = c.ownBody.Get()) s.ownVelocityAtDelivery = own->velocity();
        s.points = static_cast<int>(c.contacts().size());
        // The first point is read just when there is one.
        if (s.points > 0) {
            s.firstNormal = c.contacts()[0].normal;
            s.firstPointCollider = c.contacts()[0].collider->gameObject().name;
        }
        // Stored before the hook runs, because the hook may destroy this very object.
        collisions.push_back(s);
        if (onCollision) onCollision(*this, c);
    }
    void OnTriggerEnter(Collider& other) override {
        triggers.push_back(other.gameObject().name);
        if (onTrigger) onTrigger(*this, other);
    }
};

// Fixture for events between bodies and still ground. Ground and Crate give their objects a
// Listener, so both sides of a touch can be compared; other objects get one where a test needs it.
// The hooks in a Listener run inside the delivery of the event, which lets a test change the world
// at that moment.
class PhysicsContactTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        world = &scene->AddSystem<engine::PhysicsWorld>();
    }

    // The box is 1 high and centred half a unit below `top`, so its surface lies at that height.
    // It spans x from -20 to 20.
    SceneObject& Ground(float top = 0.0f) {
        SceneObject& o = scene->CreateObject("ground");
        o.layer = 9;
        o.transform().SetPosition(Vec3(0, top - 0.5f, 0));
        o.AddComponent<BoxCollider>().SetSize({40, 1});
        o.AddComponent<Listener>();
        return o;
    }

    // A unit box: at rest on ground with its top at 0, its centre is at y = 0.5.
    SceneObject& Crate(const char* name, Vec2 at, int layer = 11) {
        SceneObject& o = scene->CreateObject(name);
        o.layer = layer;
        o.transform().SetPosition(Vec3(at));
        o.AddComponent<Body>();
        o.AddComponent<BoxCollider>();
        o.AddComponent<Listener>();
        return o;
    }

    // Meant for objects that have a Listener; the pointer is not checked, so the test must know
    // that the object still exists.
    static Listener& L(SceneObject& o) { return *o.GetComponent<Listener>(); }

    engine::PhysicsWorld* world = nullptr;  // not owning
};

TEST_F(PhysicsContactTest, CollisionReportsTheSpeedFromBeforeTheImpact) {
    SceneObject& ground = Ground();
    // Falling 5.1 m reaches about 10 units/s: v² = 2 g h.
    const float drop = 100.0f / (2.0f * 9.81f);
    // The crate's underside starts `drop` above the ground, about 5.1, since its centre is half a
    // unit higher. That gives v² = 2 × 9.81 × 5.1, about 100.
    SceneObject& crate = Crate("crate", {0, 0.5f + drop});
    Frames(120);

    // An assertion that stops the test, because entry 0 is read next.
    ASSERT_EQ(L(crate).collisions.size(), 1u);
    const Listener::Seen& seen = L(crate).collisions[0];
    EXPECT_EQ(seen.other, "ground");
    EXPECT_FALSE(seen.otherHasBody) << "the ground has no Body";
    EXPECT_NEAR(seen.relativeVelocity.Length(), 10.0f, 0.4f);
    // The velocity is the other's minus one's own: 0 - (-10) = +10 as seen by the crate.
    EXPECT_GT(seen.relativeVelocity.y, 9.0f) << "the ground comes up at the crate";
    EXPECT_LT(seen.ownVelocityAtDelivery.Length(), 3.0f) << "delivered after the step stopped it";
    EXPECT_GE(seen.points, 1);
    EXPECT_EQ(seen.firstPointCollider, "ground") << "a contact point names the other collider";
    EXPECT_NEAR(seen.firstNormal.y, 1.0f, 1e-3f) << "pointing from the ground towards the crate";

    ASSERT_EQ(L(ground).collisions.size(), 1u);
    EXPECT_EQ(L(ground).collisions[0].other, "crate");
    EXPECT_TRUE(L(ground).collisions[0].otherHasBody);
    // The ground gets the same event from its side, with the velocity and the normal turned round.
    EXPECT_NEAR(L(ground).collisions[0].relativeVelocity.y, -seen.relativeVelocity.y, 1e-4f);
    EXPECT_NEAR(L(ground).collisions[0].firstNormal.y, -1.0f, 1e-3f);
}

TEST_F(PhysicsContactTest, DeliveredOncePerTouchStart) {
    Ground();
    SceneObject& crate = Crate("crate", {0, 2});
    Frames(120);
    EXPECT_EQ(L(crate).collisions.size(), 1u) << "resting does not repeat it";
    // Lifting the crate off ends the first touch, so landing again counts as a new one.
    crate.transform().SetPosition(Vec3(0, 3, 0));
    Frames(120);
    EXPECT_EQ(L(crate).collisions.size(), 2u) << "a new touch after lifting off";
}

TEST_F(PhysicsContactTest, SlidingOverManyChainSegmentsIsOneTouch) {
    SceneObject& terrain = scene->CreateObject("terrain");
    terrain.layer = 22;
    std::vector<Vec2> points;
    // 201 points from x = -5 to 45, so the crate stays on the chain for the whole slide.
    for (int i = 0; i <= 200; ++i) points.push_back({i * 0.25f - 5.0f, 0.0f});  // a box spans 4–5 segments
    terrain.AddComponent<engine::ChainCollider>().SetPoints(points);
    auto& seen = terrain.AddComponent<Listener>();
    SceneObject& crate = Crate("crate", {0, 1});
    // Without friction the crate keeps its speed and gets past x = 20 in the frames given.
    crate.GetComponent<Body>()->SetFriction(0.0f);
    Frames(30);
    crate.GetComponent<Body>()->SetVelocity({8, 0});
    Frames(180);
    EXPECT_GT(crate.transform().Position().x, 20.0f);
    // The one event is the landing during the first 30 frames. Passing from segment to segment
    // within the same chain must add none.
    EXPECT_EQ(L(crate).collisions.size(), 1u);
    EXPECT_EQ(seen.collisions.size(), 1u);
}

TEST_F(PhysicsContactTest, TriggerReportsTheCarEnteringOnce) {
    SceneObject& finish = scene->CreateObject("finish");
    finish.transform().SetPosition(Vec3(10, 0, 0));
    auto& zone = finish.AddComponent<BoxCollider>();
    // The zone covers x from 9 to 11, and the unit-sized car flies through it at y = 0.
    zone.SetSize({2, 6});
    zone.SetTrigger(true);
    auto& finishSeen = finish.AddComponent<Listener>();

    SceneObject& car = Crate("car", {0, 0}, 8);
    Body& carBody = *car.GetComponent<Body>();
    carBody.SetGravityScale(0.0f);
    carBody.SetVelocity({10, 0});
    Frames(180);  // through the zone and 20 m beyond

    EXPECT_GT(car.transform().Position().x, 20.0f) << "a trigger does not stop anything";
    ASSERT_EQ(finishSeen.triggers.size(), 1u);
    EXPECT_EQ(finishSeen.triggers[0], "car");
    // A touch with a trigger is reported as a trigger alone and not as a collision as well.
    EXPECT_TRUE(finishSeen.collisions.empty());
    ASSERT_EQ(L(car).triggers.size(), 1u) << "the other side hears of it too";
    EXPECT_EQ(L(car).triggers[0], "finish");
    EXPECT_TRUE(L(car).collisions.empty());
}

TEST_F(PhysicsContactTest, EventsReachTheBodysObjectWhenTheColliderIsOnAChild) {
    Ground();
    SceneObject& zombie = scene->CreateObject("zombie");
    zombie.layer = 17;
    zombie.transform().SetPosition(Vec3(0, 2, 0));
    zombie.AddComponent<Body>();
    // The root has the Body but no collider, and the foot the reverse. Both must hear of the
    // touch, once each.
    auto& onRoot = zombie.AddComponent<Listener>();
    SceneObject& foot = scene->CreateObject("foot", &zombie.transform());
    foot.layer = 17;
    foot.AddComponent<BoxCollider>();
    auto& onFoot = foot.AddComponent<Listener>();
    Frames(90);
    EXPECT_EQ(onRoot.collisions.size(), 1u);
    EXPECT_EQ(onFoot.collisions.size(), 1u);
}

TEST_F(PhysicsContactTest, DisabledBehaviourHearsNothing) {
    Ground();
    SceneObject& crate = Crate("crate", {0, 2});
    // Off before the first frame. The crate still lands, so the silence comes from the listener
    // and not from a missing touch.
    L(crate).SetEnabled(false);
    Frames(90);
    EXPECT_TRUE(L(crate).collisions.empty());
}

// What a hook does to the world, and what must hold afterwards.
struct HookCase {
    // `act` runs inside the crate's first collision event. `check` runs after all the frames, when
    // both the immediate and the delayed effects are in place.
    const char* name;
    std::function<void(Listener& self, const Collision& c)> act;
    std::function<void(engine::Scene& scene, engine::PhysicsWorld& world)> check;
};

TEST_F(PhysicsContactTest, HooksMayChangeTheWorld) {
    const HookCase cases[] = {
        {"destroy itself now",
         [](Listener& self, const Collision&) {
             engine::Engine::Current().DestroyObjectNow(self.gameObject());
         },
         [](engine::Scene& s, engine::PhysicsWorld& w) {
             EXPECT_EQ(s.Find("crate"), nullptr);
             // The ground and the stand have no Body, so with the crate gone the witness is the
             // one left.
             EXPECT_EQ(w.BodyCount(), 1);  // the witness
         }},
        {"destroy the other now",
         [](Listener&, const Collision& c) {
             if (c.gameObject()) engine::Engine::Current().DestroyObjectNow(*c.gameObject());
         },
         [](engine::Scene& s, engine::PhysicsWorld&) { EXPECT_EQ(s.Find("ground"), nullptr); }},
        {"destroy itself at the end of the frame",
         [](Listener& self, const Collision&) { engine::Destroy(self.gameObject()); },
         [](engine::Scene& s, engine::PhysicsWorld&) { EXPECT_EQ(s.Find("crate"), nullptr); }},
        {"destroy its body only",
         [](Listener& self, const Collision&) { engine::Destroy(*self.gameObject().GetComponent<Body>()); },
         [](engine::Scene& s, engine::PhysicsWorld&) {
             SceneObject* crate = s.Find("crate");
             ASSERT_NE(crate, nullptr);
             EXPECT_EQ(crate->GetComponent<Body>(), nullptr);
             auto* box = crate->GetComponent<BoxCollider>();
             EXPECT_TRUE(box->HasShapes()) << "the collider stays, on the static ground";
             EXPECT_EQ(box->attachedBody().Get(), nullptr);
         }},
        {"switch its collider off",
         [](Listener& self, const Collision&) {
             self.gameObject().GetComponent<BoxCollider>()->SetEnabled(false);
         },
         [](engine::Scene& s, engine::PhysicsWorld&) {
             EXPECT_LT(s.Find("crate")->transform().Position().y, -2.0f) << "falls through once off";
         }},
        {"stop simulating",
         [](Listener& self, const Collision&) {
             self.gameObject().GetComponent<Body>()->SetSimulated(false);
         },
         [](engine::Scene& s, engine::PhysicsWorld& w) {
             EXPECT_GT(s.Find("crate")->transform().Position().y, 0.3f);
             // The ray reaches down to y = 0.5 and would cross the resting crate, whose top is at
             // 1.0. The mask leaves out the ground, so a miss means that a body no longer
             // simulated is not found by rays either.
             EXPECT_FALSE(w.Raycast({0, 5}, {0, -1}, 4.5f, engine::LayerMask({11})).has_value());
         }},
        {"spawn a body where it hit",
         [](Listener& self, const Collision& c) {
             SceneObject& o = self.gameObject().scene().CreateObject("spawned");
             // The ball starts about 3 above the ground, clear of the crate, so the check below 3
             // shows that a body made during delivery is simulated.
             o.transform().SetPosition(Vec3(c.contacts()[0].point + Vec2{0, 3}));
             o.AddComponent<Body>();
             o.AddComponent<engine::CircleCollider>();
         },
         [](engine::Scene& s, engine::PhysicsWorld& w) {
             ASSERT_NE(s.Find("spawned"), nullptr);
             // The crate, the witness and the new ball.
             EXPECT_EQ(w.BodyCount(), 3);
             EXPECT_LT(s.Find("spawned")->transform().Position().y, 3.0f) << "and it falls";
         }},
    };
    for (const HookCase& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject& ground = Ground();
        SceneObject& stand = scene->CreateObject("stand");
        stand.transform().SetPosition(Vec3(30, 0, 0));
        stand.AddComponent<BoxCollider>();
        // The stand's top is at 0.5 and the witness's underside at 2.0, a fall of 1.5. The crate's
        // underside at 1.5 falls the same 1.5 to the ground, so both touches begin together and
        // the hook runs amid the deliveries of that step.
        SceneObject& witness = Crate("witness", {30, 2.5f});  // lands on its stand in the same step
        SceneObject& crate = Crate("crate", {0, 2});
        auto act = c.act;
        // `fired` lives in the lambda, hence mutable, and limits the action to one run. A later
        // touch, such as the spawned ball meeting the crate, would otherwise repeat it.
        L(crate).onCollision = [act, fired = false](Listener& self, const Collision& col) mutable {
            if (fired) return;
            fired = true;
            act(self, col);
        };
        Frames(120);
        EXPECT_EQ(L(witness).collisions.size(), 1u) << "other touches of the step are still delivered";
        c.check(*scene, *world);
        // Looked up by name because a hook may have destroyed some of them, which leaves the
        // references above unusable. Clearing the scene keeps one case's objects out of the next.
        for (const char* name : {"ground", "crate", "witness", "spawned", "stand"}) {
            if (SceneObject* o = scene->Find(name)) engine::Engine::Current().DestroyObjectNow(*o);
        }
        (void)ground;
    }
}

TEST_F(PhysicsContactTest, DestroyingTheOtherInTheFirstHookSkipsTheSecondSide) {
    SceneObject& ground = Ground();
    SceneObject& crate = Crate("crate", {0, 2});
    int heard = 0;
    // Both sides get the same hook and share one counter through the reference, so it shows how
    // many sides were called.
    auto destroyOther = [&heard](Listener&, const Collision& c) {
        ++heard;
        // No null check is needed if delivery works as tested: the first side called still has a
        // partner, and the second must not be called.
        engine::Engine::Current().DestroyObjectNow(*c.gameObject());
    };
    L(ground).onCollision = destroyOther;
    L(crate).onCollision = destroyOther;
    Frames(60);
    EXPECT_EQ(heard, 1) << "whichever side heard first took the other away";
    // Comparing the two results with != is true when exactly one object is gone. Which side hears
    // first is left open.
    EXPECT_TRUE((scene->Find("ground") == nullptr) != (scene->Find("crate") == nullptr));
    (void)ground;
    (void)crate;
}

}  // namespace
