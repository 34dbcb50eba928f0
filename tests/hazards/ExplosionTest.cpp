// Barrels and their blasts: what sets a standing barrel off (an impact above its threshold, never one
// exactly at it; a crushing part at any speed), the flying barrel that goes off on any touch with its
// balloons, what a blast reaches (zombies hit once however many of their colliders are in reach, balloons
// popped, a held barrel set off, loose bodies thrown and spun), silent blasts with sound off whose slow
// motion still bends the level audio's pitch, and slow motions that always end at time scale 1.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenManager.h"
#include "hazards/AirbornePrefabs.h"
#include "hazards/Barrel.h"
#include "hazards/BarrelBalloon.h"
#include "hazards/BarrelPrefabs.h"
#include "hazards/FlyingBarrel.h"
#include "hazards/FlyingZombie.h"
#include "hazards/HazardTestSupport.h"
#include "hazards/Obstacle.h"
#include "hazards/SmallZombie.h"
#include "hazards/ZombieBalloon.h"
#include "state/SoundManager.h"

namespace {

using engine::Vec2;
using game::Barrel;
using game::Explosion;

constexpr int kCar = game::CarController::kCarLayer;

class ExplosionTest : public hazard_test::HazardTest {
protected:
    void SetUp() override {
        HazardTest::SetUp();
        music->musicSource = music->gameObject().AddComponent<engine::AudioSource>();
    }
    void TearDown() override {
        engine::TweenManager::Get().KillAll();
        engine::Time::SetTimeScale(1.0f);
        HazardTest::TearDown();
    }

