// Colliders: shapes as drawn (capsules round, concave polygons hollow), carried by the nearest body,
// layers honoured when they change, scale, triggers and bad geometry.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/EdgeCollider.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PolygonCollider.h"
#include "support/EngineTest.h"

namespace {

using engine::Body;
using engine::BoxCollider;
using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;

// Fixture for tests that place colliders, run frames and check where things come to rest or what a
// ray hits. The helpers share one geometry: the ground's top is at y = 0, so a unit box resting on
// it has its centre at 0.5 and one stacked on that at 1.5.
class ColliderTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::PhysicsSettings settings;
        settings.layers.SetCollides(8, 17, false);  // one separated pair for the tests below
        // The settings are filled in before the world is made from them. A change after this point
        // goes through world->SetLayerCollision, as MatrixChangedAtRunTimeIsHonoured does.
        world = &scene->AddSystem<engine::PhysicsWorld>(settings);
    }

    // The layer is set before the caller adds any collider, so the shapes are made with the right
    // layer from the start.
    SceneObject& Object(const char* name, Vec2 at, int layer = 0) {
        SceneObject& o = scene->CreateObject(name);
        o.layer = layer;
        o.transform().SetPosition(Vec3(at));
        return o;
    }

    // Without a Body the collider is static. It is 1 unit thick and centred at y = -0.5, which
    // puts its top at y = 0.
    SceneObject& Ground(int layer = 9) {
        SceneObject& o = Object("ground", {0, -0.5f}, layer);
        o.AddComponent<BoxCollider>().SetSize({40, 1});
        return o;
    }

    // The Body is added first so that the collider attaches to it straight away.
    // ColliderMadeBeforeItsBodyMovesOntoIt covers the other order.
    SceneObject& Falling(const char* name, Vec2 at, int layer) {
        SceneObject& o = Object(name, at, layer);
        o.AddComponent<Body>();
        o.AddComponent<BoxCollider>();
        return o;
    }

    engine::PhysicsWorld* world = nullptr;  // not owning
};

TEST_F(ColliderTest, MatrixSeparatesAndJoinsLayers) {
    struct Case {
        int lower, upper;
        bool collide;
    };
    for (const Case c : {Case{17, 8, false}, Case{9, 8, true}, Case{17, 17, true}}) {
        SCOPED_TRACE(testing::Message() << c.lower << " under " << c.upper);
        SceneObject& lower = Object("lower", {0, 0}, c.lower);
        lower.AddComponent<BoxCollider>();  // static
        SceneObject& upper = Falling("upper", {0, 3}, c.upper);
        // In these 1.5 seconds a colliding box drops from 3 and settles on the unit box at the
        // origin with its centre at 1. One that passes through falls about 11 units, to roughly
        // -8.
        Frames(90);
        float y = upper.transform().Position().y;
        if (c.collide) {
            EXPECT_NEAR(y, 1.0f, 0.05f);
        } else {
            EXPECT_LT(y, -5.0f);
        }
        // Both objects go at once and not at the end of a frame, so that the next case does not
        // start with the previous pair still in its way.
        engine::Engine::Current().DestroyObjectNow(lower);
        engine::Engine::Current().DestroyObjectNow(upper);
    }
}

TEST_F(ColliderTest, LayerChangedAtRunTimeIsHonoured) {
    Ground(17);
    SceneObject& box = Falling("box", {0, 1}, 17);
    // The box has to be at rest on the ground first, so that the layer change meets a contact that
    // already exists.
    Frames(60);
    ASSERT_NEAR(box.transform().Position().y, 0.5f, 0.05f);
    box.layer = 8;  // no longer touches layer 17
    Frames(60);
    EXPECT_LT(box.transform().Position().y, -2.0f) << "the resting contact was filtered again";
}

TEST_F(ColliderTest, MatrixChangedAtRunTimeIsHonoured) {
    Ground(9);
    SceneObject& box = Falling("box", {0, 1}, 11);
    Frames(60);
    ASSERT_NEAR(box.transform().Position().y, 0.5f, 0.05f);
    // Set as (9, 11) and asked below as (11, 9): one call changes the pair in both directions.
    world->SetLayerCollision(9, 11, false);
    EXPECT_FALSE(world->LayersCollide(11, 9));
    Frames(60);
    EXPECT_LT(box.transform().Position().y, -2.0f);
}

