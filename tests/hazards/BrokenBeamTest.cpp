// Breaking beams: the segments laid out about the beam's centre, the pieces that replace the beam when its
// spawner sees something coming (or, for a beam that breaks all at once, only on the car's touch, with
// every piece falling), pieces that hang until the car touches them and burst only on an impact faster
// than the beam's breakForce, the put-away that sends a falling piece back to its pool still counted as
// fallen, and shards that vanish within 3 s and leave the piece whole again.
#include <gtest/gtest.h>

#include "engine/physics/CircleCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "hazards/BeamPrefabs.h"
#include "hazards/BrokenBeam.h"
#include "hazards/BrokenBeamCrate.h"
#include "hazards/BrokenBeamShard.h"
#include "hazards/BrokenBeamSpawner.h"
#include "hazards/HazardTestSupport.h"
#include "run/LevelObjectPooler.h"
#include "run/ObjectPooler.h"
#include "run/TerrainProfile.h"

namespace {

using engine::Vec2;
using game::BrokenBeam;
using game::BrokenBeamCrate;

constexpr int kCar = game::CarController::kCarLayer;

class BrokenBeamTest : public hazard_test::HazardTest {
protected:
    void SetUp() override {
        HazardTest::SetUp();
        // The level's beam pool, a few pieces short of the longest beam so that it has to grow.
        auto& pools = scene->CreateObject("LevelObjectPooler").AddComponent<game::LevelObjectPooler>();
        auto& pool = scene->CreateObject("BrokenBeamPool").AddComponent<game::ObjectPooler>();
        pool.pooledObject = game::BeamPrefabs::BeamPiecePrefab();
        pool.canGrow = true;
        pool.Fill(4);
        pools.brokenBeamOP = pool;
        beamPool = &pool;
    }

    // A beam of `parts` segments centred 2 m over the ground at x = 10, its spawner before it.
    BrokenBeam& Beam(int parts = 6, bool brakeAll = false, float breakForce = 4.0f, float rotation = 0.0f) {
        game::BrokenBeamRecord r;
        r.parts = parts;
        r.brakeAll = brakeAll;
        r.breakForce = breakForce;
        const game::TerrainProfile ground({{-400.0f, kGroundY}, {400.0f, kGroundY}});
        engine::SceneObject& o = game::BeamPrefabs::BuildBrokenBeam(*scene, r, {10.0f, 2.0f}, &ground);
        o.transform().SetRotation(rotation);
        return *o.GetComponent<BrokenBeam>();
    }
    game::BrokenBeamSpawner& SpawnerOf() {
        for (const auto& o : scene->Objects()) {
            if (auto* s = o->GetComponent<game::BrokenBeamSpawner>()) return *s;
        }
        ADD_FAILURE() << "no spawner";
        return *static_cast<game::BrokenBeamSpawner*>(nullptr);
    }
    // One piece from the pool, hanging at `at`.
    BrokenBeamCrate& Piece(Vec2 at, float brakeForce = 4.0f) {
        engine::SceneObject* o = beamPool->GetObject();
        o->transform().SetPosition({at, 0.0f});
        BrokenBeamCrate& piece = *o->GetComponent<BrokenBeamCrate>();
        piece.brakeForce = brakeForce;
        o->SetActive(true);
        Frames(1);
        return piece;
    }
    static bool Hanging(const BrokenBeamCrate& p) {
        return p.rb2D->bodyType() == engine::BodyType::Kinematic && p.spriteRenderer->enabled() &&
               p.boxColl2D->enabled();
    }
    static bool Falling(const BrokenBeamCrate& p) {
        return p.rb2D->bodyType() == engine::BodyType::Dynamic && p.spriteRenderer->enabled();
    }
    static int ShardsOut(const BrokenBeamCrate& p) {
        int n = 0;
        for (const auto& s : p.brokenBeamShards) n += s && s->gameObject().activeSelf();
        return n;
    }