    // A standing barrel of type 0 on the ground at x, armed.
    Barrel& StandingBarrel(float x) {
        engine::SceneObject& o = game::BarrelPrefabs::BuildBarrel(*scene, 0);
        o.transform().SetPosition({x, kGroundY + game::BarrelPrefabs::Size().y * 0.5f, 0.0f});
        return *o.GetComponent<Barrel>();
    }
    // A flying barrel whose rope ends at `at`, in view (armed, its balloons touchable).
    game::FlyingBarrel& Flying(Vec2 at) {
        engine::SceneObject& root =
            game::BarrelPrefabs::BuildFlyingBarrel(*scene, game::FlyingBarrelRecord{}, at);
        Frames(2);
        return *root.GetComponentInChildren<game::FlyingBarrel>();
    }
    // Sets the barrel off with a crushing part's touch (any speed will do).
    void Crush(Barrel& barrel) {
        barrel.OnCollisionEnter(TouchBy(ColliderOn(Explosion::kCrushingPartLayer)));
    }
    // The blast with a radius of 8 m at least, whatever it draws.
    void BlastNow(Explosion& barrel) {
        barrel.OnCollisionEnter(TouchBy(ColliderOn(Explosion::kCrushingPartLayer)));
        ASSERT_FALSE(barrel.doExplosion);
        ASSERT_GE(barrel.radius, Explosion::kMinRadius);
    }
    const game::RunState::Hazards& Counts() const { return level->run.hazards; }
};

struct ImpactCase {
    int layer;
    Vec2 relativeVelocity;
    bool explodes;
};

class BarrelImpactTest : public ExplosionTest, public ::testing::WithParamInterface<ImpactCase> {};

TEST_P(BarrelImpactTest, GoesOffAboveItsThresholdOrUnderACrushingPart) {
    Barrel& barrel = StandingBarrel(0.0f);
    Frames(1);
    barrel.explosionImpuls = 5.0f;
    barrel.OnCollisionEnter(TouchBy(ColliderOn(GetParam().layer), GetParam().relativeVelocity));
    EXPECT_EQ(!barrel.doExplosion, GetParam().explodes);
    EXPECT_EQ(Counts().barrelsExploded, GetParam().explodes ? 1 : 0);
    EXPECT_EQ(barrel.spriteRenderer->enabled(), !GetParam().explodes);
    EXPECT_EQ(barrel.boxCollider->enabled(), !GetParam().explodes);
    EXPECT_EQ(barrel.rigidBody->simulated(), !GetParam().explodes);
}

INSTANTIATE_TEST_SUITE_P(
    Impacts, BarrelImpactTest,
    ::testing::Values(ImpactCase{9, {3.0f, 4.0f}, false},  // |v| = 5 exactly
                      ImpactCase{kCar, {-5.0f, 0.0f}, false}, ImpactCase{kCar, {-3.0f, -4.01f}, true},
                      ImpactCase{11, {0.0f, -6.0f}, true}, ImpactCase{21, {0.0f, 0.0f}, true},
                      ImpactCase{21, {0.2f, 0.0f}, true}, ImpactCase{17, {1.0f, 0.0f}, false}));

TEST_F(ExplosionTest, EachPlacementArmsTheBarrelWithANewThresholdFromFourToSeven) {
    Barrel& barrel = StandingBarrel(0.0f);
    std::set<float> drawn;
    for (int i = 0; i < 20; ++i) {
        barrel.gameObject().SetActive(false);
        barrel.gameObject().SetActive(true);
        EXPECT_GE(barrel.explosionImpuls, Barrel::kMinImpuls);
        EXPECT_LE(barrel.explosionImpuls, Barrel::kMaxImpuls);
        drawn.insert(barrel.explosionImpuls);
    }
    EXPECT_GT(drawn.size(), 15u);
}

// A barrel that went off is back in its pool once its blast has shown, and armed when placed again.
TEST_F(ExplosionTest, AnExplodedBarrelGoesAfterItsBlastAndComesBackArmed) {
    Barrel& barrel = StandingBarrel(0.0f);
    Frames(1);
    Crush(barrel);
    // Whether this blast drew the slow motion or not, the rest of the test runs at full speed.
    engine::TweenManager::Get().KillAll();
    engine::Time::SetTimeScale(1.0f);
    EXPECT_EQ(Counts().barrelsExploded, 1);
    EXPECT_TRUE(barrel.explosionParticles->isPlaying());
    for (auto* p : barrel.explosionParticles->gameObject().GetComponentsInChildren<engine::ParticleSystem>())
        EXPECT_TRUE(p->isPlaying()) << p->gameObject().name << ": flash, smoke, sparks and debris too";
    EXPECT_GE(barrel.force, static_cast<float>(Explosion::kMinForce));
    EXPECT_LT(barrel.force, static_cast<float>(Explosion::kMaxForce));
    EXPECT_EQ(barrel.force, std::floor(barrel.force)) << "a whole number";
    EXPECT_LE(barrel.radius, Explosion::kMaxRadius);
    EXPECT_GE(barrel.upliftModifer, Explosion::kMinUplift);
    EXPECT_LE(barrel.upliftModifer, Explosion::kMaxUplift);
    Seconds(barrel.explosionParticles->duration - 0.1);
    EXPECT_TRUE(barrel.gameObject().activeSelf()) << "still blasting";
    Seconds(0.2);
    EXPECT_FALSE(barrel.gameObject().activeSelf());
    barrel.gameObject().SetActive(true);
    EXPECT_TRUE(barrel.doExplosion);
    EXPECT_TRUE(barrel.spriteRenderer->enabled());
    EXPECT_TRUE(barrel.boxCollider->enabled());
    EXPECT_TRUE(barrel.rigidBody->simulated());
}

TEST_F(ExplosionTest, AFlyingBarrelGoesOffOnTheSlowestTouchAndItsBalloonsPopWithIt) {
    game::FlyingBarrel& barrel = Flying({0.0f, 4.0f});
    ASSERT_TRUE(barrel.doExplosion);
    ASSERT_TRUE(barrel.boxCollider->enabled()) << "touchable once seen";
    barrel.OnCollisionEnter(TouchBy(ColliderOn(9), {0.05f, 0.0f}));
    EXPECT_FALSE(barrel.doExplosion);
    EXPECT_EQ(Counts().barrelsExploded, 1);
    EXPECT_TRUE(barrel.barrelBalloon->destroyed);
    EXPECT_EQ(Counts().balloonsPopped, 1);
    EXPECT_FALSE(barrel.rigidBody->simulated());
}

// The car pops the balloons: the barrel drops at twice the weight and goes off where it lands.
TEST_F(ExplosionTest, TheCarsTouchPopsTheBalloonsAndTheDroppedBarrelGoesOffOnTheGround) {
    game::FlyingBarrel& barrel = Flying({0.0f, 5.0f});
    game::BarrelBalloon& balloon = *barrel.barrelBalloon;
    EXPECT_EQ(barrel.rigidBody->bodyType(), engine::BodyType::Kinematic) << "it hangs";
    balloon.OnCollisionEnter(TouchBy(ColliderOn(kCar, "Car")));
    EXPECT_TRUE(balloon.destroyed);
    EXPECT_EQ(barrel.rigidBody->bodyType(), engine::BodyType::Dynamic);
    EXPECT_FLOAT_EQ(barrel.rigidBody->gravityScale(), game::FlyingBarrel::kDropGravityScale);
    for (int i = 0; i < 120 && barrel.doExplosion; ++i) Frames(1);
    EXPECT_FALSE(barrel.doExplosion) << "gone off on the ground";
    EXPECT_LT(barrel.transform().Position().y, 1.5f);
    Seconds(1.2);
    EXPECT_FALSE(balloon.gameObject().activeSelf()) << "the shreds have shown";
}

TEST_F(ExplosionTest, ABalloonTouchedByAnythingButTheCarStaysAndHoldsItsBarrel) {
    game::FlyingBarrel& barrel = Flying({0.0f, 5.0f});
    barrel.barrelBalloon->OnCollisionEnter(TouchBy(ColliderOn(11)));
    EXPECT_FALSE(barrel.barrelBalloon->destroyed);
    EXPECT_EQ(barrel.rigidBody->bodyType(), engine::BodyType::Kinematic);
}

TEST_F(ExplosionTest, ABlastReachingBalloonsThatHoldABarrelSetsThatBarrelOff) {
    Barrel& barrel = StandingBarrel(0.0f);
    game::FlyingBarrel& held = Flying({3.0f, 3.5f});
    BlastNow(barrel);
    EXPECT_FALSE(held.doExplosion);
    EXPECT_TRUE(held.barrelBalloon->destroyed);
    EXPECT_EQ(Counts().barrelsExploded, 2);
    EXPECT_EQ(Counts().balloonsPopped, 1);
}

// A zombie with a second collider in reach is hit once: one count, one coin, thrown away from the barrel.
TEST_F(ExplosionTest, AZombieInTheBlastIsHitOnceHoweverManyOfItsCollidersAreInReach) {
    auto& zombie = MakeZombie<game::SmallZombie>(Record(game::Zombie::ZombieType::Small, "idle"), 3.0f);
    auto& arm = scene->CreateObject("Arm", &zombie.transform());
    arm.layer = game::HazardPrefabs::kZombieLayer;
    arm.transform().SetLocalPosition({0.3f, 1.2f, 0.0f});
    auto& armShape = arm.AddComponent<engine::CapsuleCollider>();
    armShape.SetSize({0.2f, 0.7f});
    zombie.colliders.emplace_back(armShape);
    Frames(2);
    ASSERT_TRUE(zombie.body->simulated());
    Barrel& barrel = StandingBarrel(0.0f);
    Frames(1);
    BlastNow(barrel);
    EXPECT_TRUE(zombie.ragdollApplied);
    EXPECT_FALSE(zombie.isZombieDead) << "a blast is not the car";
    EXPECT_EQ(Hits(), 1);
    EXPECT_EQ(Coins(), 1);
    Frames(1);
    EXPECT_GT(zombie.ragdoll->RootBody()->velocity().x, 5.0f) << "thrown away from the barrel";
}

TEST_F(ExplosionTest, ABlastPopsAFlyingZombiesBalloonAndThatHitsTheZombie) {
    game::FlyingZombieRecord r;
    r.randomSkin = false;
    auto& zombie =
        *game::AirbornePrefabs::BuildFlyingZombie(*scene, r, {2.0f, 4.5f}).GetComponent<game::FlyingZombie>();
    Frames(2);
    Barrel& barrel = StandingBarrel(-2.0f);
    Frames(1);
    BlastNow(barrel);
    EXPECT_TRUE(zombie.ragdollApplied);
    EXPECT_EQ(Coins(), 1);
    EXPECT_EQ(Hits(), 1);
    EXPECT_EQ(Counts().balloonsPopped, 1);
}

// Loose bodies on the blast's layers are pushed straight away from the barrel and spun counter-clockwise
// at as many degrees per second as the push's newtons; the car too.
TEST_F(ExplosionTest, LooseBodiesAndTheCarAreThrownAndSpun) {
    const game::ObstacleRecord& crate = game::ObstacleRecord::Crate(1);
    engine::SceneObject& crateObject = game::HazardPrefabs::BuildObstacle(*scene, crate);
    crateObject.transform().SetPosition({4.0f, kGroundY + crate.size.y * 0.5f, 0.0f});
    game::CarController& car = MakeCar({-5.0f, 1.0f}, {});
    Frames(2);
    Barrel& barrel = StandingBarrel(0.0f);
    Frames(1);
    engine::Body& crateBody = *crateObject.GetComponent<engine::Body>();
    BlastNow(barrel);
    EXPECT_FLOAT_EQ(crateBody.angularVelocity(), barrel.force);
    EXPECT_FLOAT_EQ(car.carBody->angularVelocity(), barrel.force * car.ArmorCoef());
    Frames(1);
    EXPECT_GT(crateBody.velocity().x, 0.0f);
    EXPECT_GT(crateBody.velocity().y, 0.0f) << "and lifted";
}

TEST_F(ExplosionTest, SomethingOutOfReachIsLeftAlone) {
    auto& zombie = MakeZombie<game::SmallZombie>(Record(game::Zombie::ZombieType::Small, "idle"), 16.0f);
    LookAt(10.0f);
    Frames(2);
    Barrel& barrel = StandingBarrel(0.0f);
    Frames(1);
    BlastNow(barrel);
    EXPECT_LT(barrel.radius, 16.0f);
    EXPECT_FALSE(zombie.ragdollApplied);
}

// About three blasts in ten slow the game down; the others shake the camera instead.
TEST_F(ExplosionTest, AboutThreeBlastsInTenSlowTheGameDown) {
    for (int i = 0; i < 100; ++i) {
        Barrel& barrel = StandingBarrel(static_cast<float>(i) * 40.0f - 2000.0f);
        barrel.InitExplosion();
    }
    EXPECT_EQ(Counts().barrelsExploded, 100);
    EXPECT_GE(Counts().slowMotions, 18);
    EXPECT_LE(Counts().slowMotions, 42);
}

TEST_F(ExplosionTest, WithSoundOffABlastIsSilentButTheSlowMotionStillBendsThePitch) {
    game::SoundManager::EnableSound(false);
    Barrel& barrel = StandingBarrel(0.0f);
    Frames(1);
    testing_support::RecordingDevice().KeepRecording(2.0);
    Crush(barrel);
    EXPECT_EQ(PeakOfNextFrames(30), 0.0f);

    Explosion::SlowMotionEffect();
    float lowest = 1.0f;
    for (int i = 0; i < 600 && engine::TweenManager::Get().ActiveCount() > 0; ++i) {
        Frames(1);
        lowest = std::min(lowest, music->soundSource->pitch());
        EXPECT_FLOAT_EQ(music->musicSource->pitch(), music->soundSource->pitch())
            << "music and effects alike";
    }
    EXPECT_NEAR(lowest, Explosion::kSlowMotionScale, 0.01f);
    EXPECT_FLOAT_EQ(music->soundSource->pitch(), 1.0f);
}

TEST_F(ExplosionTest, ABlastWithSoundOnBangs) {
    Barrel& barrel = StandingBarrel(0.0f);
    barrel.explosionAudioSource->SetClip(hazard_test::Tone("bang", 0.3f, 0.6f));
    Frames(1);
    Crush(barrel);
    EXPECT_GT(PeakOfNextFrames(10), 0.3f);
}

// Two blasts in quick succession each start a slow motion; the game is back at full speed when they end.
TEST_F(ExplosionTest, TwoQuickSlowMotionsBothEndAtTimeScaleOne) {
    Explosion::SlowMotionEffect();
    Seconds(0.3);
    const float during = engine::Time::timeScale();
    EXPECT_LT(during, 0.6f);
    Explosion::SlowMotionEffect();
    Seconds(0.3);
    EXPECT_LT(engine::Time::timeScale(), during) << "the second takes it on down from where it was";
    float lowest = 1.0f;
    int frames = 0;
    while (engine::TweenManager::Get().ActiveCount() > 0 && frames < 2000) {
        Frames(1);
        ++frames;
        lowest = std::min(lowest, engine::Time::timeScale());
    }
    EXPECT_NEAR(lowest, Explosion::kSlowMotionScale, 0.01f);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_GT(frames, 3 * 60) << "slowed, the 1.3 s of the sequence last several times as long";
}

}  // namespace
