// Wheel and hinge joints: motors that drive and hold, suspension, limits, and joints switched off and
// on again or losing a body.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ChainCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/WheelJoint.h"
#include "support/EngineTest.h"

namespace {

using engine::Body;
using engine::BoxCollider;
using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;
using engine::WheelJoint;

// Exercises wheel and hinge joints on simulated bodies, mostly through a two-wheeled car. MakeCar
// puts both wheel joints on the chassis object and connects them to wheels that are separate
// objects, so a wheel can fall off, be put back or be destroyed while its joint component lives
// on. Terrain supplies the ground; tests that want hanging wheels leave it out and make the
// chassis static. IsBuilt tells whether a joint exists in the simulation, as opposed to the
// component, which stays while disabled or short of a body.
class JointTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::PhysicsSettings settings;
        settings.layers.SetCollides(8, 8, false);  // the car's parts pass through each other
        world = &scene->AddSystem<engine::PhysicsWorld>(settings);
    }

    // Terrain sloping by `slope` (rise per metre) through the origin.
    void Terrain(float slope) {
        SceneObject& o = scene->CreateObject("terrain");
        o.layer = 9;
        // No Body is added, so the line is static. A slope of 0.3 runs from (-50, -15) to (50,
        // 15), rising to the right.
        o.AddComponent<engine::ChainCollider>().SetPoints({{-50, -50 * slope}, {50, 50 * slope}});
    }

    // Index 0 is the rear wheel on the left and 1 the front wheel on the right, in both arrays.
    // The pointers are good while the scene keeps the objects; after a wheel is destroyed its
    // entry must not be used.
    struct Car {
        SceneObject* chassis;   // not owning
        Body* body;             // not owning
        Body* wheels[2];        // not owning
        WheelJoint* joints[2];  // not owning
    };

    // A 3 × 0.6 m chassis on two wheels of radius 0.4, its wheel centres 0.5 m under the chassis centre.
    Car MakeCar(Vec2 at) {
        Car car{};
        car.chassis = &scene->CreateObject("car");
        car.chassis->layer = 8;
        car.chassis->transform().SetPosition(Vec3(at));
        car.body = &car.chassis->AddComponent<Body>();
        car.chassis->AddComponent<BoxCollider>().SetSize({3, 0.6f});
        for (int i = 0; i < 2; ++i) {
            Vec2 local{i == 0 ? -1.1f : 1.1f, -0.5f};
            SceneObject& w = scene->CreateObject(i == 0 ? "rear" : "front");
            w.layer = 8;
            // The wheels are not children of the chassis, so they need world positions. Each lands
            // exactly on its joint's anchor, which is the same offset in the chassis's own space,
            // and so the joint starts unstretched.
            w.transform().SetPosition(Vec3(at + local));
            car.wheels[i] = &w.AddComponent<Body>();
            auto& tyre = w.AddComponent<engine::CircleCollider>();
            tyre.SetRadius(0.4f);
            tyre.SetDensity(2.0f);
            auto& joint = car.chassis->AddComponent<WheelJoint>();
            joint.SetConnectedBody(car.wheels[i]);
            joint.SetAnchor(local);
            joint.SetSuspensionFrequency(4.0f);
            car.joints[i] = &joint;
        }
        return car;
    }

    engine::PhysicsWorld* world = nullptr;  // not owning
};

TEST_F(JointTest, WheelMotorDrivesTheCar) {
    Terrain(0.0f);
    // The tyres reach 0.5 + 0.4 = 0.9 below the chassis centre, so the car starts 0.1 above the
    // flat ground and needs the frames below to settle.
    Car car = MakeCar({0, 1.0f});
    Frames(60);  // settle
    const float start = car.body->position().x;
    for (WheelJoint* j : car.joints) {
        j->SetUseMotor(true);
        // In degrees per second: 720 is two turns a second, which at radius 0.4 makes about 5 m/s
        // on the ground. The distance asked for below is well under what that speed covers, to
        // leave time for speeding up.
        j->SetMotorSpeed(-720.0f);  // clockwise: forward for a car facing right
        j->SetMaxMotorTorque(200.0f);
    }
    Frames(120);
    EXPECT_GT(car.body->position().x - start, 4.0f);
    EXPECT_NEAR(car.wheels[0]->angularVelocity(), -720.0f, 72.0f);
    // The joint's speed is the wheel's relative to the chassis. The chassis hardly turns, so it
    // agrees with the wheel's own angular velocity.
    EXPECT_NEAR(car.joints[1]->jointSpeed(), -720.0f, 72.0f);
}

