// Ray casts and circle overlaps: layer masks, the nearest hit, triggers, shape-accurate overlaps.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "engine/core/SceneObject.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/ChainCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "support/EngineTest.h"

namespace {

using engine::BoxCollider;
using engine::Collider;
using engine::LayerMask;
using engine::Ref;
using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;

// Puts colliders into a fresh scene and checks what the physics world answers to ray casts and
// circle overlaps. Place builds an object on a given layer and hands back its collider, and Has
// looks a collider up in an overlap result. Queries follow placement directly, with no frame run
// in between, so they depend on colliders, layers and enabled flags taking effect at once.
// Expected distances are worked out from box sizes and positions, often using the default box,
// which measures 1 by 1.
class PhysicsQueryTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        world = &scene->AddSystem<engine::PhysicsWorld>();
    }

    // No Body is added, so what this places stays where it is. The returned reference lets a test
    // adjust the shape before it queries.
    template <typename T = BoxCollider>
    T& Place(const char* name, Vec2 at, int layer) {
        SceneObject& o = scene->CreateObject(name);
        o.layer = layer;
        o.transform().SetPosition(Vec3(at));
        return o.AddComponent<T>();
    }

    // Matches by address, so another collider with the same shape and place does not count as
    // found.
    static bool Has(const std::vector<Ref<Collider>>& list, const Collider& c) {
        return std::any_of(list.begin(), list.end(), [&](const Ref<Collider>& r) { return r.Get() == &c; });
    }

    engine::PhysicsWorld* world = nullptr;  // not owning
};

TEST_F(PhysicsQueryTest, RayHitsABoxOnAMaskedLayerOnly) {
    BoxCollider& box = Place("ground", {0, 0}, 9);
    box.SetSize({2, 2});
    // The box is 2 high about the origin, so its top is at y = 1. A ray starting at y = 10 meets
    // it after 9 units, which is 9/20 = 0.45 of its length, on a face whose normal points up.
    auto hit = world->Raycast({0, 10}, {0, -1}, 20, LayerMask({9}));
    // Stops the test here on a miss, because the lines below dereference the optional.
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider.Get(), &box);
    EXPECT_NEAR(hit->point.y, 1.0f, 1e-4f);
    EXPECT_NEAR(hit->normal.y, 1.0f, 1e-4f);
    EXPECT_NEAR(hit->distance, 9.0f, 1e-4f);
    EXPECT_NEAR(hit->fraction, 9.0f / 20.0f, 1e-5f);

    EXPECT_FALSE(world->Raycast({0, 10}, {0, -1}, 20, LayerMask({8, 11, 20, 22})).has_value());
    // The top face is 9 units away, so a ray of 8.9 ends 0.1 above it.
    EXPECT_FALSE(world->Raycast({0, 10}, {0, -1}, 8.9f, LayerMask({9})).has_value()) << "too short";
    // The mask is given as a plain integer with bit 9 (512) set, so it admits the box's layer. The
    // direction is also five units long, and such a ray must still hit.
    EXPECT_TRUE(world->Raycast({0, 10}, {0, -5}, 20, 5245440u).has_value()) << "the car's ground mask";
}

TEST_F(PhysicsQueryTest, RayReturnsTheNearestOfStackedHits) {
    // In either order of creation: the answer must not depend on which one Box2D reports first.
    for (bool upperFirst : {false, true}) {
        SCOPED_TRACE(upperFirst ? "upper made first" : "lower made first");
        SceneObject* made[2];
        for (int i = 0; i < 2; ++i) {
            // True for the first object when upperFirst is set and for the second when it is not,
            // so upper ends up at index 0 or 1 respectively. The layer change further down relies
            // on the same indexing.
            bool upper = (i == 0) == upperFirst;
            BoxCollider& b = Place(upper ? "upper" : "lower", {0, upper ? 5.0f : 0.0f}, 9);
            made[i] = &b.gameObject();
        }
        // Both boxes lie on the ray. The upper one spans 4.5 to 5.5, so the nearest hit is 10 -
        // 5.5 = 4.5 away.
        auto hit = world->Raycast({0, 10}, {0, -1}, 20, LayerMask({9}));
        ASSERT_TRUE(hit.has_value());
        EXPECT_EQ(hit->collider->gameObject().name, "upper");
        EXPECT_NEAR(hit->distance, 4.5f, 1e-4f);
        // Masked out, the upper one lets the ray through to the lower.
        made[upperFirst ? 0 : 1]->layer = 8;
        hit = world->Raycast({0, 10}, {0, -1}, 20, LayerMask({9}));
        ASSERT_TRUE(hit.has_value());
        EXPECT_EQ(hit->collider->gameObject().name, "lower");
        // Both boxes go before the next pass, or the leftovers would take part in its casts.
        for (SceneObject* o : made) engine::Engine::Current().DestroyObjectNow(*o);
    }
}

TEST_F(PhysicsQueryTest, RaySkipsTriggersUnlessAsked) {
    Place("ground", {0, 0}, 9);
    BoxCollider& trigger = Place("trigger", {0, 5}, 9);
    trigger.SetTrigger(true);
    // With the mask and the trigger flag left at their defaults, the ray passes the trigger at y =
    // 5, though it is nearer, and reports the ground behind it.
    auto hit = world->Raycast({0, 10}, {0, -1}, 20);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider->gameObject().name, "ground");
    hit = world->Raycast({0, 10}, {0, -1}, 20, engine::kAllLayers, true);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider.Get(), &trigger);
}

