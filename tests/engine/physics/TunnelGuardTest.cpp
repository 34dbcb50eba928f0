// Without Box2D's time-of-impact pass, small fast bodies would go through the one-sided ground in one
// step; the tunnel guard puts them back on top, and leaves alone what the ground lets through.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ChainCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "support/EngineTest.h"

namespace {

using engine::Body;
using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;

constexpr int kGroundLayer = 9;
constexpr int kGhostLayer = 12;  // meets nothing on the ground layer

class TunnelGuardTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::PhysicsSettings settings;
        settings.timeOfImpact = false;
        settings.layers.SetCollides(kGroundLayer, kGhostLayer, false);
        world = &scene->AddSystem<engine::PhysicsWorld>(settings);
    }

    // Ground through `origin` rising at `degrees`, solid below, in 1 m edges as the levels have.
    void Ground(Vec2 origin, float degrees) {
        SceneObject& ground = scene->CreateObject("ground");
        ground.layer = kGroundLayer;
        std::vector<Vec2> points;
        const Vec2 along = Vec2{1, 0}.Rotated(degrees);
        for (int i = -250; i <= 250; ++i) points.push_back(origin + along * static_cast<float>(i));
        ground.AddComponent<engine::ChainCollider>().SetPoints(points);
    }

    Body& Shot(const std::string& shape, Vec2 from, Vec2 velocity, int layer = 0) {
        SceneObject& o = scene->CreateObject(shape);
        o.layer = layer;
        o.transform().SetPosition(Vec3(from));
        Body& body = o.AddComponent<Body>();
        if (shape == "circle") {
            o.AddComponent<engine::CircleCollider>().SetRadius(0.05f);
        } else {
            o.AddComponent<engine::BoxCollider>().SetSize({0.1f, 0.1f});
        }
        body.SetVelocity(velocity);
        return body;
    }

    // Height above the ground through `origin` rising at `degrees`.
    static float Above(Vec2 p, Vec2 origin, float degrees) {
        const Vec2 normal = Vec2{0, 1}.Rotated(degrees);
        const Vec2 d = p - origin;
        return d.x * normal.x + d.y * normal.y;
    }

    engine::PhysicsWorld* world = nullptr;  // not owning
};

TEST_F(TunnelGuardTest, FastSmallBodiesStayOnTheGround) {
    struct Case {
        const char* shape;
        float slope;  // degrees
        Vec2 velocity;
    };
    // Up to 2 m a step; straight down, steep and glancing hits, on flat ground and on slopes either way.
    const std::vector<Case> cases = {{"box", 0, {0, -120}},     {"circle", 0, {0, -120}}, {"box", 0, {50, -60}},
                                     {"circle", 25, {-30, -90}}, {"box", -35, {30, -90}}, {"box", 10, {60, -40}}};
    std::vector<Body*> shots;
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        const Vec2 origin{1000.0f * static_cast<float>(i), 0.0f};
        Ground(origin, c.slope);
        // Aimed so that the centre crosses the ground line halfway through the first step, inside an edge.
        const Vec2 target = origin + Vec2{0.37f, 0.0f}.Rotated(c.slope);
        shots.push_back(&Shot(c.shape, target - c.velocity * (0.5f / 60.0f), c.velocity));
    }
    Frames(1);
    EXPECT_EQ(world->TunnelsCaught(), static_cast<int>(cases.size())) << "each went through once";
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(std::string(c.shape) + " on slope " + std::to_string(c.slope));
        const Vec2 origin{1000.0f * static_cast<float>(i), 0.0f};
        const Body& body = *shots[i];
        EXPECT_GT(Above(body.position(), origin, c.slope), 0.0f);
        const Vec2 normal = Vec2{0, 1}.Rotated(c.slope);
        EXPECT_GT(body.velocity().x * normal.x + body.velocity().y * normal.y, -1.0f)
            << "the motion into the ground is taken away";
    }
    Frames(120);
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(std::string(c.shape) + " on slope " + std::to_string(c.slope));
        const Vec2 origin{1000.0f * static_cast<float>(i), 0.0f};
        const float above = Above(shots[i]->position(), origin, c.slope);
        EXPECT_GT(above, 0.0f) << "still on top 2 s later";
        EXPECT_LT(above, 0.2f) << "lying on the ground, not thrown off it";
    }
}

TEST_F(TunnelGuardTest, WhatTheGroundLetsThroughGoesThrough) {
    Ground({0, 0}, 0);
    // From below, the one-sided ground is open.
    Body& rising = Shot("box", {0, -3}, {0, 120});
    rising.SetGravityScale(0.0f);
    // A body on a layer that does not meet the ground.
    Body& ghost = Shot("box", {5, 3}, {0, -120}, kGhostLayer);
    ghost.SetGravityScale(0.0f);
    // A fast body flying level above the ground (Box2D moves nothing more than 2 m a step).
    Body& skimming = Shot("circle", {-30, 0.3f}, {110, 0});
    skimming.SetGravityScale(0.0f);
    Frames(5);
    EXPECT_GT(rising.position().y, 5.0f);
    EXPECT_LT(ghost.position().y, -5.0f);
    EXPECT_NEAR(skimming.position().y, 0.3f, 1e-3f);
    EXPECT_GT(skimming.position().x, -25.0f);
    EXPECT_EQ(world->TunnelsCaught(), 0);
}

}  // namespace
