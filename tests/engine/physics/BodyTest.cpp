// Body: mass and centre of mass, forces and torques over one step, angular velocity in degrees per
// second, sleeping, and materials that change at run time.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/physics/PhysicsWorld.h"
#include "support/EngineTest.h"

namespace {

using engine::Body;
using engine::BoxCollider;
using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;

// One fixed step at 60 steps a second. The tests count each frame as one such step, so Frames(30)
// is half a second and Frames(60) a full one, and the expected speeds and angles are worked out
// from this value.
constexpr float kDt = 1.0f / 60.0f;

// Fixture whose tests build objects in a scene that already has a physics world, run some frames
// and then read the body back. SetUp has to add the world after the base SetUp, because it is
// added to the base's scene.
class BodyTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        world = &scene->AddSystem<engine::PhysicsWorld>();
    }

    // Gravity and angular damping are switched off so that nothing but what a test applies can
    // change the motion. Tests about falling turn the gravity scale back on themselves. With the
    // default 1 × 1 size the mass comes out as 1.
    Body& FloatingBox(Vec2 at, Vec2 size = {1, 1}, Vec2 offset = {}) {
        SceneObject& o = scene->CreateObject("box");
        o.transform().SetPosition(Vec3(at));
        Body& b = o.AddComponent<Body>();
        b.SetGravityScale(0.0f);
        b.SetAngularDamping(0.0f);
        auto& box = o.AddComponent<BoxCollider>();
        box.SetSize(size);
        box.SetOffset(offset);
        return b;
    }

    engine::PhysicsWorld* world = nullptr;  // not owning
};

// Applies a force or a torque from FixedUpdate, as the car does.
class Pusher : public engine::Behaviour {
public:
    // Must be set before the first step with steps above zero, since FixedUpdate uses it without a
    // check.
    Body* body = nullptr;  // not owning
    Vec2 force;
    float torque = 0.0f;
    int steps = 0;           // how many fixed steps to push for
    // Zeroing the spin does not cancel the torque just added: the torque acts in the coming step,
    // so the body ends each step with exactly one step's worth of spin.
    bool resetSpin = false;  // zero the spin right after adding the torque
    void FixedUpdate() override {
        // The count drops before the push, so steps = 1 gives exactly one push, and zero leaves
        // the component idle.
        if (steps <= 0) return;
        --steps;
        if (force.SqrLength() > 0) body->AddForce(force);
        if (torque != 0.0f) body->AddTorque(torque);
        if (resetSpin) body->SetAngularVelocity(0.0f);
    }
};

TEST_F(BodyTest, SettingMassKeepsTheCentreOfMassAndScalesInertia) {
    Body& body = FloatingBox({0, 0}, {2, 1}, {1.5f, 0});  // density 1 × 2 m², off centre
    const float autoMass = body.mass();
    const float autoInertia = body.inertia();
    ASSERT_NEAR(autoMass, 2.0f, 1e-4f);
    ASSERT_NEAR(body.centerOfMass().x, 1.5f, 1e-4f);

    body.SetMass(10.0f);
    EXPECT_FLOAT_EQ(body.mass(), 10.0f);
    EXPECT_NEAR(body.centerOfMass().x, 1.5f, 1e-4f);
    EXPECT_NEAR(body.centerOfMass().y, 0.0f, 1e-4f);
    // With the centre unchanged, inertia is proportional to mass: going from 2 to 10 makes it five
    // times as large.
    EXPECT_NEAR(body.inertia(), autoInertia * 10.0f / autoMass, 1e-3f);

    // A set mass stays in force when shapes change.
    body.gameObject().AddComponent<engine::CircleCollider>().SetRadius(0.5f);
    EXPECT_FLOAT_EQ(body.mass(), 10.0f);

    // The body sits unrotated at the origin, so its local and world centres of mass are the same
    // point and y = 0.5 can be checked in world space.
    body.SetCenterOfMass({-0.25f, 0.5f});
    EXPECT_FLOAT_EQ(body.mass(), 10.0f);
    EXPECT_NEAR(body.centerOfMass().x, -0.25f, 1e-4f);
    EXPECT_NEAR(body.worldCenterOfMass().y, 0.5f, 1e-4f);

    // Only the mass goes back to being computed. It must exceed the 2 of the box alone because the
    // circle added above now counts as well.
    body.UseAutoMass();
    EXPECT_GT(body.mass(), autoMass) << "back to the densities, circle included";
    EXPECT_NEAR(body.centerOfMass().x, -0.25f, 1e-4f) << "the set centre stays";
}