TEST_F(ColliderTest, CollidersOfOneGroupPassThroughEachOtherButNotTheRest) {
    Ground(9);
    SceneObject& lower = Falling("lower", {0, 1}, 11);
    SceneObject& upper = Falling("upper", {0, 3}, 11);
    SceneObject& other = Falling("other", {5, 1}, 11);
    // Only the two boxes on the same spot join group 1. The ground and the third box stay in no
    // group, and so keep colliding with everything their layers allow.
    lower.GetComponent<BoxCollider>()->SetCollisionGroup(1);
    upper.GetComponent<BoxCollider>()->SetCollisionGroup(1);
    Frames(90);
    EXPECT_NEAR(lower.transform().Position().y, 0.5f, 0.05f) << "a group member still rests on the ground";
    EXPECT_NEAR(upper.transform().Position().y, 0.5f, 0.05f) << "fell through its group's other member";

    // Out of the group, it lands on top again; a second group does not meet the first either.
    other.transform().SetPosition({0, 3, 0});
    // The two group members lie in the same place at 0.5, so a box dropped on them rests one unit
    // higher, at 1.5.
    Frames(90);
    EXPECT_NEAR(other.transform().Position().y, 1.5f, 0.05f) << "no group: stacked";
    // Only an equal group number turns contact off; two different groups collide like ungrouped
    // colliders.
    other.GetComponent<BoxCollider>()->SetCollisionGroup(2);
    Frames(30);
    EXPECT_NEAR(other.transform().Position().y, 1.5f, 0.05f) << "another group still touches this one";
    // The box is resting on the pair when it joins, so the existing contacts must be dropped for
    // it to sink to the ground at 0.5.
    other.GetComponent<BoxCollider>()->SetCollisionGroup(1);
    Frames(90);
    EXPECT_NEAR(other.transform().Position().y, 0.5f, 0.05f)
        << "joined at run time: the resting pair is gone";
}

TEST_F(ColliderTest, CapsuleEndsAreRound) {
    SceneObject& o = Object("capsule", {0, 0});
    auto& capsule = o.AddComponent<engine::CapsuleCollider>();
    capsule.SetSize({1, 3});  // round ends of radius 0.5 centred at y = ±1
    // A ray across the upper round end at y = 1.4 meets it at x = -sqrt(0.5² - 0.4²) = -0.3.
    auto hit = world->Raycast({-5, 1.4f}, {1, 0}, 10);
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->point.x, -0.3f, 0.005f);
    // The capsule is 3 units high around the origin and so ends at y = 1.5; this ray passes just
    // above it.
    EXPECT_FALSE(world->Raycast({-5, 1.55f}, {1, 0}, 10).has_value()) << "above the top";
    hit = world->Raycast({-5, 0.0f}, {1, 0}, 10);
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->point.x, -0.5f, 0.005f) << "straight sides in the middle";

    // The same shape lying down: its round ends are now centred at x = ±1. A ray down at x = 1.4
    // is 0.4 from the right centre and meets the end at sqrt(0.5² - 0.4²) = 0.3.
    capsule.SetDirection(engine::CapsuleCollider::Direction::Horizontal);
    capsule.SetSize({3, 1});
    hit = world->Raycast({1.4f, 5}, {0, -1}, 10);
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->point.y, 0.3f, 0.005f);
}

TEST_F(ColliderTest, ConcavePolygonCollidesAsDrawn) {
    // A cup: a ball dropped in rests on the inner floor, not on the rim a convex hull would give.
    SceneObject& cup = Object("cup", {0, 0});
    cup.AddComponent<engine::PolygonCollider>().SetPoints(
        {{-2, 0}, {2, 0}, {2, 2}, {1, 2}, {1, 0.5f}, {-1, 0.5f}, {-1, 2}, {-2, 2}});
    SceneObject& ball = Object("ball", {0, 5});
    ball.AddComponent<Body>();
    ball.AddComponent<engine::CircleCollider>().SetRadius(0.4f);
    Frames(120);
    // The inner floor is at 0.5 and the ball's radius is 0.4, so it rests at 0.9. On a hull closed
    // across the rim at y = 2 it would stop at 2.4.
    EXPECT_NEAR(ball.transform().Position().y, 0.9f, 0.05f);
    // The first point lies inside the right wall, which spans x from 1 to 2; the second is in the
    // hollow between the walls and must not count as inside.
    EXPECT_TRUE(cup.GetComponent<engine::PolygonCollider>()->OverlapPoint({1.5f, 1.5f}));
    EXPECT_FALSE(cup.GetComponent<engine::PolygonCollider>()->OverlapPoint({0, 1.5f}));
}

