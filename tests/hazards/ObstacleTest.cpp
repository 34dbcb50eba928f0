// Crates and planks: the break threshold each draws at its first start, what breaks it (a hard enough
// impact, never one exactly at the threshold; a crushing part at any speed), the put-away before the
// first break only, the pieces' flight and 3-second vanish, the way back into the pool, and the sound.
#include <gtest/gtest.h>

#include <set>

#include "engine/physics/Collision.h"
#include "engine/render/SpriteRenderer.h"
#include "hazards/HazardTestSupport.h"
#include "hazards/Obstacle.h"
#include "hazards/ObstaclePart.h"
#include "run/ObjectPooler.h"
#include "state/GameData.h"
#include "state/SoundManager.h"

namespace {

using engine::Vec2;
using game::Obstacle;

// Drives obstacles through whole lives on the flat test ground, in two ways. Some tests let the
// physics bring a car or an area to the crate, others build a collision by hand and pass it to
// OnCollisionEnter, which fixes layer and speed exactly. A crate is given at least one frame
// before its threshold is set or it is broken, since its first start draws the threshold and would
// replace a value set earlier.
class ObstacleTest : public hazard_test::HazardTest {
protected:
    // A whole crate of `kind` resting on the ground at x.
    Obstacle& Crate(int kind, float x, engine::Transform* parent = nullptr) {
        const game::ObstacleRecord& r = game::ObstacleRecord::Crate(kind);
        engine::SceneObject& o = game::HazardPrefabs::BuildObstacle(*scene, r, parent);
        // The position is the crate's centre, so half its height above the ground puts its bottom
        // edge on it: a height of 1 gives y = 0.5.
        o.transform().SetPosition({x, kGroundY + r.size.y * 0.5f, 0.0f});
        return *o.GetComponent<Obstacle>();
    }
    engine::Collision HitBy(int layer, Vec2 relativeVelocity) {
        return TouchBy(ColliderOn(layer), relativeVelocity);
    }
    // Leaves isDestroyed out on purpose: that flag stays true after the first break, even once the
    // obstacle is whole again.
    static bool Whole(Obstacle& o) {
        return o.spriteRenderer->enabled() && o.boxColl2D->enabled() &&
               o.rb2D->bodyType() == engine::BodyType::Dynamic && !o.HasPiecesOut();
    }
};

// One touch: the layer of what touches, the velocity whose length is held against the threshold of
// 5, and the expected outcome.
struct ImpactCase {
    int layer;
    Vec2 relativeVelocity;
    bool breaks;
};
class ImpactTest : public ObstacleTest, public ::testing::WithParamInterface<ImpactCase> {};

// The threshold is a strict bound: an impact exactly at it leaves the crate whole. A crushing part
// breaks it even at rest.
TEST_P(ImpactTest, BreaksAboveItsThresholdOrUnderACrushingPart) {
    Obstacle& crate = Crate(1, 0.0f);
    Frames(1);
    crate.brakeForce = 5.0f;
    crate.OnCollisionEnter(HitBy(GetParam().layer, GetParam().relativeVelocity));
    EXPECT_EQ(crate.isDestroyed, GetParam().breaks);
    // Checked with no frame in between, so the break must take effect inside the collision call
    // itself.
    EXPECT_EQ(Whole(crate), !GetParam().breaks);
}

// The near miss and the near hit differ only slightly: (3, 4) has length 5 and holds, (3, 4.01)
// has about 5.008 and breaks. Layer 21 breaks the crate even at zero speed, where layer 9, the
// ground, does not.
INSTANTIATE_TEST_SUITE_P(
    Impacts, ImpactTest,
    ::testing::Values(ImpactCase{9, {3.0f, 4.0f}, false},  // |v| = 5 exactly
                      ImpactCase{8, {0.0f, -5.0f}, false}, ImpactCase{8, {3.0f, 4.01f}, true},
                      ImpactCase{17, {-6.0f, 0.0f}, true}, ImpactCase{21, {0.0f, 0.0f}, true},
                      ImpactCase{21, {0.1f, 0.0f}, true}, ImpactCase{9, {0.0f, 0.0f}, false}));

TEST_F(ObstacleTest, EachObstacleDrawsItsOwnThresholdFromThreeToSevenAndKeepsIt) {
    std::vector<Obstacle*> crates;
    for (int i = 0; i < 30; ++i) crates.push_back(&Crate(i % 4, -30.0f + 2.0f * static_cast<float>(i)));
    Frames(1);
    std::set<float> drawn;
    for (Obstacle* c : crates) {
        EXPECT_GE(c->brakeForce, Obstacle::kMinBrakeForce);
        EXPECT_LE(c->brakeForce, Obstacle::kMaxBrakeForce);
        drawn.insert(c->brakeForce);
    }
    // A shared threshold would leave one value in the set; 26 or more out of 30 leaves room for a
    // few equal draws.
    EXPECT_GT(drawn.size(), 25u) << "thresholds are drawn per obstacle";
    // A reused obstacle keeps its threshold and mass.
    const float threshold = crates[0]->brakeForce;
    // Switching the object off and on is what a pool does on reuse; a second draw would almost
    // surely give another number.
    crates[0]->gameObject().SetActive(false);
    Frames(1);
    crates[0]->gameObject().SetActive(true);
    Frames(1);
    EXPECT_EQ(crates[0]->brakeForce, threshold);
}

TEST_F(ObstacleTest, MassIsTheRunsWeightFactorTimesTheCrateKindsWeight) {
    // Set before the crates are built, so the factor is in place when each one starts. A kind with
    // weight 2 would get a mass of 1.44.
    level->run.obstacleWeightsCoef = 0.72f;
    const game::GameData& economy = game::GameData::Shipped();
    for (int kind = 0; kind < game::ObstacleRecord::kCrateKinds; ++kind) {
        Obstacle& crate = Crate(kind, 3.0f * static_cast<float>(kind));
        Frames(1);
        EXPECT_NEAR(crate.rb2D->mass(), 0.72f * economy.GetCrateWeightCoef(kind), 1e-4f) << "kind " << kind;
    }
}

TEST_F(ObstacleTest, TheCarBreaksACrateAtSpeedAndOnlyPushesItWhenSlow) {
    Obstacle& slow = Crate(0, 0.0f);
    Frames(2);
    // The highest threshold gives the widest margin over the car's 1.5 m/s.
    slow.brakeForce = Obstacle::kMaxBrakeForce;
    MakeCar({-2.5f, 0.6f}, {1.5f, 0.0f});
    Frames(90);
    EXPECT_FALSE(slow.isDestroyed);
    EXPECT_GT(slow.transform().Position().x, 0.3f) << "pushed along";

    // Far from the first car and crate, so neither disturbs this hit. The drawn threshold can
    // stay, as 14 m/s is twice the highest one.
    Obstacle& hard = Crate(2, 40.0f);
    Frames(2);
    MakeCar({34.0f, 0.8f}, {14.0f, 0.0f});
    for (int i = 0; i < 60 && !hard.isDestroyed; ++i) Frames(1);
    ASSERT_TRUE(hard.isDestroyed);
    EXPECT_FALSE(hard.spriteRenderer->enabled());
    EXPECT_FALSE(hard.boxColl2D->enabled());
    // With its collider off, a dynamic body would fall through the ground; a static one stays
    // where the crate broke.
    EXPECT_EQ(hard.rb2D->bodyType(), engine::BodyType::Static);
    Frames(1);
    for (const auto& part : hard.obstacleParts) {
        EXPECT_TRUE(part->gameObject().activeSelf());
        EXPECT_TRUE(part->destroyRoutineIsRunning);
        EXPECT_GT(part->rb2D->velocity().x, 2.0f) << "thrown along with the crate";
    }
}

// The car's body and wheels touch a crate in the same step: it breaks, and is counted, once.
TEST_F(ObstacleTest, TouchesOfTheStepThatBrokeItBreakItNoMore) {
    Obstacle& crate = Crate(1, 0.0f);
    Frames(1);
    crate.OnCollisionEnter(HitBy(game::CarController::kCarLayer, {12.0f, 0.0f}));
    // One second passes before the later touches. The check after 130 more frames comes 3.17 s
    // after the break but only 2.17 s after those touches, so a restarted timer would show as
    // pieces still out.
    Frames(60);
    crate.OnCollisionEnter(HitBy(game::CarController::kCarLayer, {12.0f, 0.0f}));
    crate.OnCollisionEnter(HitBy(Obstacle::kCrushingPartLayer, {}));
    EXPECT_EQ(level->run.hazards.cratesBroken, 1);
    Frames(2 * 60 + 10);
    EXPECT_FALSE(crate.HasPiecesOut()) << "its pieces vanish 3 s after the one break";
}

TEST_F(ObstacleTest, PiecesVanishAfterThreeSecondsAndTheObstacleGoesBackToItsPool) {
    auto& poolObject = scene->CreateObject("CratePool0");
    auto& pool = poolObject.AddComponent<game::ObjectPooler>();
    pool.pooledObject = game::HazardPrefabs::CratePrefab(0);
    // With a single object in the pool, a null from GetObject means that this very crate is still
    // in use.
    pool.Fill(1);
    engine::SceneObject* object = pool.GetObject();
    ASSERT_NE(object, nullptr);
    object->transform().SetPosition({0.0f, 0.42f, 0.0f});
    object->SetActive(true);
    Obstacle& crate = *object->GetComponent<Obstacle>();
    Frames(2);
    // A copy, taken before the break, to compare the pieces' local positions with after their
    // flight.
    const std::vector<engine::Vec3> placed = crate.cratePartsPosition;
    ASSERT_EQ(crate.cratePartsCount, 4);
    crate.transform().SetRotation(12.0f);
    crate.Destroy();
    EXPECT_EQ(pool.GetObject(), nullptr) << "in use while its pieces fly";

    // At 60 frames a second, 170 and then 185 frames bracket the 3 seconds from both sides.
    Frames(170);  // 2.83 s
    EXPECT_TRUE(crate.gameObject().activeSelf());
    EXPECT_TRUE(crate.HasPiecesOut());
    Frames(15);  // 3.08 s
    EXPECT_FALSE(crate.gameObject().activeSelf());
    EXPECT_FALSE(crate.HasPiecesOut());
    EXPECT_TRUE(Whole(crate));
    EXPECT_TRUE(crate.isDestroyed) << "never cleared";
    EXPECT_EQ(crate.destroyedCratePartsCount, 0);
    EXPECT_FLOAT_EQ(crate.transform().Rotation(), 0.0f);
    for (size_t i = 0; i < crate.obstacleParts.size(); ++i) {
        const engine::Vec3 p = crate.obstacleParts[i]->transform().LocalPosition();
        EXPECT_NEAR(p.x, placed[i].x, 1e-4f);
        EXPECT_NEAR(p.y, placed[i].y, 1e-4f);
    }
    EXPECT_EQ(pool.GetObject(), &crate.gameObject());
}

TEST_F(ObstacleTest, APieceLeavingTheViewVanishesAtOnce) {
    Obstacle& crate = Crate(3, 0.0f);
    Frames(2);
    crate.Destroy();
    Frames(2);
    ASSERT_TRUE(crate.HasPiecesOut());
    LookAway();
    // Two frames are far short of 3 seconds, so only leaving the view can have ended the pieces.
    Frames(2);
    EXPECT_FALSE(crate.HasPiecesOut());
    EXPECT_FALSE(crate.gameObject().activeSelf()) << "the last piece made it whole and put it away";
    EXPECT_TRUE(Whole(crate));
}

TEST_F(ObstacleTest, APutAwayAreaTakesBackOnlyAnObstacleThatNeverBroke) {
    auto& area = scene->CreateObject("PutAwayArea");
    area.layer = Obstacle::kPutAwayLayer;
    area.transform().SetPosition({0.0f, 0.25f, 0.0f});
    area.AddComponent<engine::BoxCollider>().SetSize({4.0f, 0.5f});
    Obstacle& crate = Crate(0, 0.0f);
    crate.transform().SetPosition({0.0f, 1.0f, 0.0f});
    crate.transform().SetRotation(20.0f);
    for (int i = 0; i < 60 && crate.gameObject().activeSelf(); ++i) Frames(1);
    EXPECT_FALSE(crate.gameObject().activeSelf());
    EXPECT_FALSE(crate.isDestroyed);
    EXPECT_FLOAT_EQ(crate.transform().Rotation(), 0.0f);

    // Broken once and made whole again: the area no longer takes it back...
    crate.gameObject().SetActive(true);
    Frames(1);
    crate.Destroy();
    // Ends each piece by hand instead of waiting; the last one makes the crate whole and puts it
    // away.
    for (const auto& part : crate.obstacleParts) part->DestroyPart();
    ASSERT_FALSE(crate.gameObject().activeSelf());
    crate.transform().SetPosition({0.0f, 1.0f, 0.0f});
    crate.gameObject().SetActive(true);
    // The fall is less than 0.5 m, about 3 m/s at the end under normal gravity, which a threshold
    // drawn near 3 might not withstand.
    crate.brakeForce = Obstacle::kMaxBrakeForce;  // the short drop onto the area stays below it
    Frames(60);
    EXPECT_TRUE(crate.gameObject().activeSelf()) << "it rests on the area";
    EXPECT_FALSE(crate.HasPiecesOut());
    // ...and breaks on it only when the impact is hard enough.
    crate.brakeForce = 4.0f;
    crate.OnCollisionEnter(HitBy(Obstacle::kPutAwayLayer, {0.0f, -3.9f}));
    // HasPiecesOut tells a new break here, because isDestroyed is already true from the first one.
    EXPECT_FALSE(crate.HasPiecesOut());
    crate.OnCollisionEnter(HitBy(Obstacle::kPutAwayLayer, {0.0f, -9.0f}));
    EXPECT_TRUE(crate.HasPiecesOut());
}

TEST_F(ObstacleTest, ABrokenObstacleTakenAwayWhileItsPiecesFlyComesBackWhole) {
    Obstacle& crate = Crate(2, 0.0f);
    Frames(2);
    crate.Destroy();
    Frames(10);
    crate.gameObject().SetActive(false);  // the level's collector caught it
    // Longer than the pieces' 3 seconds, all of it spent switched off.
    Frames(200);
    crate.gameObject().SetActive(true);
    Frames(1);
    EXPECT_TRUE(Whole(crate));
    for (const auto& part : crate.obstacleParts) EXPECT_FALSE(part->gameObject().activeSelf());
}

TEST_F(ObstacleTest, BreakingSoundsOnlyWithSoundOn) {
    Obstacle& first = Crate(0, 0.0f);
    Obstacle& second = Crate(1, 3.0f);
    Frames(2);
    // Two crates are needed, as the one broken in silence still has its pieces out when the sound
    // is turned back on.
    game::SoundManager::EnableSound(false);
    second.Destroy();
    EXPECT_EQ(PeakOfNextFrames(20), 0.0f);
    game::SoundManager::EnableSound(true);
    first.Destroy();
    EXPECT_GT(PeakOfNextFrames(20), 0.01f);
}

}  // namespace