TEST_F(BodyTest, ForceForOneStepChangesVelocityByForceOverMassTimesStep) {
    Body& body = FloatingBox({0, 0});
    body.SetMass(4.0f);
    auto& pusher = body.gameObject().AddComponent<Pusher>();
    pusher.body = &body;
    // With mass 4, one step gives 12 / 4 / 60 = 0.05 units/s along x and -6 / 4 / 60 = -0.025
    // along y.
    pusher.force = {12.0f, -6.0f};
    pusher.steps = 1;
    Frames(1);
    EXPECT_NEAR(body.velocity().x, 12.0f / 4.0f * kDt, 1e-5f);
    EXPECT_NEAR(body.velocity().y, -6.0f / 4.0f * kDt, 1e-5f);
    // Without gravity nothing else acts on the box, so any further change of speed here would mean
    // that the force was carried over into later steps.
    Frames(5);
    EXPECT_NEAR(body.velocity().x, 12.0f / 4.0f * kDt, 1e-5f) << "the force acted for one step only";
}

TEST_F(BodyTest, ForceAtAPointOffTheCentreAlsoTurnsTheBody) {
    Body& body = FloatingBox({0, 0});
    body.SetMass(1.0f);
    body.AddForceAtPosition({0, 10}, {0.5f, 0.0f});  // upward on the right edge: counter-clockwise
    Frames(1);
    EXPECT_NEAR(body.velocity().y, 10.0f * kDt, 1e-5f);
    // The torque is lever arm times force, 0.5 × 10 = 5. A 1 × 1 box of mass 1 has inertia 1/6, so
    // one step adds 5 × 6 / 60 = 0.5 rad/s, about 28.6 degrees per second.
    const float expected = 10.0f * 0.5f / body.inertia() * kDt * engine::kRad2Deg;
    EXPECT_NEAR(body.angularVelocity(), expected, expected * 1e-3f);
}

TEST_F(BodyTest, TorqueWithSpinResetEachStepTurnsAtASteadyRate) {
    Body& body = FloatingBox({0, 0});
    auto& pusher = body.gameObject().AddComponent<Pusher>();
    pusher.body = &body;
    pusher.torque = 3.0f;
    pusher.resetSpin = true;
    // More steps than the 60 frames run below, so the pusher does not go idle during the test.
    pusher.steps = 1000;
    // Each step starts from no spin: ω = T / I × dt, so the body turns ω × dt per step.
    const float perStep = 3.0f / body.inertia() * kDt * kDt * engine::kRad2Deg;
    Frames(30);
    const float after30 = body.rotation();
    Frames(30);
    const float after60 = body.rotation();
    EXPECT_NEAR(after30, 30 * perStep, 30 * perStep * 1e-3f);
    // If the spin were kept from step to step, the angle would grow with the square of the time
    // and be nearly four times as large after 60 frames, not twice.
    EXPECT_NEAR(after60, 2.0f * after30, after30 * 1e-3f) << "a steady rate, not an accelerating one";
    EXPECT_NEAR(body.angularVelocity(), perStep / kDt, perStep / kDt * 1e-3f);
}

TEST_F(BodyTest, AngularVelocityIsInDegreesPerSecond) {
    Body& body = FloatingBox({0, 0});
    body.SetAngularVelocity(90.0f);
    EXPECT_NEAR(body.angularVelocity(), 90.0f, 1e-3f);
    // One second at 90 degrees per second is a quarter turn. It relies on the angular damping
    // being zero, and the transform has to follow the body to the same angle.
    Frames(60);
    EXPECT_NEAR(body.rotation(), 90.0f, 0.1f);
    EXPECT_NEAR(body.transform().Rotation(), 90.0f, 0.1f);
}

