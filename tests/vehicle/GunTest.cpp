// The roof gun: a bullet per zombie entering the firing zone, the HUD counter and the shot sound while
// bullets last, the last bullet switching the zone off, the muzzle flash blink and the push handed to
// the zombie.
#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/Body.h"
#include "engine/physics/CircleCollider.h"
#include "vehicle/CarTestSupport.h"

namespace vehicle_test {
namespace {

using game::CarController;
using game::Gun;

// Checks what a collider entering the firing zone does to the gun's bullets, its zone and flash,
// the level and the zombie. Some tests hand the collider straight to OnTriggerEnter, with its body
// far off at (50, 50) so that physics adds no entry of its own. Others place it ahead of the gun
// and let the physics steps report it. Hits land in shotAt and pushes through the hook, HUD and
// sound calls in the base fixture's calls.
class GunTest : public CarSceneTest {
protected:
    void SetUp() override {
        CarSceneTest::SetUp();
        // The hook is class-wide and captures this fixture. CarSceneTest::TearDown clears it, so
        // it does not outlive the test.
        Gun::SetZombieShotHook([this](engine::Collider& entering, engine::Vec2 pushPerKg) {
            shotAt.push_back(&entering);
            pushes.push_back(pushPerKg);
        });
    }
    // A car with its gun mounted (Weapon 1), floating without gravity.
    CarController& ArmedCar() {
        // Index 3 is the Weapon level. ThePushFollowsTheCarsTilt sets no bullet count of its own
        // and relies on the stock this level gives.
        state->SetUpgradeLevels(0, std::vector<int>{0, 0, 0, 1, 0, 0, 0, 0});
        world->SetGravity({0, 0});
        CarController& car = MakeCar(IndexedRecord(), {0, 5});
        Steps(2);
        return car;
    }
    // A loose body on a layer, placed at a world point.
    engine::CircleCollider& Thing(engine::Vec2 at, int layer) {
        engine::SceneObject& o = scene->CreateObject("Thing");
        o.layer = layer;
        o.transform().SetPosition({at.x, at.y, 0});
        o.AddComponent<engine::Body>();
        auto& c = o.AddComponent<engine::CircleCollider>();
        c.SetRadius(0.4f);
        return c;
    }