TEST_F(JointTest, MotorAtRestHoldsTheCarOnASlopeUntilReleased) {
    Terrain(0.3f);
    Car car = MakeCar({0, 1.2f});
    for (WheelJoint* j : car.joints) {
        j->SetUseMotor(true);
        // A running motor with target speed 0 is a brake: it spends its torque on keeping the
        // wheel from turning against the chassis. It is set before the first frame so that the car
        // can't start rolling.
        j->SetMotorSpeed(0.0f);
        j->SetMaxMotorTorque(10000.0f);
    }
    Frames(60);
    // Taken after the car has landed and settled, so the check below measures creep and not the
    // landing.
    const float held = car.body->position().x;
    Frames(120);
    EXPECT_NEAR(car.body->position().x, held, 0.05f) << "held by the motors";
    for (WheelJoint* j : car.joints) j->SetUseMotor(false);  // the first gas press
    Frames(120);
    // The ground falls away to the left, so rolling down makes x smaller.
    EXPECT_LT(car.body->position().x, held - 1.0f) << "free wheels roll down";
}

TEST_F(JointTest, SuspensionCarriesTheChassisAboveTheWheels) {
    Terrain(0.0f);
    Car car = MakeCar({0, 1.0f});
    Frames(180);
    // With the wheel on its anchor the gap would be 0.5. The chassis's weight presses the spring
    // together, so the bounds leave room on both sides but still catch a collapsed or
    // overstretched suspension.
    const float gap = car.body->position().y - car.wheels[0]->position().y;
    EXPECT_GT(gap, 0.2f) << "the spring holds the chassis up";
    EXPECT_LT(gap, 0.8f);
    EXPECT_GT(car.body->position().y, 0.8f);
}

TEST_F(JointTest, DisabledJointLetsTheBodiesSeparateAndEnablingRebuildsIt) {
    Car car = MakeCar({0, 5});
    car.body->SetBodyType(engine::BodyType::Static);  // hang the wheels from a fixed chassis
    Frames(60);
    // Distance from the chassis centre to the front wheel, measured anew at each call. On the
    // anchor it is sqrt(1.1² + 0.5²), about 1.2, so below 2 counts as joined.
    auto gap = [&] {
        return (car.chassis->transform().Position().XY() - car.wheels[1]->position()).Length();
    };
    const float joined = gap();
    ASSERT_LT(joined, 2.0f);

    car.joints[1]->SetEnabled(false);
    EXPECT_FALSE(car.joints[1]->IsBuilt());
    Frames(60);
    EXPECT_GT(gap(), joined + 3.0f) << "the front wheel fell off";
    EXPECT_LT((car.chassis->transform().Position().XY() - car.wheels[0]->position()).Length(), 2.0f)
        << "the rear stays";

    // This is the anchor in world space: the chassis at (0, 5) plus (1.1, -0.5). The wheel goes
    // back before the joint is enabled, which would otherwise start with its wheel metres away.
    car.wheels[1]->transform().SetPosition(Vec3(1.1f, 4.5f, 0));  // put it back
    // Without this the wheel would keep the speed of its fall and tug at the new joint.
    car.wheels[1]->SetVelocity({});
    car.joints[1]->SetEnabled(true);
    EXPECT_TRUE(car.joints[1]->IsBuilt());
    Frames(60);
    EXPECT_LT(gap(), 2.0f) << "held again";
}

// Counts collisions between the chassis and a wheel.
class Bump : public engine::Behaviour {
public:
    int count = 0;
    void OnCollisionEnter(const engine::Collision& c) override {
        // Just the front wheel is counted, since the rear one overlaps the chassis a little as
        // well.
        if (c.gameObject() && c.gameObject()->name == "front") ++count;
    }
};

TEST_F(JointTest, JoinedBodiesCollideOnlyOnceTheJointIsOff) {
    // The fixture keeps layer 8 from meeting itself. With that left on, a count of 0 would say
    // nothing about the joint.
    world->SetLayerCollision(8, 8, true);
    Car car = MakeCar({0, 5});
    car.body->SetBodyType(engine::BodyType::Static);
    car.wheels[1]->transform().SetPosition(Vec3(1.1f, 4.8f, 0));
    // The wheel centre at 5 - 0.2 = 4.8 lies above the chassis's underside at 4.7. The anchor
    // moves with the wheel so that the joint does not pull them apart.
    car.joints[1]->SetAnchor({1.1f, -0.2f});  // the wheel overlaps the chassis
    auto& bump = car.chassis->AddComponent<Bump>();
    Frames(30);
    EXPECT_EQ(bump.count, 0) << "collideConnected is off";
    // The bodies don't have to part and meet again: the contact that the joint held back must
    // begin although they already overlap.
    car.joints[1]->SetEnabled(false);
    Frames(2);
    EXPECT_EQ(bump.count, 1) << "at once, while they still overlap";
}

TEST_F(JointTest, DestroyingTheConnectedBodyTakesTheJoint) {
    Car car = MakeCar({0, 5});
    Frames(10);
    // Takes effect at the end of the frame, hence the single frame below. The joint sits on the
    // chassis, so its pointer stays usable.
    engine::Destroy(car.wheels[1]->gameObject());
    Frames(1);
    EXPECT_FALSE(car.joints[1]->IsBuilt());
    // Switching off and on goes through building the joint again, which must find that its body is
    // gone and leave the joint unbuilt.
    car.joints[1]->SetEnabled(false);
    car.joints[1]->SetEnabled(true);
    EXPECT_FALSE(car.joints[1]->IsBuilt()) << "no body to join any more";
    Frames(30);
    EXPECT_TRUE(car.joints[0]->IsBuilt());
}