TEST_F(PhysicsQueryTest, RayOnChainTerrainAndOnADisabledCollider) {
    auto& chain = Place<engine::ChainCollider>("terrain", {0, 0}, 22);
    chain.SetPoints({{-10, 0}, {0, 2}, {10, 0}});
    // At x = 5 the ray meets the slope from (0, 2) to (10, 0) halfway down, so the hit is at y =
    // 1. The points run left to right, which makes the upper side the solid one.
    auto hit = world->Raycast({5, 10}, {0, -1}, 20, LayerMask({22}));
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->point.y, 1.0f, 1e-4f);
    // No frame runs between the switch and the next cast, so disabling and enabling must each show
    // in queries at once.
    chain.SetEnabled(false);
    EXPECT_FALSE(world->Raycast({5, 10}, {0, -1}, 20).has_value());
    chain.SetEnabled(true);
    EXPECT_TRUE(world->Raycast({5, 10}, {0, -1}, 20).has_value());
}

// A zero direction, a zero length and a negative length each give an empty result, although the
// ground lies straight below. An infinite length is a valid ray and still finds it.
TEST_F(PhysicsQueryTest, DegenerateRaysHitNothing) {
    Place("ground", {0, 0}, 9);
    EXPECT_FALSE(world->Raycast({0, 10}, {0, 0}, 20).has_value());
    EXPECT_FALSE(world->Raycast({0, 10}, {0, -1}, 0).has_value());
    EXPECT_FALSE(world->Raycast({0, 10}, {0, -1}, -5).has_value());
    EXPECT_TRUE(world->Raycast({0, 10}, {0, -1}, std::numeric_limits<float>::infinity()).has_value());
}

TEST_F(PhysicsQueryTest, OverlapCircleFindsOnlyShapesWithinTheRadiusAndMask) {
    // Circle of radius 3 about the origin.
    BoxCollider& inside = Place("inside", {2.5f, 0}, 17);    // near edge at 2.0
    BoxCollider& outside = Place("outside", {4.0f, 0}, 17);  // near edge at 3.5
    BoxCollider& masked = Place("masked", {1.0f, 0}, 9);     // in reach, other layer
    auto& corner = Place<engine::CircleCollider>("corner", {2.5f, 2.5f}, 17);
    corner.SetRadius(0.5f);  // its box reaches (2, 2), 2.83 away; the circle itself is 3.04 away
    BoxCollider& trigger = Place("trigger", {0, -2}, 17);
    trigger.SetTrigger(true);
    auto& capsule = Place<engine::CapsuleCollider>("capsule", {-2, 0}, 8);
    capsule.SetSize({0.5f, 2.0f});  // two circles and a box, all in reach: reported once

    // Layers 8 and 17 are the ones in use here, so only the layer keeps masked out. Of the rest,
    // outside and corner are beyond the radius and trigger is skipped by default, which leaves
    // inside and capsule.
    auto found = world->OverlapCircleAll({0, 0}, 3.0f, LayerMask({8, 11, 17}));
    EXPECT_TRUE(Has(found, inside));
    EXPECT_TRUE(Has(found, capsule));
    EXPECT_FALSE(Has(found, outside));
    EXPECT_FALSE(Has(found, masked));
    EXPECT_FALSE(Has(found, corner)) << "shapes, not boxes, are tested";
    EXPECT_FALSE(Has(found, trigger));
    EXPECT_EQ(found.size(), 2u);

    found = world->OverlapCircleAll({0, 0}, 3.0f, LayerMask({8, 11, 17}), true);
    EXPECT_TRUE(Has(found, trigger));

    std::vector<Ref<Collider>> reused;
    // This form fills the caller's list and returns the count. The small circle lies within
    // corner's radius of 0.5 and touches nothing else.
    EXPECT_EQ(world->OverlapCircleAll({2.5f, 2.5f}, 0.1f, engine::kAllLayers, reused), 1);
    EXPECT_EQ(reused.front().Get(), &corner);
    // A query that finds nothing must also clear the list, or corner would remain from the call
    // before.
    EXPECT_EQ(world->OverlapCircleAll({50, 50}, 1.0f, engine::kAllLayers, reused), 0);
    EXPECT_TRUE(reused.empty());
}

TEST_F(PhysicsQueryTest, OverlapCircleMeetsTerrainChainsAndBodies) {
    auto& chain = Place<engine::ChainCollider>("terrain", {0, 0}, 9);
    std::vector<Vec2> points;
    // 101 points make 100 edges, with a shared vertex at x = 50, right under the first query.
    for (int i = 0; i <= 100; ++i) points.push_back({static_cast<float>(i), 0.0f});
    chain.SetPoints(points);
    SceneObject& zombie = scene->CreateObject("zombie");
    zombie.layer = 17;
    zombie.transform().SetPosition(Vec3(50, 5, 0));
    auto& body = zombie.AddComponent<engine::Body>();
    auto& shape = zombie.AddComponent<BoxCollider>();

    // The circle reaches from y = -0.5 to 1.5 and crosses the ground between about x = 49.13 and
    // 50.87, so it touches two edges of the same chain. The zombie's box starts at y = 4.5, out of
    // reach.
    auto found = world->OverlapCircleAll({50, 0.5f}, 1.0f, engine::kAllLayers);
    ASSERT_EQ(found.size(), 1u) << "a chain of many segments is one collider";
    EXPECT_EQ(found[0].Get(), &chain);
    found = world->OverlapCircleAll({50, 5}, 1.0f, LayerMask({17}));
    ASSERT_EQ(found.size(), 1u);
    // A collider on an object that has a Body must lead back to that body, so a caller can get
    // from an overlap to what it should push.
    EXPECT_EQ(found[0]->attachedBody().Get(), &body);
    EXPECT_EQ(found[0].Get(), &shape);
}

}  // namespace