TEST_F(BodyTest, SleepingBodyStaysUntilWoken) {
    Body& body = FloatingBox({0, 10});
    // The weight comes before Sleep, because changing the gravity scale of a sleeping body wakes
    // it, as the next test shows.
    body.SetGravityScale(1.0f);
    body.Sleep();
    Frames(30);
    EXPECT_TRUE(body.IsSleeping());
    EXPECT_FLOAT_EQ(body.position().y, 10.0f);
    body.WakeUp();
    // Half a second of free fall at 9.81 covers about 1.2 units, which takes the body from 10 to
    // below 9.
    Frames(30);
    EXPECT_LT(body.position().y, 9.0f);
}

// A weightless body asleep in the air falls at once when it is given weight (a hanging zombie let go).
TEST_F(BodyTest, GivingASleepingBodyWeightWakesIt) {
    Body& body = FloatingBox({0, 10});
    body.Sleep();
    Frames(2);
    ASSERT_TRUE(body.IsSleeping());
    // Twice the gravity gives a drop of about 2.5 units in the next half second, enough to pass
    // below 8 without any call to WakeUp.
    body.SetGravityScale(2.0f);
    Frames(30);
    EXPECT_LT(body.position().y, 8.0f);
}

TEST_F(BodyTest, BodyTypes) {
    Body& body = FloatingBox({0, 10});
    body.SetGravityScale(1.0f);
    body.SetBodyType(engine::BodyType::Kinematic);
    body.SetVelocity({2, 0});
    Frames(60);
    EXPECT_NEAR(body.position().x, 2.0f, 1e-3f) << "kinematic: moved by its velocity";
    EXPECT_NEAR(body.position().y, 10.0f, 1e-4f) << "and not by gravity";
    body.SetBodyType(engine::BodyType::Static);
    // The velocity of 2 set while kinematic must not carry the static body on; it would be at x =
    // 3 after these frames.
    Frames(30);
    EXPECT_NEAR(body.position().x, 2.0f, 1e-3f);
    body.SetBodyType(engine::BodyType::Dynamic);
    body.SetMass(3.0f);
    // A static body is not moved by its mass, so this round trip checks that the set value of 3 is
    // kept and applied again when the body turns dynamic.
    body.SetBodyType(engine::BodyType::Static);
    body.SetBodyType(engine::BodyType::Dynamic);
    EXPECT_FLOAT_EQ(body.mass(), 3.0f) << "a set mass survives type changes";
    Frames(30);
    EXPECT_LT(body.position().y, 9.0f);
}

// A box sliding over flat ground at 5 units/s; how far it has slowed after one second.
class BodySlidingTest : public BodyTest {
protected:
    // The box is 1 unit high and centred at y = 0.5, so it starts in contact with the ground's top
    // at y = 0 and slides without a drop first.
    Body& Slide(float x) {
        SceneObject& box = scene->CreateObject("slider");
        box.transform().SetPosition(Vec3(x, 0.5f, 0));
        Body& b = box.AddComponent<Body>();
        box.AddComponent<BoxCollider>();
        b.SetVelocity({5, 0});
        return b;
    }
    // The ground has a collider but no Body, so it stays put. One unit thick and centred at -0.5,
    // it has its top at y = 0, and its 200 units of width leave the sliders ample room.
    void SetUp() override {
        BodyTest::SetUp();
        SceneObject& ground = scene->CreateObject("ground");
        ground.transform().SetPosition(Vec3(0, -0.5f, 0));
        ground.AddComponent<BoxCollider>().SetSize({200, 1});
    }
};

