// The car's set-up from the stored upgrade levels, the equipment each level shows, the wheel dust colour
// and the wheel that breaks off at the end of the tutorial.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numeric>

#include "engine/render/SpriteLibrary.h"
#include "vehicle/CarTestSupport.h"

namespace vehicle_test {
namespace {

using game::CarController;
using Hint = game::RunLink::Hint;
using Levels = std::array<int, 8>;  // Turbo, Tire, Armor, Weapon, Fuel, Weight, Engine, Transmission

// The tests that use SetUpCar lay no ground: they read what set-up wrote into the car, so it does
// not matter that the car hangs in the air at a height of 10.
class CarSetupTest : public CarSceneTest {
protected:
    CarController& SetUpCar(const game::CarRecord& record, const Levels& levels) {
        // The levels must be stored before MakeCar, because its SetCar call reads them. They are
        // stored under the record's own carId, so each record finds its own levels.
        state->SetUpgradeLevels(record.data.carId, levels);
        return MakeCar(record, {0, 10});
    }
    // The enum's value doubles as the position in Levels. With {3, 1, 2, 2, 5, 2, 4, 6}, Fuel
    // picks 5 and Engine picks 4. The result indexes tables without a bounds check, so a case must
    // keep each level within its table.
    static size_t At(const Levels& l, game::GameDataManager::CarUpgrade kind) {
        return static_cast<size_t>(l[static_cast<size_t>(kind)]);
    }
};

class SetCarLevelsTest : public CarSetupTest, public ::testing::WithParamInterface<Levels> {};

// Every number comes from its own table at its own upgrade level.
TEST_P(SetCarLevelsTest, ReadsEachTableAtItsOwnLevel) {
    using U = game::GameDataManager::CarUpgrade;
    const Levels& l = GetParam();
    // Neighbouring entries of these tables differ, so a value read at the wrong level shows up.
    // Engine 4 must give an acceleration of 150 + 4 × 10 = 190, and Transmission 6 a top speed of
    // 16 + 6 = 22.
    const game::CarRecord record = IndexedRecord(2);
    const game::CarData& d = record.data;
    CarController& car = SetUpCar(record, l);
    EXPECT_FLOAT_EQ(car.acceleration, d.accelerations[At(l, U::Engine)]);
    EXPECT_FLOAT_EQ(car.fuelBurnRate, d.fuelBurnRates[At(l, U::Engine)]);
    EXPECT_FLOAT_EQ(car.hillAccelerationCoef, d.hillAccelerationCoefs[At(l, U::Tire)]);
    // The hill figure joins two upgrades: Engine 4 and Tire 1 give 190 + 55 = 245.
    EXPECT_FLOAT_EQ(car.accelerationToHill, car.acceleration + car.hillAccelerationCoef);
    EXPECT_FLOAT_EQ(car.ArmorCoef(), d.armorCoefs[At(l, U::Armor)]);
    EXPECT_EQ(car.gun->bullets, static_cast<int>(d.ammunations[At(l, U::Weapon)]));
    EXPECT_FLOAT_EQ(car.MaxFuelAmount(), d.fuelAmounts[At(l, U::Fuel)]);
    EXPECT_FLOAT_EQ(car.FuelAmount(), car.MaxFuelAmount());
    EXPECT_FLOAT_EQ(game::RunLink::ObstacleWeightsCoef(), d.weightCoefs[At(l, U::Weight)]);
    EXPECT_FLOAT_EQ(car.MaxSpeed(), d.maxSpeeds[At(l, U::Transmission)]);
    EXPECT_FLOAT_EQ(car.slowSpeedLimit, 0.2f * car.MaxSpeed());
    const size_t turbo = At(l, U::Turbo);
    EXPECT_FLOAT_EQ(car.turboAcceleration, d.turboAccelerations[turbo]);
    EXPECT_FLOAT_EQ(car.MaxTurboAmount(), d.turboAmounts[turbo]);
    EXPECT_FLOAT_EQ(car.TurboAmount(), car.MaxTurboAmount());
    // Turbo level 0 has the table entry 0, an empty turbo tank, so the flag must start false there
    // and true from level 1 on.
    EXPECT_EQ(car.isEnoughTurbo, turbo != 0);
    EXPECT_TRUE(car.isEnoughFuel);
    EXPECT_FALSE(car.stopUpdate);
    // 40 is the sum of all eight top levels (8 + 3 + 3 + 3 + 8 + 3 + 6 + 6), so the steady burn
    // disappears only for a fully upgraded car.
    const float total = static_cast<float>(std::accumulate(l.begin(), l.end(), 0));
    EXPECT_FLOAT_EQ(car.steadyFuelBurnRate, total >= 40 ? 0.0f : d.steadyFuelBurnRate);
}

// The last two cases differ by one Transmission level and stand on either side of the full-upgrade
// limit: 39 keeps the steady burn of 0.2, 40 drops it to zero.
INSTANTIATE_TEST_SUITE_P(Upgrades, SetCarLevelsTest,
                         ::testing::Values(Levels{0, 0, 0, 0, 0, 0, 0, 0}, Levels{3, 1, 2, 2, 5, 2, 4, 6},
                                           Levels{1, 3, 3, 1, 8, 3, 0, 0}, Levels{8, 3, 3, 3, 8, 3, 6, 5},
                                           Levels{8, 3, 3, 3, 8, 3, 6, 6}));

TEST_F(CarSetupTest, BulletsAreTheTablesEntryTruncated) {
    const game::CarRecord record = IndexedRecord();  // ammunations {0, 5.5, 12.9, 20}
    EXPECT_EQ(SetUpCar(record, {0, 0, 0, 2, 0, 0, 0, 0}).gun->bullets, 12);
}

TEST_F(CarSetupTest, BulletsAreSetEvenWithoutTheGunShown) {
    game::CarRecord record = IndexedRecord();
    // The indexed table starts with 0, which could not be told from a count that was never set.
    // With 7.9 the expected 7 proves that set-up wrote it.
    record.data.ammunations = {7.9f, 8, 9, 10};
    CarController& car = SetUpCar(record, {});
    EXPECT_FALSE(car.gun->gameObject().activeSelf());
    EXPECT_EQ(car.gun->bullets, 7);
}

TEST_F(CarSetupTest, ACarWithoutUpgradesShowsNoEquipment) {
    const game::CarRecord record = IndexedRecord();
    CarController& car = SetUpCar(record, {});
    for (const auto& plate : car.armors) EXPECT_FALSE(plate->activeSelf());
    EXPECT_FALSE(car.turbo->activeSelf());
    EXPECT_FALSE(car.gun->gameObject().activeSelf());
    EXPECT_FALSE(car.isEnoughTurbo);
    // Wheel pictures are indexed by Tire level, so entry 0 is the tyre of a car without upgrades.
    const engine::Sprite* stock = engine::SpriteLibrary::Current().Get(record.geometry.wheelArt[0]);
    for (const auto& picture : car.wheelSRs) EXPECT_EQ(picture->sprite, stock);
}

struct EquipmentCase {
    Levels levels;
    // Plates add up from the first: 2 means plates 0 and 1 are shown and plate 2 is hidden.
    int plates;
    bool booster;
    bool gun;
};

class EquipmentTest : public CarSetupTest, public ::testing::WithParamInterface<EquipmentCase> {};

TEST_P(EquipmentTest, ShownByLevel) {
    const EquipmentCase& c = GetParam();
    game::CarRecord record = Shipped(1);
    CarController& car = SetUpCar(record, c.levels);
    // This stops the test before the loop below can index past a shorter list.
    ASSERT_EQ(car.armors.size(), 3u);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(car.armors[static_cast<size_t>(i)]->activeSelf(), i < c.plates) << i;
    EXPECT_EQ(car.turbo->activeSelf(), c.booster);
    EXPECT_EQ(car.gun->gameObject().activeSelf(), c.gun);
    const int tire = c.levels[1];
    const engine::Sprite* tyre =
        engine::SpriteLibrary::Current().Get(record.geometry.wheelArt[static_cast<size_t>(tire)]);
    // Without this check a missing picture would match wheels that also have none, and the
    // comparison below would pass for nothing.
    ASSERT_NE(tyre, nullptr);
    for (const auto& picture : car.wheelSRs) EXPECT_EQ(picture->sprite, tyre);
}

// Turbo 8 and Weapon 3 show the same single booster and gun as level 1; only plates and tyres
// change with the height of the level.
INSTANTIATE_TEST_SUITE_P(Levels, EquipmentTest,
                         ::testing::Values(EquipmentCase{{0, 1, 1, 0, 0, 0, 0, 0}, 1, false, false},
                                           EquipmentCase{{1, 2, 2, 0, 0, 0, 0, 0}, 2, true, false},
                                           EquipmentCase{{0, 3, 3, 1, 0, 0, 0, 0}, 3, false, true},
                                           EquipmentCase{{8, 0, 0, 3, 0, 0, 0, 0}, 0, true, true}));

TEST_F(CarSetupTest, TheTutorialHasTurboWithoutATurboLevel) {
    // The flag has to be set before the car is built, since set-up decides on the turbo then.
    state->SetTutorial(true);
    const game::CarRecord record = IndexedRecord();
    CarController& car = SetUpCar(record, {});
    EXPECT_TRUE(car.isEnoughTurbo);
    // Entry 1 holds 2, while entry 0 would leave the tank empty.
    EXPECT_FLOAT_EQ(car.MaxTurboAmount(), record.data.turboAmounts[1]);
    EXPECT_FLOAT_EQ(car.turboAcceleration, record.data.turboAccelerations[1]);
    EXPECT_FALSE(car.turbo->activeSelf()) << "the booster picture still follows the bought level";
}

struct TurboSpeedCase {
    float turboSpeed;  // the record's entry
    float maxSpeed;
    // An entry above the top speed is kept, as 20.5 over 20 is. One equal to it or below gives way
    // to the top speed plus 10: 15 against 20 becomes 30, 0 against 18 becomes 28.
    float expected;
};

class TurboSpeedTest : public CarSetupTest, public ::testing::WithParamInterface<TurboSpeedCase> {};

TEST_P(TurboSpeedTest, AlwaysAboveTheTopSpeed) {
    game::CarRecord record = IndexedRecord();
    // Every entry gets the same value, so the result does not depend on which level is read.
    record.data.turboSpeeds.assign(9, GetParam().turboSpeed);
    record.data.maxSpeeds.assign(7, GetParam().maxSpeed);
    CarController& car = SetUpCar(record, {1, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_FLOAT_EQ(car.turboSpeed, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Entries, TurboSpeedTest,
                         ::testing::Values(TurboSpeedCase{20, 20, 30}, TurboSpeedCase{15, 20, 30},
                                           TurboSpeedCase{20.5f, 20, 20.5f}, TurboSpeedCase{0, 18, 28}));

struct TyreCase {
    int carId;
    int tire;
    float scale;
};

class TyreScaleTest : public CarSetupTest, public ::testing::WithParamInterface<TyreCase> {};

// The Truck's tyres of any Tire level are 8 % larger, and so is its ground ray.
TEST_P(TyreScaleTest, OnlyTheTrucksTyresGrow) {
    const TyreCase& c = GetParam();
    const game::CarRecord record = IndexedRecord(c.carId);
    CarController& car = SetUpCar(record, {0, c.tire, 0, 0, 0, 0, 0, 0});
    for (const auto& picture : car.wheelSRs) {
        const engine::Vec3 s = picture->transform().LocalScale();
        EXPECT_FLOAT_EQ(s.x, c.scale);
        EXPECT_FLOAT_EQ(s.y, c.scale);
        EXPECT_FLOAT_EQ(s.z, c.scale);
    }
    Steps(1);
    // The ray length follows the enlarged tyre: a radius of 0.5 at scale 1.08 would give 0.5 ×
    // 1.08 × 1.3 = 0.702.
    EXPECT_FLOAT_EQ(car.wheelSize, record.geometry.wheels[0].radius * c.scale * 1.3f);
}

// Growth needs both car 5 and a Tire level above 0: the same car on its stock tyres stays at 1.0,
// as do other cars with better ones.
INSTANTIATE_TEST_SUITE_P(Cars, TyreScaleTest,
                         ::testing::Values(TyreCase{5, 1, 1.08f}, TyreCase{5, 3, 1.08f}, TyreCase{5, 0, 1.0f},
                                           TyreCase{4, 2, 1.0f}, TyreCase{0, 3, 1.0f}));

TEST_F(CarSetupTest, WheelDustTakesItsColourFromTheLevelsGradient) {
    CarController& car = SetUpCar(IndexedRecord(), {});
    const engine::Gradient ground = engine::Gradient::Between({0.2f, 0.1f, 0.0f, 1}, {0.9f, 0.8f, 0.6f, 1});
    car.SetWheelParticlesColor(ground);
    ASSERT_EQ(car.wheelDustEffects.size(), car.wheelBodies.size());
    for (const auto& dust : car.wheelDustEffects) {
        // The gradient is optional, so it must be present before the lines below dereference it.
        ASSERT_TRUE(dust->startColorGradient.has_value());
        EXPECT_EQ(dust->startColorGradient->Evaluate(0.0f), ground.Evaluate(0.0f));
        EXPECT_EQ(dust->startColorGradient->Evaluate(1.0f), ground.Evaluate(1.0f));
    }
}

TEST_F(CarSetupTest, BreakWheelLetsTheFrontWheelGoAndStopsTheCar) {
    // The tutorial gives turbo even at level 0, so the later check that turbo is gone sees a real
    // change.
    state->SetTutorial(true);
    CarController& car = CarOnFlat(IndexedRecord());
    car.GasDown();
    Seconds(2.0);
    // Wheels are listed from rear to front, so the last body and the last joint belong to the
    // front wheel.
    engine::Body& front = *car.wheelBodies.back();
    // Taken as a copy before the break, because BreakWheel changes the wheel's velocity. The two
    // seconds of gas give it a speed worth comparing.
    const engine::Vec2 v = front.velocity();
    const float joined = (front.position() - car.carBody->position()).Length();
    // Hints recorded while driving are dropped, so the count of four below covers BreakWheel
    // alone.
    calls.hints.clear();
    car.BreakWheel();
    EXPECT_FALSE(car.isEnoughFuel);
    EXPECT_FALSE(car.isEnoughTurbo);
    EXPECT_FALSE(car.wheelJoints.back()->IsBuilt());
    EXPECT_TRUE(car.wheelJoints.back()->enableCollision());
    EXPECT_TRUE(car.wheelJoints.front()->IsBuilt());
    EXPECT_EQ(front.angularVelocity(), 0.0f);
    // The freed wheel keeps 70 % of its forward speed, so 10 would become 7, while its spin is
    // cleared entirely.
    EXPECT_NEAR(front.velocity().x, 0.7f * v.x, 1e-4f);
    EXPECT_TRUE(car.engineSmokeEffect->isPlaying());
    ASSERT_EQ(calls.hints.size(), 4u);
    const Hint order[] = {Hint::RightTurn, Hint::LeftTurn, Hint::Gas, Hint::Turbo};
    for (size_t i = 0; i < 4; ++i) {
        // False marks a call that stops a hint, not one that animates it.
        EXPECT_FALSE(calls.hints[i].first);
        EXPECT_EQ(calls.hints[i].second, order[i]);
    }
    // Gas has been held since before the break, so it is released first to make the next press a
    // new one. That press must only bring up the no-fuel text, once.
    car.GasUp();
    car.GasDown();
    EXPECT_EQ(car.direction, 0) << "no driving on with a wheel gone";
    EXPECT_EQ(calls.noFuel, 1);
    Seconds(2.0);
    const float apart = (front.position() - car.carBody->position()).Length();
    // The absolute difference accepts a wheel that ends up ahead of the car or behind it.
    EXPECT_GT(std::fabs(apart - joined), 0.5f) << "the wheel rolls off on its own";
}

}  // namespace
}  // namespace vehicle_test
