// The world steps with the fixed steps and keeps bodies and objects in step: poses written after each
// step, teleports pushed before it, deactivated objects' bodies switched off, destroyed ones removed.
#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ChainCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "support/EngineTest.h"

namespace {

using engine::Body;
using engine::BodyType;
using engine::BoxCollider;
using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;

// Runs whole frames and checks that physics bodies and scene objects agree on where things are.
// DynamicBox and StaticBox build the objects, the tests change them through the transform, the
// active flag or the body, and Frames advances time at 60 frames per second. Changes to a
// transform are checked mostly after a frame, while switching a body on or off is expected to show
// in ray casts at once. Poses are read from both sides, body and transform, because either can be
// the one that moved last.
class PhysicsWorldTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        world = &scene->AddSystem<engine::PhysicsWorld>();
    }

    // The Body is what makes the box fall; the collider gives it its extent. With the default size
    // the centre rests 0.5 above whatever it lies on.
    SceneObject& DynamicBox(Vec2 at, Vec2 size = {1, 1}) {
        SceneObject& o = scene->CreateObject("box");
        o.transform().SetPosition(Vec3(at));
        o.AddComponent<Body>();
        o.AddComponent<BoxCollider>().SetSize(size);
        return o;
    }

    // Without a Body the collider stays put under gravity, but it still follows its object when
    // code moves that.
    SceneObject& StaticBox(Vec2 at, Vec2 size) {
        SceneObject& o = scene->CreateObject("ground");
        o.transform().SetPosition(Vec3(at));
        o.AddComponent<BoxCollider>().SetSize(size);
        return o;
    }

    engine::PhysicsWorld* world = nullptr;  // not owning
};

TEST_F(PhysicsWorldTest, BodyDroppedOnChainComesToRestOnIt) {
    // The chain's side follows its direction: left to right is hit from above, right to left from below.
    struct Case {
        bool leftToRight;
        bool restsOnTop;
    };
    for (const Case c : {Case{true, true}, Case{false, false}}) {
        SCOPED_TRACE(c.leftToRight ? "left to right" : "right to left");
        SceneObject& ground = scene->CreateObject("terrain");
        std::vector<Vec2> points;
        for (int i = -20; i <= 20; ++i) points.push_back({static_cast<float>(i), 0.0f});
        // The same points in the opposite order turn the solid side to face down, so the box
        // falling from above meets the open side.
        if (!c.leftToRight) std::reverse(points.begin(), points.end());
        ground.AddComponent<engine::ChainCollider>().SetPoints(points);
        SceneObject& box = DynamicBox({0.3f, 4.0f});

        // Long enough for the box to land, settle and fall asleep in the first case, and to drop
        // at least 24 units, from y = 4 to below -20, in the second.
        Frames(240);  // 4 s
        Body& body = *box.GetComponent<Body>();
        if (c.restsOnTop) {
            EXPECT_NEAR(body.position().y, 0.5f, 0.05f);
            EXPECT_LT(body.velocity().Length(), 0.01f);
            EXPECT_TRUE(body.IsSleeping()) << "a body at rest goes to sleep";
        } else {
            EXPECT_LT(body.position().y, -20.0f) << "a chain is one-sided";
        }
        // Box and terrain are both removed before the next case, since a leftover upward-facing
        // chain would catch the second box.
        engine::Engine::Current().DestroyObjectNow(box);
        engine::Engine::Current().DestroyObjectNow(ground);
    }
}

TEST_F(PhysicsWorldTest, MovingBodiesWriteTheirPoseToTheTransform) {
    SceneObject& box = DynamicBox({0, 10});
    Body& body = *box.GetComponent<Body>();
    // At 90 degrees a second, 30 frames (0.5 s) turn the body by about 45 degrees, hence the bound
    // of 40 below.
    body.SetAngularVelocity(90.0f);
    Frames(30);
    EXPECT_LT(box.transform().Position().y, 9.0f);
    // The transform must hold the pose of the latest step, not the one before it.
    EXPECT_FLOAT_EQ(box.transform().Position().x, body.position().x);
    EXPECT_FLOAT_EQ(box.transform().Position().y, body.position().y);
    EXPECT_FLOAT_EQ(box.transform().Rotation(), body.rotation());
    EXPECT_GT(body.rotation(), 40.0f);
}