TEST_F(BodySlidingTest, ChangingASharedMaterialUpdatesTouchingContacts) {
    engine::PhysicsMaterial& ice = world->CreateMaterial(0.0f, 0.0f);
    Body& a = Slide(0);
    Body& b = Slide(10);
    a.SetMaterial(&ice);
    b.SetMaterial(&ice);
    // Half a second on ice also makes sure that both boxes have touching contacts before the
    // friction changes; the new value has to reach those, not just contacts made later.
    Frames(30);
    EXPECT_NEAR(a.velocity().x, 5.0f, 0.01f) << "no friction on ice";
    EXPECT_NEAR(b.velocity().x, 5.0f, 0.01f);

    ice.SetFriction(1.0f);  // mixed with the ground's 0.4: sqrt(0.4) ≈ 0.63, about 6 units/s² of braking
    // About 6.2 × 0.5 = 3.1 units/s is lost in this half second, leaving close to 1.9.
    Frames(30);
    EXPECT_LT(a.velocity().x, 3.0f);
    EXPECT_LT(b.velocity().x, 3.0f);
}

TEST_F(BodySlidingTest, PerBodyMaterialLeavesOthersAlone) {
    Body& a = Slide(0);
    Body& b = Slide(10);
    a.SetFriction(0.0f);
    // The second box brakes at 0.4 × 9.81, about 3.9 units/s², and so drops from 5 to about 3. The
    // two start 10 apart and cannot meet in this time.
    Frames(30);
    EXPECT_NEAR(a.velocity().x, 5.0f, 0.01f);
    EXPECT_LT(b.velocity().x, 4.0f) << "the other keeps the default friction 0.4";
}

TEST_F(BodySlidingTest, ColliderMaterialOverridesTheBodys) {
    engine::PhysicsMaterial& ice = world->CreateMaterial(0.0f, 0.0f);
    engine::PhysicsMaterial& rubber = world->CreateMaterial(1.0f, 0.0f);
    Body& a = Slide(0);
    a.SetMaterial(&rubber);
    // Were the body's rubber used instead, the box would be down to about 1.9 after half a second,
    // so keeping 5 shows that the collider's ice wins.
    a.gameObject().GetComponent<BoxCollider>()->SetMaterial(&ice);
    Frames(30);
    EXPECT_NEAR(a.velocity().x, 5.0f, 0.01f);
}

TEST_F(BodyTest, BouncinessBouncesBack) {
    SceneObject& ground = scene->CreateObject("ground");
    ground.transform().SetPosition(Vec3(0, -0.5f, 0));
    ground.AddComponent<BoxCollider>().SetSize({20, 1});
    SceneObject& ball = scene->CreateObject("ball");
    ball.transform().SetPosition(Vec3(0, 3, 0));
    Body& body = ball.AddComponent<Body>();
    ball.AddComponent<engine::CircleCollider>().SetRadius(0.5f);
    body.SetBounciness(1.0f);
    float lowest = 100, highestAfter = -100;
    bool bounced = false;
    // The centre falls 2.5 units, from 3 to the contact height of 0.5, in about 0.7 seconds. Two
    // seconds therefore cover the fall and the whole climb back.
    for (int i = 0; i < 120; ++i) {
        Frames(1);
        float y = body.position().y;
        // The first upward speed ends the fall. This is tested before the minimum is updated, so
        // the frame of the bounce counts towards the climb and not towards the lowest point.
        if (!bounced && body.velocity().y > 0) bounced = true;
        if (!bounced) lowest = std::min(lowest, y);
        if (bounced) highestAfter = std::max(highestAfter, y);
    }
    EXPECT_TRUE(bounced);
    // The contact height is 0.5; the margin is there because the height is sampled once a frame,
    // while the ball drops about 0.1 units per frame near the ground.
    EXPECT_LT(lowest, 0.6f);
    EXPECT_GT(highestAfter, 2.5f) << "an elastic ball comes back to near where it fell from";
}

TEST_F(BodyTest, MassMustBePositive) {
    Body& body = FloatingBox({0, 0});
    engine::LogCapture log(engine::LogLevel::Warning);
    // A refused mass leaves the previous one in force, here the 1 computed from the shape. The log
    // capture has to exist before this call to catch the warning.
    body.SetMass(-1.0f);
    EXPECT_NEAR(body.mass(), 1.0f, 1e-4f);
    EXPECT_TRUE(log.ContainsSubstring("mass -1 is not positive"));
}

}  // namespace
