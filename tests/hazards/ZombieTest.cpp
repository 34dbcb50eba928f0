// Zombie hits and kills: what a touch of the car pays (whatever the speed), what a second touch, an
// explosion, a crushing part or the roof gun adds afterwards, kills that pay nothing, skins from the
// level's lists and masses from the run's weight factor.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "hazards/BigZombie.h"
#include "hazards/BossZombie.h"
#include "hazards/HazardTestSupport.h"
#include "hazards/RunningZombie.h"
#include "hazards/SmallZombie.h"
#include "vehicle/Gun.h"

namespace {

using game::Zombie;
using Type = game::Zombie::ZombieType;
using engine::Vec2;

class ZombieTest : public hazard_test::HazardTest {
protected:
    // A collision as the zombie would receive it, first contact point on `other`.
    static engine::Collision TouchBy(engine::Collider& other) {
        engine::Collision c;
        c.collider = other;
        c.body = other.attachedBody();
        c.points[0].collider = other;
        c.pointCount = 1;
        return c;
    }
    engine::Collider& ColliderOn(int layer, const char* name = "Other") {
        auto& o = scene->CreateObject(name);
        o.layer = layer;
        return o.AddComponent<engine::BoxCollider>();
    }
    static int Counter(game::LevelController& l, Type t) {
        return l.run.zombiesHitCounter[static_cast<size_t>(t)];
    }
};

struct SpeedCase {
    Type kind;
    const char* animation;
    float carSpeed;  // units/s
    int coins;
};

class CarTouchTest : public ZombieTest, public ::testing::WithParamInterface<SpeedCase> {};

// A touch of the car at walking pace is paid exactly like one at full speed; only the push differs.
TEST_P(CarTouchTest, AnyTouchOfTheCarHitsAndPaysTheKindsCoins) {
    const SpeedCase c = GetParam();
    Zombie& zombie = MakeZombie<Zombie>(Record(c.kind, c.animation), 0.0f);
    Frames(2);  // seen: awake
    ASSERT_TRUE(zombie.body->simulated());
    MakeCar({-3.0f, 1.0f}, {c.carSpeed, 0.0f});
    for (int i = 0; i < 600 && !zombie.ragdollApplied; ++i) Frames(1);

    ASSERT_TRUE(zombie.ragdollApplied);
    EXPECT_TRUE(zombie.isZombieDead);
    EXPECT_EQ(Coins(), c.coins);
    EXPECT_EQ(Hits(), 1);
    EXPECT_EQ(Counter(*level, c.kind), 1);
    EXPECT_FALSE(zombie.body->simulated());
    for (const auto& collider : zombie.colliders) EXPECT_FALSE(collider->enabled());
    EXPECT_TRUE(zombie.ragdoll->IsApplied());
    // Thrown ahead of the car: the push is the car's velocity × the zombie's mass × 150.
    Frames(2);
    ASSERT_NE(zombie.ragdoll->RootBody(), nullptr);
    EXPECT_GT(zombie.ragdoll->RootBody()->velocity().x, 0.5f * c.carSpeed);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, CarTouchTest,
    ::testing::Values(SpeedCase{Type::Small, "idle", 1.0f, 1}, SpeedCase{Type::Small, "idle", 25.0f, 1},
                      SpeedCase{Type::Big, "idle", 1.0f, 3}, SpeedCase{Type::Big, "idle", 25.0f, 3},
                      SpeedCase{Type::Large, "Stand", 1.5f, 5}, SpeedCase{Type::Large, "Stand", 25.0f, 5},
                      SpeedCase{Type::Boss, "idle", 1.0f, 10}, SpeedCase{Type::Boss, "idle", 25.0f, 10}));

TEST_F(ZombieTest, NothingAfterTheFirstHitAddsCountOrCoins) {
    auto& zombie = MakeZombie<game::BigZombie>(Record(Type::Big, "idle"), 0.0f);
    Frames(2);
    engine::Collider& car = ColliderOn(game::CarController::kCarLayer, "Car");
    zombie.OnCollisionEnter(TouchBy(car));
    ASSERT_EQ(Coins(), 3);
    ASSERT_EQ(Hits(), 1);

    zombie.OnCollisionEnter(TouchBy(car));  // a second touch
    zombie.HitZombie(Vec2{0.0f, 5000.0f});  // an explosion
    zombie.HitZombie();                     // a popped balloon's way in
    zombie.KillZombie();                    // a geyser
    game::Zombie::InstallGunHook();
    auto& gunObject = scene->CreateObject("Gun");
    auto& gun = gunObject.AddComponent<game::Gun>();
    gun.bullets = 5;
    gun.OnTriggerEnter(*zombie.colliders.front());  // a shot
    Frames(2);
    EXPECT_EQ(gun.bullets, 4);
    EXPECT_EQ(Coins(), 3);
    EXPECT_EQ(Hits(), 1);
    EXPECT_EQ(Counter(*level, Type::Big), 1);
}

// The run's figures are frozen when it ends: a zombie that walks into the stopped car afterwards is
// thrown, but pays nothing and is not counted (the result screen has already taken the figures).
TEST_F(ZombieTest, AHitAfterTheRunHasEndedPaysNothing) {
    auto& zombie = MakeZombie<game::BigZombie>(Record(Type::Big, "idle"), 0.0f);
    Frames(2);
    level->SectionFinished();
    ASSERT_TRUE(level->run.gameLost);
    zombie.OnCollisionEnter(TouchBy(ColliderOn(game::CarController::kCarLayer, "Car")));
    EXPECT_TRUE(zombie.ragdollApplied) << "still thrown";
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(Hits(), 0);
}

TEST_F(ZombieTest, AZombieHitByAForcedPushFirstIsLeftAloneByTheCar) {
    auto& zombie = MakeZombie<game::SmallZombie>(Record(Type::Small, "idle"), 0.0f);
    Frames(2);
    zombie.HitZombie(Vec2{-2000.0f, 3000.0f});
    EXPECT_TRUE(zombie.ragdollApplied);
    EXPECT_FALSE(zombie.isZombieDead);
    EXPECT_EQ(Coins(), 1);

    zombie.OnCollisionEnter(TouchBy(ColliderOn(game::CarController::kCarLayer, "Car")));
    EXPECT_FALSE(zombie.isZombieDead) << "ragdollApplied is tested before the car";
    EXPECT_EQ(Coins(), 1);
    EXPECT_EQ(Hits(), 1);
}

struct LayerCase {
    int layer;
    bool hits;
};
class TouchLayerTest : public ZombieTest, public ::testing::WithParamInterface<LayerCase> {};

// Only the car and crushing parts hit a zombie by touching it; the ground, obstacles, other zombies and
// put-away areas do nothing.
TEST_P(TouchLayerTest, OnlyTheCarAndCrushingPartsHitByTouch) {
    auto& zombie = MakeZombie<game::SmallZombie>(Record(Type::Small, "idle"), 0.0f);
    Frames(2);
    zombie.OnCollisionEnter(TouchBy(ColliderOn(GetParam().layer)));
    EXPECT_EQ(zombie.ragdollApplied, GetParam().hits);
    EXPECT_EQ(zombie.isZombieDead, GetParam().hits);
    EXPECT_EQ(Coins(), GetParam().hits ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Layers, TouchLayerTest,
                         ::testing::Values(LayerCase{8, true}, LayerCase{21, true}, LayerCase{9, false},
                                           LayerCase{11, false}, LayerCase{15, false}, LayerCase{17, false},
                                           LayerCase{0, false}));

TEST_F(ZombieTest, OnlyTheFirstContactPointsColliderCounts) {
    auto& zombie = MakeZombie<game::SmallZombie>(Record(Type::Small, "idle"), 0.0f);
    Frames(2);
    engine::Collider& ground = ColliderOn(9, "Ground2");
    engine::Collider& car = ColliderOn(game::CarController::kCarLayer, "Car");
    engine::Collision c = TouchBy(ground);
    c.collider = car;  // the other collider as a whole is the car, but the first point is the ground's
    c.points[1].collider = car;
    c.pointCount = 2;
    zombie.OnCollisionEnter(c);
    EXPECT_FALSE(zombie.ragdollApplied);
}

TEST_F(ZombieTest, ACrushingPartThrowsTheZombieAlongItsParentsUpDirection) {
    auto& zombie = MakeZombie<game::SmallZombie>(Record(Type::Small, "idle"), 0.0f);
    Frames(2);
    auto& plate = scene->CreateObject("FrontPlate");
    // The parent faces straight down the x axis turned a quarter left: its up direction is −x.
    plate.transform().SetRotation(90.0f);
    auto& part = scene->CreateObject("Spikes", &plate.transform());
    part.layer = Zombie::kCrushingPartLayer;
    part.transform().SetLocalRotation(-90.0f);  // the part's own turn does not count
    auto& shape = part.AddComponent<engine::BoxCollider>();
    const float mass = zombie.body->mass();
    zombie.OnCollisionEnter(TouchBy(shape));
    ASSERT_TRUE(zombie.isZombieDead);
    EXPECT_EQ(Coins(), 1);
    Frames(1);
    engine::Body* root = zombie.ragdoll->RootBody();
    ASSERT_NE(root, nullptr);
    EXPECT_LT(root->velocity().x, -5.0f) << "mass " << mass;
    EXPECT_LT(std::fabs(root->velocity().y), std::fabs(root->velocity().x));
}

TEST_F(ZombieTest, TheRoofGunsLastBulletStillHits) {
    auto& zombie = MakeZombie<game::SmallZombie>(Record(Type::Small, "idle"), 0.0f);
    auto& gunObject = scene->CreateObject("Gun");
    gunObject.layer = 25;
    gunObject.transform().SetPosition({0.0f, 1.0f, 0.0f});
    auto& zone = gunObject.AddComponent<engine::BoxCollider>();
    zone.SetSize({4.0f, 4.0f});
    zone.SetTrigger(true);
    auto& gun = gunObject.AddComponent<game::Gun>();
    gun.gunTrigger = zone;
    gun.bullets = 1;
    Frames(4);  // the zombie wakes inside the firing zone and is shot

    EXPECT_EQ(gun.bullets, 0);
    EXPECT_FALSE(zone.enabled());
    EXPECT_TRUE(zombie.ragdollApplied);
    EXPECT_FALSE(zombie.isZombieDead);
    EXPECT_EQ(Coins(), 1);
    EXPECT_EQ(Hits(), 1);
    Frames(1);
    // The push is the gun's right direction (+x) × the zombie's mass × 3000.
    EXPECT_GT(zombie.ragdoll->RootBody()->velocity().x, 5.0f);
}

TEST_F(ZombieTest, AKilledZombieFallsAsARagdollWithoutCoinsOrCount) {
    auto& zombie = MakeZombie<game::SmallZombie>(Record(Type::Small, "idle"), 0.0f);
    Frames(2);
    zombie.KillZombie();
    EXPECT_TRUE(zombie.ragdollApplied);
    EXPECT_FALSE(zombie.isZombieDead);
    EXPECT_TRUE(zombie.ragdoll->IsApplied());
    for (const auto& collider : zombie.colliders) EXPECT_FALSE(collider->enabled());
    zombie.HitZombie();
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(Hits(), 0);
}

struct TipCase {
    float degrees;
    bool killed;
};
class TipOverTest : public ZombieTest, public ::testing::WithParamInterface<TipCase> {};

// A moving zombie tilted counter-clockwise by more than 60° and less than 100° has fallen over: it
// becomes a ragdoll on the next frame, without coins or count. Other tilts keep it running.
TEST_P(TipOverTest, AFallenRunnerIsKilledWithoutPay) {
    auto& zombie = MakeZombie<game::RunningZombie>(Record(Type::Large, "run", 3.0f), 0.0f);
    zombie.transform().SetPosition({0.0f, 3.0f, 0.0f});  // in the air, so only the tilt decides
    Frames(2);
    ASSERT_TRUE(zombie.moveZombie.IsRunning());
    zombie.transform().SetRotation(GetParam().degrees);
    Frames(2);
    EXPECT_EQ(zombie.ragdollApplied, GetParam().killed);
    EXPECT_EQ(zombie.moveZombie.IsRunning(), !GetParam().killed);
    EXPECT_EQ(zombie.body->simulated(), !GetParam().killed);
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(Hits(), 0);
}

INSTANTIATE_TEST_SUITE_P(Tilts, TipOverTest,
                         ::testing::Values(TipCase{75.0f, true}, TipCase{60.5f, true}, TipCase{99.5f, true},
                                           TipCase{435.0f, true}, TipCase{59.5f, false},
                                           TipCase{100.5f, false}, TipCase{-75.0f, false},
                                           TipCase{180.0f, false}, TipCase{20.0f, false}));

struct SkinCase {
    std::vector<int> list;
    bool randomSkin;
    int sceneSkin;
    int expected;
};
class SkinTest : public ZombieTest, public ::testing::WithParamInterface<SkinCase> {};

TEST_P(SkinTest, SkinsComeFromTheLevelsListForTheKind) {
    const SkinCase c = GetParam();
    levelData.bigZombieSkins = c.list;
    levelData.smallZombieSkins = {5};  // another kind's list is never read
    game::ZombieRecord r = Record(Type::Big, "idle");
    r.randomSkin = c.randomSkin;
    r.skin = c.sceneSkin;
    auto& zombie = MakeZombie<game::BigZombie>(r, 0.0f);
    Frames(1);
    EXPECT_EQ(zombie.skeletonFigure->skeleton().SkinIndex(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Lists, SkinTest,
                         ::testing::Values(SkinCase{{}, true, 3, 0},    // empty list: the first skin
                                           SkinCase{{4}, true, 0, 4},   // Halloween
                                           SkinCase{{4}, false, 3, 3},  // kept as the scene gave it
                                           SkinCase{{2, 2, 2}, true, 0, 2}));

TEST_F(ZombieTest, ASkinDrawIsOneOfTheListAndChangesWhatIsDrawn) {
    levelData.smallZombieSkins = {1, 9};
    for (int i = 0; i < 24; ++i) {
        game::ZombieRecord r = Record(Type::Small, "idle");
        r.randomSkin = true;
        MakeZombie<game::SmallZombie>(r, static_cast<float>(i % 6));
    }
    Frames(1);
    std::set<int> seen;
    for (const auto& o : scene->Objects()) {
        if (auto* z = o->GetComponent<game::SmallZombie>())
            seen.insert(z->skeletonFigure->skeleton().SkinIndex());
    }
    EXPECT_EQ(seen, (std::set<int>{1, 9}));
}

struct MassCase {
    Type kind;
    const char* animation;
    float coef;
    float centerDrop;
};
class MassTest : public ZombieTest, public ::testing::WithParamInterface<MassCase> {};

TEST_P(MassTest, MassIsTheRunsWeightFactorTimesTheKindsCoefficient) {
    level->run.obstacleWeightsCoef = 0.85f;
    Zombie& zombie = MakeZombie<Zombie>(Record(GetParam().kind, GetParam().animation), 0.0f);
    const float centreBefore = zombie.body->centerOfMass().y;
    Frames(1);
    EXPECT_NEAR(zombie.body->mass(), 0.85f * GetParam().coef, 1e-4f);
    EXPECT_NEAR(zombie.ragdoll->RootMass(), 0.85f * GetParam().coef, 1e-4f);
    EXPECT_NEAR(zombie.body->centerOfMass().y, centreBefore - GetParam().centerDrop, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Kinds, MassTest,
                         ::testing::Values(MassCase{Type::Small, "walk", Zombie::smallZombieWeightCoef, 1.0f},
                                           MassCase{Type::Big, "walk", Zombie::bigZombieWeightCoef, 0.6f},
                                           MassCase{Type::Large, "run", Zombie::runningZombieWeightCoef,
                                                    0.6f},
                                           MassCase{Type::Boss, "idle", Zombie::bossZombieWeightCoef, 0.0f}));

}  // namespace