    game::ObjectPooler* beamPool = nullptr;  // not owning
};

TEST_F(BrokenBeamTest, TheSegmentsLieSideBySideAboutTheBeamsCentre) {
    BrokenBeam& beam = Beam(4);
    EXPECT_FLOAT_EQ(beam.spriteWidth, 1.0f);
    ASSERT_EQ(beam.beamPartsPositions.size(), 4u);
    const float expected[] = {-1.5f, -0.5f, 0.5f, 1.5f};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(beam.beamPartsPositions[i].x, expected[i]);
        EXPECT_FLOAT_EQ(beam.beamPartsPositions[i].y, 0.0f);
    }
    EXPECT_FLOAT_EQ(beam.spriteRenderer->tiledWidth, 4.0f);
    EXPECT_FLOAT_EQ(beam.boxCollider->size().x, 4.0f);
}

// Anything entering the spawner breaks the beam up: one hanging piece per segment where the segment was,
// turned like the beam, with the beam's breakForce; the beam's picture and collider go. Only once.
TEST_F(BrokenBeamTest, TheSpawnerReplacesTheBeamByHangingPieces) {
    BrokenBeam& beam = Beam(6, false, 4.0f, 10.0f);
    Frames(1);
    game::BrokenBeamSpawner& spawner = SpawnerOf();
    spawner.OnTriggerEnter(ColliderOn(17, "Zombie"));
    EXPECT_TRUE(spawner.triggered);
    EXPECT_FALSE(spawner.enabled());
    EXPECT_FALSE(spawner.boxCollider->enabled());
    ASSERT_EQ(beam.Pieces().size(), 6u);
    EXPECT_EQ(beamPool->pooledObjects.size(), 6u) << "the pool grew for the whole beam";
    EXPECT_FALSE(beam.spriteRenderer->enabled());
    EXPECT_FALSE(beam.boxCollider->enabled());
    for (size_t i = 0; i < 6; ++i) {
        const BrokenBeamCrate& p = *beam.Pieces()[i];
        EXPECT_TRUE(Hanging(p));
        EXPECT_FLOAT_EQ(p.brakeForce, 4.0f);
        EXPECT_NEAR(p.transform().Rotation(), 10.0f, 1e-3f);
        const Vec2 expected = beam.transform().TransformPoint(beam.beamPartsPositions[i]);
        EXPECT_NEAR(p.transform().Position().x, expected.x, 1e-4f);
        EXPECT_NEAR(p.transform().Position().y, expected.y, 1e-4f);
    }
    Frames(30);
    for (const auto& p : beam.Pieces()) EXPECT_TRUE(Hanging(*p)) << "they hang still";
}

TEST_F(BrokenBeamTest, ABeamThatBreaksAllAtOnceIgnoresItsSpawnerAndFallsWholeOnTheCarsTouch) {
    BrokenBeam& beam = Beam(5, true);
    Frames(1);
    game::BrokenBeamSpawner& spawner = SpawnerOf();
    spawner.OnTriggerEnter(ColliderOn(kCar, "Car"));
    EXPECT_FALSE(spawner.enabled());
    EXPECT_TRUE(beam.Pieces().empty()) << "still whole";
    EXPECT_TRUE(beam.spriteRenderer->enabled());
    beam.OnCollisionEnter(TouchBy(ColliderOn(11)));
    EXPECT_TRUE(beam.Pieces().empty()) << "only the car breaks it";
    beam.OnCollisionEnter(TouchBy(ColliderOn(kCar, "Car")));
    ASSERT_EQ(beam.Pieces().size(), 5u);
    for (const auto& p : beam.Pieces()) EXPECT_TRUE(Falling(*p));
    Seconds(0.5);
    for (const auto& p : beam.Pieces()) EXPECT_LT(p->transform().Position().y, 1.5f);
}

struct PieceCase {
    bool falling;  // the car touched it before
    int layer;     // what touches it now
    float speed;   // relative speed of the touch, units/s
    bool endsFalling;
    bool bursts;
};

class PieceTouchTest : public BrokenBeamTest, public ::testing::WithParamInterface<PieceCase> {};