TEST_F(PhysicsWorldTest, TransformMovedByCodeTeleportsTheBodyAndWakesIt) {
    StaticBox({0, -0.5f}, {40, 1});
    SceneObject& box = DynamicBox({0, 0.5f});
    // The ground's top is at y = 0 and the box starts resting on it, so 2 s are enough for it to
    // fall asleep. The test needs a sleeping body, because such a body would not move by itself
    // after the teleport.
    Frames(120);
    Body& body = *box.GetComponent<Body>();
    ASSERT_TRUE(body.IsSleeping());

    box.transform().SetPosition(Vec3(5, 10, 0));
    box.transform().SetRotation(30.0f);
    // The frame takes over the new pose and also steps, so the height is compared more loosely,
    // leaving room for one step of falling.
    Frames(1);
    EXPECT_NEAR(body.position().x, 5.0f, 1e-4f);
    EXPECT_NEAR(body.position().y, 10.0f, 0.01f);
    EXPECT_NEAR(body.rotation(), 30.0f, 0.01f);
    EXPECT_FALSE(body.IsSleeping());
    Frames(30);
    EXPECT_LT(body.position().y, 9.0f) << "it falls from where it was put";
}

TEST_F(PhysicsWorldTest, StaticColliderFollowsItsObjectWhenCodeMovesIt) {
    SceneObject& ground = StaticBox({0, 0}, {2, 2});
    ground.transform().SetPosition(Vec3(10, 0, 0));
    // The move reaches the collider with the next frame. The box then spans x from 9 to 11, so the
    // ray at x = 0 finds nothing and the one at x = 10 hits the top at y = 1.
    Frames(1);
    EXPECT_FALSE(world->Raycast({0, 5}, {0, -1}, 10).has_value());
    auto hit = world->Raycast({10, 5}, {0, -1}, 10);
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->point.y, 1.0f, 1e-4f);
}

TEST_F(PhysicsWorldTest, ParentsWriteBeforeChildrenSoAChildBodyMovesOnce) {
    // A body on a child object: writing the parent's pose moves the child's world pose, so the child
    // must be written after its parent or it would read as teleported and run ahead.
    SceneObject& parent = scene->CreateObject("parent");
    SceneObject& child = scene->CreateObject("child", &parent.transform());
    child.transform().SetLocalPosition(Vec3(3, 0, 0));
    Body& childBody = child.AddComponent<Body>();  // registered first on purpose
    Body& parentBody = parent.AddComponent<Body>();
    // Equal speeds and no gravity keep the two bodies 3 units apart, so their colliders never
    // touch and only the order of writing can disturb the result.
    for (Body* b : {&childBody, &parentBody}) {
        b->SetGravityScale(0.0f);
        b->SetVelocity({1, 0});
    }
    child.AddComponent<BoxCollider>();
    parent.AddComponent<BoxCollider>();
    // In 1 s at 1 unit a second the parent goes from 0 to 1 and the child from 3 to 4. A child
    // carried by its parent on top of its own motion would end up near 5.
    Frames(60);
    EXPECT_NEAR(parent.transform().Position().x, 1.0f, 0.01f);
    EXPECT_NEAR(child.transform().Position().x, 4.0f, 0.01f);
    EXPECT_NEAR(childBody.position().x, 4.0f, 0.01f);
}