TEST_F(ColliderTest, ConvexPolygonInEitherWinding) {
    for (bool clockwise : {false, true}) {
        std::vector<Vec2> tri{{-1, 0}, {1, 0}, {0, 1}};
        // The points as listed run counter-clockwise, so reversing them gives the clockwise case
        // with the same outline.
        if (clockwise) std::reverse(tri.begin(), tri.end());
        SceneObject& o = Object("tri", {0, 0});
        auto& poly = o.AddComponent<engine::PolygonCollider>();
        poly.SetPoints(tri);
        // A convex outline is kept as a single fixture in either winding; it is not cut into
        // parts.
        ASSERT_EQ(poly.Fixtures().size(), 1u);
        auto hit = world->Raycast({0, 5}, {0, -1}, 10);
        ASSERT_TRUE(hit.has_value());
        EXPECT_NEAR(hit->point.y, 1.0f, 1e-3f);
        // Removed at once, so that the ray of the second round can hit only the new triangle.
        engine::Engine::Current().DestroyObjectNow(o);
    }
}

TEST_F(ColliderTest, ColliderMadeBeforeItsBodyMovesOntoIt) {
    Ground();
    SceneObject& o = Object("late", {0, 3});
    auto& box = o.AddComponent<BoxCollider>();
    ASSERT_EQ(box.attachedBody().Get(), nullptr);
    Body& body = o.AddComponent<Body>();
    // The collider moves to the new body as soon as that is added, with no frame needed in
    // between.
    EXPECT_EQ(box.attachedBody().Get(), &body);
    Frames(90);
    EXPECT_NEAR(o.transform().Position().y, 0.5f, 0.05f) << "it fell as a dynamic body would";
}

TEST_F(ColliderTest, ChildColliderIsCarriedByTheParentsBody) {
    Ground();
    SceneObject& root = Object("root", {0, 3});
    // Turned before the child is placed, so the child's local (2, 0) becomes (0, 2) in the world
    // and the box is centred at 3 + 2 = 5.
    root.transform().SetRotation(90.0f);
    Body& body = root.AddComponent<Body>();
    SceneObject& side = scene->CreateObject("side", &root.transform());
    side.transform().SetLocalPosition(Vec3(2, 0, 0));  // 2 m along the root's rotated x: straight up
    auto& box = side.AddComponent<BoxCollider>();
    // The child has no Body of its own, so its collider attaches to the one on its parent.
    EXPECT_EQ(box.attachedBody().Get(), &body);
    Vec2 lo, hi;
    ASSERT_TRUE(box.GetBounds(lo, hi));
    EXPECT_NEAR((lo.x + hi.x) / 2, 0.0f, 1e-3f);
    EXPECT_NEAR((lo.y + hi.y) / 2, 5.0f, 1e-3f);
    // Half a second drops the root by about 1.2 units while the box is still well above the
    // ground, so the bounds are compared in free motion.
    Frames(30);
    ASSERT_LT(root.transform().Position().y, 2.5f);
    ASSERT_TRUE(box.GetBounds(lo, hi));
    EXPECT_NEAR((lo.x + hi.x) / 2, side.transform().Position().x, 0.02f) << "the shape moves with its body";
    EXPECT_NEAR((lo.y + hi.y) / 2, side.transform().Position().y, 0.02f);
}

TEST_F(ColliderTest, RemovingTheBodyLeavesTheColliderOnTheGround) {
    SceneObject& o = Object("crate", {0, 3});
    o.AddComponent<Body>();
    auto& box = o.AddComponent<BoxCollider>();
    // Falling for a few frames first moves the crate away from where it was made, so the collider
    // must stay at the object's present place and not go back to y = 3.
    Frames(10);
    engine::Destroy(*o.GetComponent<Body>());
    Frames(1);  // the body goes at the end of this frame
    const float y = o.transform().Position().y;
    Frames(30);
    EXPECT_TRUE(box.HasShapes());
    EXPECT_EQ(box.attachedBody().Get(), nullptr);
    EXPECT_FLOAT_EQ(o.transform().Position().y, y);
    auto hit = world->Raycast({0, 10}, {0, -1}, 20);
    ASSERT_TRUE(hit.has_value());
    // The ray from above meets the top of the unit box, half a unit over its centre. This shows
    // that the shape itself is still in the world at that height.
    EXPECT_NEAR(hit->point.y, y + 0.5f, 1e-3f);
}