// A hanging piece falls only on the car's touch; a falling one bursts only faster than its brakeForce,
// whatever hits it.
TEST_P(PieceTouchTest, HangsUntilTheCarAndBurstsOnlyAboveItsBreakForce) {
    const PieceCase c = GetParam();
    BrokenBeamCrate& piece = Piece({0.0f, 6.0f}, 4.0f);
    if (c.falling) {
        piece.OnCollisionEnter(TouchBy(ColliderOn(kCar, "Car")));
        ASSERT_TRUE(piece.isActivated);
    }
    piece.OnCollisionEnter(TouchBy(ColliderOn(c.layer), {0.0f, -c.speed}));
    EXPECT_EQ(Falling(piece), c.endsFalling);
    EXPECT_EQ(ShardsOut(piece), c.bursts ? 4 : 0);
    EXPECT_EQ(level->run.hazards.beamsBroken, c.bursts ? 1 : 0);
    if (c.bursts) {
        EXPECT_FALSE(piece.isActivated) << "a burst clears it";
        EXPECT_FALSE(piece.spriteRenderer->enabled());
        EXPECT_FALSE(piece.boxColl2D->enabled());
    } else if (!c.endsFalling) {
        EXPECT_TRUE(Hanging(piece));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Touches, PieceTouchTest,
    ::testing::Values(PieceCase{false, 11, 20.0f, false, false}, PieceCase{false, 17, 0.0f, false, false},
                      PieceCase{false, 21, 0.0f, false, false}, PieceCase{false, kCar, 1.0f, true, false},
                      PieceCase{true, 9, 4.0f, true, false},  // exactly its brakeForce
                      PieceCase{true, 9, 4.01f, false, true}, PieceCase{true, 11, 12.0f, false, true},
                      PieceCase{true, kCar, 2.0f, true, false}));

TEST_F(BrokenBeamTest, TouchesOfTheStepThatBurstItNeitherBurstNorDropItAgain) {
    BrokenBeamCrate& piece = Piece({0.0f, 6.0f}, 4.0f);
    piece.OnCollisionEnter(TouchBy(ColliderOn(kCar, "Car")));
    piece.OnCollisionEnter(TouchBy(ColliderOn(9), {0.0f, -8.0f}));
    piece.OnCollisionEnter(TouchBy(ColliderOn(9), {0.0f, -8.0f}));
    piece.OnCollisionEnter(TouchBy(ColliderOn(kCar, "Car2")));
    EXPECT_EQ(level->run.hazards.beamsBroken, 1);
    EXPECT_FALSE(piece.isActivated) << "burst, not falling anew";
}

TEST_F(BrokenBeamTest, AFallingPieceLandingHardBurstsAndIsWholeInItsPoolOnceItsShardsHaveGone) {
    BrokenBeamCrate& piece = Piece({0.0f, 6.0f}, 4.0f);
    piece.OnCollisionEnter(TouchBy(ColliderOn(kCar, "Car")));
    for (int i = 0; i < 120 && ShardsOut(piece) == 0; ++i) Frames(1);
    ASSERT_EQ(ShardsOut(piece), 4) << "a 6 m fall hits the ground at about 10 m/s";
    EXPECT_TRUE(piece.gameObject().activeSelf());
    Seconds(3.1);
    EXPECT_EQ(ShardsOut(piece), 0);
    EXPECT_FALSE(piece.gameObject().activeSelf()) << "back in its pool";
    EXPECT_TRUE(Hanging(piece)) << "whole and hanging for the next beam";
    EXPECT_EQ(piece.destroyedParts, 0);
    EXPECT_FALSE(piece.isActivated);
    // Its shards are back in place under it.
    for (size_t i = 0; i < piece.brokenBeamShards.size(); ++i) {
        const engine::Vec3 at = piece.brokenBeamShards[i]->transform().LocalPosition();
        EXPECT_FLOAT_EQ(at.x, piece.shardPositions[i].x);
        EXPECT_FLOAT_EQ(at.y, piece.shardPositions[i].y);
    }
}

// Put away while falling: back in the pool unburst, still counted as fallen, so when it is used again the
// car's touch no longer drops it, but a hard enough impact still bursts it.
TEST_F(BrokenBeamTest, APiecePutAwayWhileFallingKeepsHavingFallen) {
    BrokenBeamCrate& piece = Piece({0.0f, 6.0f}, 4.0f);
    piece.OnCollisionEnter(TouchBy(ColliderOn(kCar, "Car")));
    piece.OnCollisionEnter(TouchBy(ColliderOn(BrokenBeamCrate::kPutAwayLayer), {0.0f, -20.0f}));
    EXPECT_FALSE(piece.gameObject().activeSelf());
    EXPECT_EQ(ShardsOut(piece), 0) << "not burst";
    EXPECT_TRUE(piece.isActivated);
    EXPECT_TRUE(Hanging(piece));

    engine::SceneObject* again = beamPool->GetObject();
    ASSERT_EQ(again, &piece.gameObject()) << "the pool hands it out again";
    again->SetActive(true);
    Frames(1);
    piece.OnCollisionEnter(TouchBy(ColliderOn(kCar, "Car2")));
    EXPECT_TRUE(Hanging(piece)) << "the car's touch no longer drops it";
    piece.OnCollisionEnter(TouchBy(ColliderOn(9), {5.0f, 0.0f}));
    EXPECT_EQ(ShardsOut(piece), 4);
}

// The level's collector takes a falling piece (or one in shards) away behind the car: the pool gets it
// back whole and hanging.
TEST_F(BrokenBeamTest, APieceCollectedWhileFallingComesBackWhole) {
    BrokenBeamCrate& falling = Piece({0.0f, 6.0f});
    falling.OnCollisionEnter(TouchBy(ColliderOn(kCar, "Car")));
    Frames(10);
    BrokenBeamCrate& burst = Piece({3.0f, 6.0f});
    burst.OnCollisionEnter(TouchBy(ColliderOn(kCar, "Car")));
    burst.OnCollisionEnter(TouchBy(ColliderOn(9), {0.0f, -9.0f}));
    ASSERT_EQ(ShardsOut(burst), 4);
    falling.gameObject().SetActive(false);
    burst.gameObject().SetActive(false);
    EXPECT_TRUE(Hanging(falling));
    EXPECT_TRUE(Hanging(burst));
    EXPECT_EQ(ShardsOut(burst), 0);
}

// Driven over for real: a wheel rolling over the hanging pieces at speed drops those it touches, one
// after another, and hops on over the rest, which keep hanging.
TEST_F(BrokenBeamTest, PiecesTheCarRollsOverDropOneAfterAnother) {
    BrokenBeam& beam = Beam(8);
    LookAt(10.0f);
    Frames(1);
    SpawnerOf().OnTriggerEnter(ColliderOn(kCar, "Sensor"));
    ASSERT_EQ(beam.Pieces().size(), 8u);
    auto& wheel = scene->CreateObject("Wheel");
    wheel.layer = kCar;
    wheel.transform().SetPosition({6.5f, 2.18f + 0.52f, 0.0f});
    auto& body = wheel.AddComponent<engine::Body>();
    wheel.AddComponent<engine::CircleCollider>().SetRadius(0.5f);
    body.SetMass(60.0f);
    body.SetVelocity({12.0f, 0.0f});
    int firstDropAt = -1, secondDropAt = -1;
    for (int i = 0; i < 90; ++i) {
        Frames(1);
        int fell = 0;
        for (const auto& p : beam.Pieces()) fell += p->isActivated || !p->spriteRenderer->enabled();
        if (fell >= 1 && firstDropAt < 0) firstDropAt = i;
        if (fell >= 2 && secondDropAt < 0) secondDropAt = i;
    }
    ASSERT_GE(firstDropAt, 0);
    ASSERT_GT(secondDropAt, firstDropAt) << "not together";
    int hanging = 0;
    for (const auto& p : beam.Pieces()) hanging += Hanging(*p) && p->transform().Position().y > 1.99f;
    EXPECT_GE(hanging, 1) << "those it flew over hang on";
    EXPECT_GT(body.position().x, 14.0f) << "and it went on";
}

}  // namespace