TEST_F(PhysicsWorldTest, DeactivatedObjectsBodyStopsMovingCollidingAndMeetingRays) {
    SceneObject& box = DynamicBox({0, 5});
    Body& body = *box.GetComponent<Body>();
    Frames(10);
    box.SetActive(false);
    // Taken after deactivation, so any later change means the disabled body still moved.
    const float y = body.position().y;
    EXPECT_FALSE(world->Raycast({0, 20}, {0, -1}, 40).has_value()) << "a disabled body meets no ray";

    // Dropped from straight above, it would come to rest on the first box if that still collided.
    // Ending more than 1 below it shows that it passed through, and it is then out of the way when
    // the box is switched on again.
    SceneObject& faller = DynamicBox({0, 8});
    Frames(60);
    EXPECT_FLOAT_EQ(body.position().y, y) << "a disabled body does not move";
    EXPECT_LT(faller.transform().Position().y, y - 1.0f) << "nor collide";

    box.SetActive(true);
    Frames(10);
    EXPECT_LT(body.position().y, y - 0.1f) << "active again, it falls on";
}

TEST_F(PhysicsWorldTest, UnsimulatedBodyIsOutOfTheWorld) {
    SceneObject& box = DynamicBox({0, 5});
    Body& body = *box.GetComponent<Body>();
    // The object stays active here; only the body is taken out. Switching it back on makes the box
    // visible to a ray without another frame.
    body.SetSimulated(false);
    Frames(30);
    EXPECT_FLOAT_EQ(body.position().y, 5.0f);
    EXPECT_FALSE(world->Raycast({0, 20}, {0, -1}, 40).has_value());
    body.SetSimulated(true);
    EXPECT_TRUE(world->Raycast({0, 20}, {0, -1}, 40).has_value());
}

TEST_F(PhysicsWorldTest, DestroyedBodyLeavesTheWorld) {
    SceneObject& box = DynamicBox({0, 5});
    Frames(1);
    EXPECT_EQ(world->BodyCount(), 1);
    engine::Destroy(box);
    // The body count is read only after a frame has run, which gives the destruction time to be
    // carried out.
    Frames(1);
    EXPECT_EQ(world->BodyCount(), 0);
    EXPECT_FALSE(world->Raycast({0, 20}, {0, -1}, 40).has_value());
}

TEST_F(PhysicsWorldTest, PooledObjectPlacedWhileInactiveStartsWhereItWasPut) {
    SceneObject& box = DynamicBox({0, 5});
    Frames(1);
    box.SetActive(false);
    box.transform().SetPosition(Vec3(20, 3, 0));
    box.SetActive(true);
    // Checked before any frame runs: activation itself must bring the body to the transform's
    // position. A body still at x = 0 would write its old pose back over the new one at the next
    // step, which the last check covers.
    EXPECT_NEAR(box.GetComponent<Body>()->position().x, 20.0f, 1e-4f);
    Frames(1);
    EXPECT_NEAR(box.transform().Position().x, 20.0f, 1e-4f);
}

TEST_F(PhysicsWorldTest, NoStepWhilePaused) {
    SceneObject& box = DynamicBox({0, 5});
    engine::Time::SetTimeScale(0.0f);
    Frames(30);
    EXPECT_FLOAT_EQ(box.GetComponent<Body>()->position().y, 5.0f);
    // The time scale is set through a static call and is not tied to this scene, so it is put
    // back. The check above is an EXPECT, so this line is reached even when it fails.
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(PhysicsWorldTest, SceneWithoutWorldGetsOneWhenABodyArrives) {
    // The builder adds nothing, so a physics world found in this scene later can only have come
    // from adding the Body.
    engine::SceneManager::RegisterBuilder("bare", [](engine::SceneBuild&) {});
    engine::SceneManager::SetBuildList({"test", "bare"});
    // Loaded additively, beside the fixture's scene, which has a world of its own. The new body
    // must be counted in a world belonging to the bare scene.
    engine::Scene& bare = engine->LoadNow("bare", engine::LoadSceneMode::Additive);
    SceneObject& o = bare.CreateObject("box");
    o.AddComponent<Body>();
    ASSERT_NE(bare.GetSystem<engine::PhysicsWorld>(), nullptr);
    EXPECT_EQ(bare.GetSystem<engine::PhysicsWorld>()->BodyCount(), 1);
}

}  // namespace