TEST_F(ColliderTest, ScaleGrowsTheShapes) {
    SceneObject& o = Object("big", {0, 0});
    o.transform().SetLocalScale(Vec3(2, 3, 1));
    auto& box = o.AddComponent<BoxCollider>();
    box.SetOffset({1, 0});
    Vec2 lo, hi;
    ASSERT_TRUE(box.GetBounds(lo, hi));
    EXPECT_NEAR(hi.x - lo.x, 2.0f, 0.03f);
    EXPECT_NEAR(hi.y - lo.y, 3.0f, 0.03f);
    // The offset of 1 along x is multiplied by the x scale of 2, so the centre lies at 2.
    EXPECT_NEAR((lo.x + hi.x) / 2, 2.0f, 1e-3f) << "the offset scales too";
    auto& circle = o.AddComponent<engine::CircleCollider>();
    circle.SetRadius(1.0f);
    ASSERT_TRUE(circle.GetBounds(lo, hi));
    // A circle cannot be stretched, so the larger of 2 and 3 applies to the radius: 1 × 3 gives a
    // width of 6.
    EXPECT_NEAR(hi.x - lo.x, 6.0f, 1e-3f) << "a circle grows with the larger factor";
}

TEST_F(ColliderTest, TriggerSwitchedOnLetsBodiesThrough) {
    SceneObject& ground = Ground();
    SceneObject& box = Falling("box", {0, 1}, 11);
    Frames(30);
    ASSERT_NEAR(box.transform().Position().y, 0.5f, 0.05f);
    // Switched while the box is resting on it, so the contact that holds the box up has to stop
    // acting, not just future ones.
    ground.GetComponent<BoxCollider>()->SetTrigger(true);
    Frames(60);
    EXPECT_LT(box.transform().Position().y, -2.0f);
}

TEST_F(ColliderTest, TriggersAddNoMass) {
    SceneObject& o = Object("car", {0, 0}, 8);
    Body& body = o.AddComponent<Body>();
    o.AddComponent<BoxCollider>();
    const float mass = body.mass();
    SceneObject& reach = scene->CreateObject("reach", &o.transform());
    auto& sensor = reach.AddComponent<BoxCollider>();
    sensor.SetSize({10, 10});
    sensor.SetTrigger(true);
    // The sensor belongs to the car's body through its parent. As a solid shape of the same
    // density it would weigh a hundred times as much as the car's own unit box.
    EXPECT_FLOAT_EQ(body.mass(), mass);
}

TEST_F(ColliderTest, EdgesAreHitFromBothSides) {
    SceneObject& beam = Object("beam", {0, 0});
    beam.AddComponent<engine::EdgeCollider>().SetPoints({{-3, 0}, {0, 0}, {3, 0}});
    // Both rays are at x = 1, on the second segment, one from above and one from below, so which
    // way the points run does not matter.
    EXPECT_TRUE(world->Raycast({1, 5}, {0, -1}, 10).has_value());
    EXPECT_TRUE(world->Raycast({1, -5}, {0, 1}, 10).has_value());
}

TEST_F(ColliderTest, BadGeometryIsSkippedWithAWarning) {
    engine::LogCapture log(engine::LogLevel::Warning);
    SceneObject& o = Object("flat", {0, 0});
    auto& box = o.AddComponent<BoxCollider>();
    // A box without height encloses no area, so it gets no shape, and the warning names the
    // object. The collider stays usable: the valid size set next brings its shape back.
    box.SetSize({2, 0});
    EXPECT_FALSE(box.HasShapes());
    EXPECT_TRUE(log.ContainsSubstring("\"flat\""));
    box.SetSize({2, 1});
    EXPECT_TRUE(box.HasShapes());
    auto& poly = o.AddComponent<engine::PolygonCollider>();
    // All three points lie on one line, so the polygon has no area.
    poly.SetPoints({{0, 0}, {1, 1}, {2, 2}});
    EXPECT_FALSE(poly.HasShapes());
    auto& circle = o.AddComponent<engine::CircleCollider>();
    circle.SetRadius(0.0f);
    EXPECT_FALSE(circle.HasShapes());
}

TEST_F(ColliderTest, DisabledColliderIsOutOfTheWorld) {
    SceneObject& o = Object("box", {0, 0});
    auto& box = o.AddComponent<BoxCollider>();
    // Disabling takes the shape out at once, before any frame runs, and enabling brings it back
    // just as directly; both rays are cast without a step in between.
    box.SetEnabled(false);
    EXPECT_FALSE(box.HasShapes());
    EXPECT_FALSE(world->Raycast({0, 5}, {0, -1}, 10).has_value());
    box.SetEnabled(true);
    EXPECT_TRUE(world->Raycast({0, 5}, {0, -1}, 10).has_value());
}

}  // namespace