TEST_F(JointTest, JointMadeBeforeItsBodyIsBuiltWhenTheBodyArrives) {
    SceneObject& a = scene->CreateObject("a");
    SceneObject& b = scene->CreateObject("b");
    b.transform().SetPosition(Vec3(1, 0, 0));
    Body& bb = b.AddComponent<Body>();
    auto& hinge = a.AddComponent<engine::HingeJoint>();
    hinge.SetConnectedBody(&bb);
    // The connected body is there but the hinge's own object has none, and a joint needs both.
    EXPECT_FALSE(hinge.IsBuilt());
    a.AddComponent<Body>();
    // Adding the missing Body builds the waiting joint at once, without a frame.
    EXPECT_TRUE(hinge.IsBuilt());
}

TEST_F(JointTest, HingeLimitsHoldAPendulum) {
    for (bool limited : {false, true}) {
        SCOPED_TRACE(limited ? "limited" : "free");
        SceneObject& bar = scene->CreateObject("bar");
        bar.transform().SetPosition(Vec3(1, 10, 0));  // horizontal, pinned at its left end (0, 10)
        Body& body = bar.AddComponent<Body>();
        bar.AddComponent<BoxCollider>().SetSize({2, 0.2f});
        auto& hinge = bar.AddComponent<engine::HingeJoint>();  // to the world
        hinge.SetAnchor({-1, 0});
        hinge.SetUseLimits(limited);
        // Set in both rounds, so the free bar also shows that limits have no effect while they are
        // not in use.
        hinge.SetLimits(-30.0f, 30.0f);
        float lowest = 0.0f;
        for (int i = 0; i < 120; ++i) {
            Frames(1);
            // The bar swings clockwise, so its rotation goes negative. The lowest value is kept
            // over all frames because the free bar swings back and its last angle would say
            // little.
            lowest = std::min(lowest, body.rotation());
        }
        if (limited) {
            EXPECT_GT(lowest, -32.0f);
            // Gravity keeps pressing the bar against the lower limit, so it ends there.
            EXPECT_NEAR(hinge.jointAngle(), -30.0f, 2.0f);
        } else {
            EXPECT_LT(lowest, -80.0f);
        }
        // Pinned to the world at (1, 10) + (-1, 0) = (0, 10); the swing must not drag the pin
        // along.
        EXPECT_NEAR((hinge.WorldAnchor() - Vec2{0, 10}).Length(), 0.0f, 0.02f) << "pinned where it was";
        engine::Engine::Current().DestroyObjectNow(bar);
    }
}

TEST_F(JointTest, HingeMotorTurnsAtItsSpeed) {
    SceneObject& wheel = scene->CreateObject("wheel");
    Body& body = wheel.AddComponent<Body>();
    // Leaves the motor as the one thing acting on the wheel.
    body.SetGravityScale(0.0f);
    wheel.AddComponent<engine::CircleCollider>();
    auto& hinge = wheel.AddComponent<engine::HingeJoint>();
    hinge.SetUseMotor(true);
    hinge.SetMotorSpeed(180.0f);
    hinge.SetMaxMotorTorque(100.0f);
    Frames(60);
    EXPECT_NEAR(body.angularVelocity(), 180.0f, 1.0f);
    // The other side of the hinge is the world, which doesn't turn, so joint speed and body speed
    // are the same.
    EXPECT_NEAR(hinge.jointSpeed(), 180.0f, 1.0f);
}

TEST_F(JointTest, DebugViewListsJointsShapesAndContacts) {
    Terrain(0.0f);
    Car car = MakeCar({0, 1.0f});
    Frames(60);
    int wheels = 0, circles = 0, chains = 0, contacts = 0;
    world->ForEachJoint([&](const engine::DebugJoint& j) {
        if (j.kind == engine::DebugJoint::Kind::Wheel) ++wheels;
        EXPECT_NE(j.joint, nullptr);
    });
    world->ForEachShape([&](const engine::DebugShape& s) {
        // The comparison adds 1 for a match and 0 otherwise.
        circles += s.kind == engine::DebugShape::Kind::Circle;
        chains += s.kind == engine::DebugShape::Kind::Chain;
    });
    world->ForEachContactPoint([&](const engine::DebugContact& c) {
        ++contacts;
        // The car's parts don't collide with each other, so the contact points must be those of
        // the tyres on the terrain at y = 0.
        EXPECT_NEAR(c.point.y, 0.0f, 0.05f) << "the tyres touch the flat ground";
    });
    EXPECT_EQ(wheels, 2);
    EXPECT_EQ(circles, 2);
    EXPECT_EQ(chains, 1);
    // At least one point for each of the two tyres.
    EXPECT_GE(contacts, 2);
    (void)car;
}

}  // namespace
