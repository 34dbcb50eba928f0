// Flying and hanging zombies and the bob: one coin however a flying zombie is struck (itself, its
// balloon, or both), balloons and triggers spent by whatever touches them first, the hanging zombie's
// attack that drops it without pay unless the car struck it first, and a bob that resumes from where it
// stopped and stops together with every bob of the same tag.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Random.h"
#include "engine/physics/CircleCollider.h"
#include "engine/tween/TweenManager.h"
#include "hazards/AirbornePrefabs.h"
#include "hazards/FlyingZombie.h"
#include "hazards/HangingZombie.h"
#include "hazards/HangingZombieTrigger.h"
#include "hazards/HazardTestSupport.h"
#include "hazards/LevitateOnY.h"
#include "hazards/ZombieBalloon.h"
#include "run/TerrainProfile.h"

namespace {

using engine::Vec2;
using game::FlyingZombie;
using game::HangingZombie;
using game::ZombieBalloon;

constexpr int kCar = game::CarController::kCarLayer;

class AirborneZombieTest : public hazard_test::HazardTest {
protected:
    // A flying zombie in view with its hands 4 m up, awake.
    FlyingZombie& Flying(game::FlyingZombieRecord record = Unskinned()) {
        engine::SceneObject& o = game::AirbornePrefabs::BuildFlyingZombie(*scene, record, {0.0f, 4.0f});
        FlyingZombie& z = *o.GetComponent<FlyingZombie>();
        Frames(2);
        return z;
    }
    static game::FlyingZombieRecord Unskinned() {
        game::FlyingZombieRecord r;
        r.randomSkin = false;
        return r;
    }
    // A hanging zombie gripping 4.4 m over the flat ground at x, its trigger before it; awake.
    HangingZombie& Hanging(float x = 2.0f) {
        game::HangingZombieRecord r;
        r.randomSkin = false;
        const game::TerrainProfile ground({{-400.0f, kGroundY}, {400.0f, kGroundY}});
        engine::SceneObject& o = game::AirbornePrefabs::BuildHangingZombie(*scene, r, {x, 4.4f}, &ground);
        HangingZombie& z = *o.GetComponent<HangingZombie>();
        Frames(2);
        return z;
    }
    game::HangingZombieTrigger& TriggerOf() {
        for (const auto& o : scene->Objects()) {
            if (auto* t = o->GetComponent<game::HangingZombieTrigger>()) return *t;
        }
        ADD_FAILURE() << "no trigger";
        return *static_cast<game::HangingZombieTrigger*>(nullptr);
    }
};

enum class Strike { Zombie, Balloon, ZombieThenBalloon, BalloonThenZombie };

class FlyingStrikeTest : public AirborneZombieTest, public ::testing::WithParamInterface<Strike> {};

// Whether the car strikes the zombie, pops its balloon or does both, the run gets the small zombie's one
// coin and one hit; the balloon rises away and is gone three seconds later.
TEST_P(FlyingStrikeTest, PaysOneCoinHoweverItIsStruck) {
    FlyingZombie& zombie = Flying();
    ASSERT_TRUE(zombie.body->simulated()) << "woken by the sight";
    ZombieBalloon& balloon = *zombie.zombieBalloon;
    engine::Collider& car = ColliderOn(kCar, "Car");
    auto strikeZombie = [&] { zombie.OnCollisionEnter(TouchBy(car)); };
    auto popBalloon = [&] { balloon.OnCollisionEnter(TouchBy(car)); };
    switch (GetParam()) {
        case Strike::Zombie:
            strikeZombie();
            break;
        case Strike::Balloon:
            popBalloon();
            break;
        case Strike::ZombieThenBalloon:
            strikeZombie();
            popBalloon();
            break;
        case Strike::BalloonThenZombie:
            popBalloon();
            strikeZombie();
            break;
    }
    EXPECT_EQ(Coins(), 1);
    EXPECT_EQ(Hits(), 1);
    EXPECT_EQ(level->run.zombiesHitCounter[0], 1) << "counted as a small zombie";
    EXPECT_TRUE(zombie.ragdoll->IsApplied());
    EXPECT_FALSE(zombie.body->simulated());
    // Freed when its zombie is hit; a pop after that stops it where it is.
    EXPECT_EQ(balloon.balloonBody->simulated(), GetParam() != Strike::ZombieThenBalloon);
    EXPECT_FLOAT_EQ(balloon.balloonBody->gravityScale(), ZombieBalloon::kFlyAwayGravity);
    const bool popped = GetParam() != Strike::Zombie;
    EXPECT_EQ(level->run.hazards.balloonsPopped, popped ? 1 : 0);
    EXPECT_EQ(balloon.balloonPicture->enabled(), !popped);

    const float startY = balloon.transform().Position().y;
    Seconds(1.0);
    if (!popped) {
        EXPECT_GT(balloon.transform().Position().y, startY + 0.5f) << "it rises";
    }
    Seconds(2.2);
    EXPECT_FALSE(balloon.gameObject().activeSelf()) << "gone 3 s after its zombie was hit";
}

INSTANTIATE_TEST_SUITE_P(Strikes, FlyingStrikeTest,
                         ::testing::Values(Strike::Zombie, Strike::Balloon, Strike::ZombieThenBalloon,
                                           Strike::BalloonThenZombie));

// The same in the physics world: a car flying through zombie and balloon at once.
TEST_F(AirborneZombieTest, ACarDrivingThroughZombieAndBalloonPaysOnce) {
    FlyingZombie& zombie = Flying();
    MakeCar({-5.0f, 4.5f}, {20.0f, 0.0f});
    Seconds(1.0);
    EXPECT_TRUE(zombie.ragdollApplied);
    EXPECT_EQ(Coins(), 1);
    EXPECT_EQ(Hits(), 1);
}

struct FirstTouch {
    int layer;
    bool pops;
};

class BalloonFirstTouchTest : public AirborneZombieTest, public ::testing::WithParamInterface<FirstTouch> {};

// Only the balloon's first touch counts: the car's pops it, anything else spends it, and the car's touch
// after that does nothing.
TEST_P(BalloonFirstTouchTest, OnlyTheFirstTouchCounts) {
    FlyingZombie& zombie = Flying();
    ZombieBalloon& balloon = *zombie.zombieBalloon;
    balloon.OnCollisionEnter(TouchBy(ColliderOn(GetParam().layer)));
    EXPECT_TRUE(balloon.entered);
    balloon.OnCollisionEnter(TouchBy(ColliderOn(kCar, "Car")));
    EXPECT_EQ(zombie.ragdollApplied, GetParam().pops);
    EXPECT_EQ(Coins(), GetParam().pops ? 1 : 0);
    EXPECT_EQ(balloon.circleCollider->enabled(), !GetParam().pops);
}

INSTANTIATE_TEST_SUITE_P(Layers, BalloonFirstTouchTest,
                         ::testing::Values(FirstTouch{kCar, true}, FirstTouch{11, false},
                                           FirstTouch{21, false}, FirstTouch{9, false},
                                           FirstTouch{0, false}));

TEST_F(AirborneZombieTest, DroppedWithoutAHitItPaysNothingAndItsBalloonFliesAway) {
    FlyingZombie& zombie = Flying();
    zombie.ApplyRagdoll();
    EXPECT_TRUE(zombie.ragdoll->IsApplied());
    EXPECT_TRUE(zombie.zombieBalloon->balloonBody->simulated());
    zombie.HitZombie();
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(Hits(), 0);
}

TEST_F(AirborneZombieTest, ItRoarsOnceHoweverOftenItComesBackIntoView) {
    FlyingZombie& zombie = Flying();
    EXPECT_TRUE(zombie.roarSoundPlayed);
    for (int i = 0; i < 3; ++i) {
        LookAway();
        Frames(30);  // the first roar has died away
        EXPECT_TRUE(zombie.gameObject().activeSelf()) << "a live zombie out of view only pauses";
        LookAt(0.0f);
        const float peak = PeakOfNextFrames(3);
        EXPECT_EQ(peak, 0.0f) << "no second roar";
    }
    zombie.HitZombie();
    LookAway();
    Frames(2);
    EXPECT_FALSE(zombie.gameObject().activeSelf()) << "a hit zombie out of view is gone";
}

// The bob goes from where the object is when it starts: stopped half-way and started again, it swings
// around a band shifted by where it stopped.
TEST_F(AirborneZombieTest, ABobStoppedOutOfViewResumesFromItsHeight) {
    game::FlyingZombieRecord r = Unskinned();
    r.bobHeight = 1.0f;
    r.bobSeconds = 1.0f;
    FlyingZombie& zombie = Flying(r);
    Seconds(0.5);
    const float halfWay = zombie.transform().Position().y;
    EXPECT_NEAR(halfWay, 4.5f, 0.1f) << "half of a one-metre leg in half a leg's time (in-out sine)";
    LookAway();
    Frames(2);
    const float stopped = zombie.transform().Position().y;
    Seconds(1.0);
    EXPECT_FLOAT_EQ(zombie.transform().Position().y, stopped) << "stays where it stopped";
    LookAt(0.0f);
    Frames(1);
    float top = stopped;
    for (int i = 0; i < 120; ++i) {
        Frames(1);
        top = std::max(top, zombie.transform().Position().y);
    }
    EXPECT_NEAR(top, stopped + 1.0f, 0.05f) << "a full leg up from where it had stopped";
    EXPECT_GT(top, 5.2f);
}

TEST_F(AirborneZombieTest, BobsDrawingTheSameTagStopTogether) {
    auto& a = scene->CreateObject("A").AddComponent<game::LevitateOnY>();
    auto& b = scene->CreateObject("B").AddComponent<game::LevitateOnY>();
    auto& c = scene->CreateObject("C").AddComponent<game::LevitateOnY>();
    engine::Random::Seed(77);
    a.StartMoving();
    engine::Random::Seed(77);
    b.StartMoving();
    c.StartMoving();
    ASSERT_EQ(a.tweenId, b.tweenId);
    ASSERT_NE(a.tweenId, c.tweenId);
    EXPECT_GE(a.tweenId, game::LevitateOnY::kMinTweenId);
    EXPECT_LT(a.tweenId, game::LevitateOnY::kMaxTweenId);
    a.StopMoving();
    auto& tweens = engine::TweenManager::Get();
    Frames(1);
    EXPECT_FALSE(tweens.IsTweening(a.tweenId)) << "b's bob went with a's";
    EXPECT_TRUE(tweens.IsTweening(c.tweenId));
}

TEST_F(AirborneZombieTest, AHangingZombieReleasedByTheCarDropsWithoutPay) {
    HangingZombie& zombie = Hanging();
    ASSERT_TRUE(zombie.body->simulated());
    EXPECT_FLOAT_EQ(zombie.body->gravityScale(), 0.0f) << "it hangs";
    TriggerOf().OnTriggerEnter(ColliderOn(kCar, "Car"));
    Frames(3);
    EXPECT_FLOAT_EQ(zombie.body->gravityScale(), HangingZombie::kAttackGravityScale) << "it let go";
    const engine::TrackEntry* attack = zombie.skeletonFigure->state().GetCurrent(HangingZombie::kAttackTrack);
    ASSERT_NE(attack, nullptr);
    EXPECT_EQ(attack->animation().name, HangingZombie::kAttackAnimation);
    Seconds(1.2);
    EXPECT_TRUE(zombie.ragdollApplied) << "a ragdoll once the attack is over";
    EXPECT_TRUE(zombie.ragdoll->IsApplied());
    EXPECT_EQ(zombie.skeletonFigure->state().GetCurrent(0), nullptr) << "every track cleared";
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(Hits(), 0);
    zombie.OnCollisionEnter(TouchBy(ColliderOn(kCar, "Car2")));
    EXPECT_EQ(Coins(), 0) << "nothing to strike any more";
}

TEST_F(AirborneZombieTest, AHangingZombieStruckDuringItsAttackPaysOneCoin) {
    HangingZombie& zombie = Hanging();
    TriggerOf().OnTriggerEnter(ColliderOn(kCar, "Car"));
    Seconds(0.3);
    zombie.OnCollisionEnter(TouchBy(ColliderOn(kCar, "Car2")));
    EXPECT_EQ(Coins(), 1);
    EXPECT_EQ(Hits(), 1);
    Seconds(1.2);  // the attack completes over a ragdoll already lying there
    EXPECT_EQ(Coins(), 1);
    EXPECT_EQ(Hits(), 1);
}

// The real thing: the car drives in under the gantry, the zombie lets go and comes down on it.
TEST_F(AirborneZombieTest, TheCarDrivingUnderTheGantryIsMetByTheFallingZombie) {
    LookAt(6.0f);
    HangingZombie& zombie = Hanging(10.0f);
    game::CarController& car = MakeCar({-6.0f, 0.6f}, {8.0f, 0.0f});
    car.carBody->SetGravityScale(0.0f);
    for (int i = 0; i < 180 && !zombie.ragdollApplied; ++i) Frames(1);
    EXPECT_TRUE(zombie.isZombieDead) << "struck by the car, not dropped by itself";
    EXPECT_EQ(Coins(), 1);
}

TEST_F(AirborneZombieTest, AHangingZombiesTriggerSpentBySomethingElseIgnoresTheCar) {
    HangingZombie& zombie = Hanging();
    game::HangingZombieTrigger& trigger = TriggerOf();
    trigger.OnTriggerEnter(ColliderOn(17, "Walker"));
    EXPECT_TRUE(trigger.entered);
    trigger.OnTriggerEnter(ColliderOn(kCar, "Car"));
    Seconds(1.5);
    EXPECT_FALSE(zombie.ragdollApplied) << "it keeps hanging";
    EXPECT_FLOAT_EQ(zombie.body->gravityScale(), 0.0f);
    EXPECT_EQ(zombie.skeletonFigure->state().GetCurrent(HangingZombie::kAttackTrack), nullptr);
}

}  // namespace