    std::vector<engine::Collider*> shotAt;  // not owning
    // pushes[i] belongs to shotAt[i], as the hook fills both together.
    std::vector<engine::Vec2> pushes;
};

struct ShotCase {
    int bulletsBefore;
    bool counted;  // counter and sound
    bool zoneStaysOn;
};

class GunShotTest : public GunTest, public ::testing::WithParamInterface<ShotCase> {};

TEST_P(GunShotTest, OneZombieEntersTheZone) {
    const ShotCase& c = GetParam();
    CarController& car = ArmedCar();
    Gun& gun = *car.gun;
    gun.bullets = c.bulletsBefore;
    engine::CircleCollider& zombie = Thing({50, 50}, Gun::kZombieLayer);
    gun.OnTriggerEnter(zombie);
    EXPECT_EQ(gun.bullets, c.bulletsBefore - 1);
    if (c.counted) {
        ASSERT_EQ(calls.bulletCounter.size(), 1u);
        EXPECT_EQ(calls.bulletCounter[0], c.bulletsBefore - 1);
        EXPECT_EQ(calls.shots, 1);
    } else {
        EXPECT_TRUE(calls.bulletCounter.empty());
        EXPECT_EQ(calls.shots, 0);
    }
    EXPECT_EQ(gun.gunTrigger->enabled(), c.zoneStaysOn);
    EXPECT_EQ(gun.muzzleFlash->gameObject().activeSelf(), c.zoneStaysOn);
    ASSERT_EQ(shotAt.size(), 1u) << "the zombie is hit, the last bullet too";
    EXPECT_EQ(shotAt[0], &zombie);
    EXPECT_NEAR(pushes[0].x, 3000.0f, 1e-2f);  // the gun points ahead of the car
    EXPECT_NEAR(pushes[0].y, 0.0f, 1e-2f);
}

// The edge lies at the last bullet: going from 2 to 1 leaves the zone on, going from 1 to 0
// switches it off, yet that shot still counts and sounds.
INSTANTIATE_TEST_SUITE_P(Bullets, GunShotTest,
                         ::testing::Values(ShotCase{3, true, true}, ShotCase{2, true, true},
                                           ShotCase{1, true, false}));

TEST_F(GunTest, ThePushFollowsTheCarsTilt) {
    CarController& car = ArmedCar();
    // A quarter turn counter-clockwise carries the push from (3000, 0) to (0, 3000): its direction
    // turns, its size stays.
    car.transform().SetRotation(90.0f);
    car.gun->OnTriggerEnter(Thing({50, 50}, Gun::kZombieLayer));
    ASSERT_EQ(pushes.size(), 1u);
    EXPECT_NEAR(pushes[0].x, 0.0f, 1e-2f);
    EXPECT_NEAR(pushes[0].y, 3000.0f, 1e-2f);
}

TEST_F(GunTest, AZombieDrivingIntoTheZoneIsShotAndTheFlashBlinks) {
    CarController& car = ArmedCar();
    Gun& gun = *car.gun;
    gun.bullets = 5;
    const engine::Vec2 ahead = car.gun->transform().TransformPoint({6.5f, -0.6f});
    Thing(ahead, Gun::kZombieLayer);
    float brightest = 0.0f;
    // Takes the peak over six steps, because the flash comes and goes and a single reading could
    // miss it.
    for (int i = 0; i < 6; ++i) {
        Steps(1);
        brightest = std::max(brightest, gun.muzzleFlash->color.a);
    }
    // Six steps of overlap cost one bullet, since the entry counts and not the stay.
    EXPECT_EQ(gun.bullets, 4);
    EXPECT_EQ(calls.shots, 1);
    EXPECT_GT(brightest, 0.5f);
    Seconds(0.2);
    EXPECT_NEAR(gun.muzzleFlash->color.a, 0.0f, 1e-3f);
}

TEST_F(GunTest, NothingButZombiesCostsABullet) {
    CarController& car = ArmedCar();
    Gun& gun = *car.gun;
    gun.bullets = 5;
    const engine::Vec2 ahead = car.gun->transform().TransformPoint({6.5f, -0.6f});
    engine::CircleCollider& area = Thing(ahead, 0);  // a trigger area of the level on the default layer
    area.SetTrigger(true);
    Steps(3);
    // Layer 9 is the fixture's default ground layer. Handing this collider over directly tests the
    // gun's own layer check, whatever pairs the physics layers let through.
    gun.OnTriggerEnter(Thing({50, 50}, 9));
    EXPECT_EQ(gun.bullets, 5);
    EXPECT_EQ(calls.shots, 0);
    EXPECT_TRUE(shotAt.empty());
}

TEST_F(GunTest, AfterTheLastBulletTheGunStaysSilent) {
    CarController& car = ArmedCar();
    Gun& gun = *car.gun;
    gun.bullets = 1;
    const engine::Vec2 ahead = car.gun->transform().TransformPoint({6.5f, -0.6f});
    Thing(ahead, Gun::kZombieLayer);
    Steps(3);
    // The second zombie proves something only if the first has already emptied the gun. It is a
    // new collider, so it would make a fresh entry if the zone were still on.
    ASSERT_EQ(gun.bullets, 0);
    Thing(ahead + engine::Vec2{0.5f, 0.0f}, Gun::kZombieLayer);
    Steps(3);
    EXPECT_EQ(gun.bullets, 0);
    EXPECT_EQ(calls.shots, 1);
}

}  // namespace
}  // namespace vehicle_test
