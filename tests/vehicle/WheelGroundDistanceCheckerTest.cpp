// The ground rays: which wheels must touch for the car to stand on the ground (two outer wheels, or a
// middle wheel with either outer one on the Mercedes and the Truck), the drive line they give, and the
// wheel dust they dose.
#include <gtest/gtest.h>

#include <array>

#include "vehicle/CarTestSupport.h"

namespace vehicle_test {
namespace {

using game::CarController;

class WheelGroundDistanceCheckerTest : public CarSceneTest {
protected:
    // The car floats without gravity at a known place; a ground pad lies under each chosen wheel.
    CarController& Floating(const game::CarRecord& record, const std::vector<bool>& padUnder, int layer = 9) {
        world->SetGravity({0, 0});
        CarController& car = MakeCar(record, {0, 5});
        for (size_t i = 0; i < padUnder.size(); ++i) {
            if (!padUnder[i]) continue;
            const auto& w = record.geometry.wheels[i];
            const float lift = game::CarPrefab::GroundLift(record.geometry);
            const float bottom = 5.0f + w.position.y + lift - w.radius * record.geometry.wheelScale;
            GroundBox({w.position.x, bottom - 0.05f - 0.25f}, {0.5f, 0.5f}, layer);
        }
        Steps(2);
        return car;
    }
};

struct GroundCase {
    const char* name;
    int selectedCar;           // CarID of the state
    std::array<bool, 3> pads;  // rear, middle, front
    bool grounded;
    int from, to;  // wheels whose hit points give the drive line
};

class ThreeWheelGroundTest : public WheelGroundDistanceCheckerTest,
                             public ::testing::WithParamInterface<GroundCase> {};

TEST_P(ThreeWheelGroundTest, GroundedBy) {
    const GroundCase& c = GetParam();
    state->SetCarID(c.selectedCar);
    const game::CarRecord record = Shipped(3);  // the Mercedes: three wheels, the middle one second
    CarController& car = Floating(record, std::vector<bool>(c.pads.begin(), c.pads.end()));
    car.GroundChecker().Check(car);
    EXPECT_EQ(car.isGrounded, c.grounded);
    if (c.grounded) {
        const auto& wheels = record.geometry.wheels;
        const float along =
            wheels[static_cast<size_t>(c.to)].position.x - wheels[static_cast<size_t>(c.from)].position.x;
        EXPECT_NEAR(car.carDirection.x, along, 1e-3f);
        EXPECT_NEAR(car.carDirection.y, 0.0f, 1e-3f);
    } else {
        EXPECT_EQ(car.carDirection, engine::Vec3{});
    }
}

INSTANTIATE_TEST_SUITE_P(
    Pads, ThreeWheelGroundTest,
    ::testing::Values(GroundCase{"MercedesAllThree", 3, {true, true, true}, true, 0, 2},
                      GroundCase{"MercedesOuterTwo", 3, {true, false, true}, true, 0, 2},
                      GroundCase{"MercedesMiddleAndFront", 3, {false, true, true}, true, 1, 2},
                      GroundCase{"MercedesRearAndMiddle", 3, {true, true, false}, true, 0, 1},
                      GroundCase{"MercedesMiddleOnly", 3, {false, true, false}, false, 0, 0},
                      GroundCase{"MercedesFrontOnly", 3, {false, false, true}, false, 0, 0},
                      GroundCase{"TruckMiddleAndFront", 5, {false, true, true}, true, 1, 2},
                      GroundCase{"TruckRearAndMiddle", 5, {true, true, false}, true, 0, 1},
                      // Another selected car needs both outer wheels, whatever its template.
                      GroundCase{"OtherCarMiddleAndFront", 0, {false, true, true}, false, 0, 0},
                      GroundCase{"OtherCarOuterTwo", 0, {true, false, true}, true, 0, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WheelGroundDistanceCheckerTest, TwoWheelsNeedBothOnTheGround) {
    CarController& car = Floating(IndexedRecord(), {true, false});
    car.GroundChecker().Check(car);
    EXPECT_FALSE(car.isGrounded);
    EXPECT_EQ(car.carDirection, engine::Vec3{});
}

TEST_F(WheelGroundDistanceCheckerTest, TheRaysTurnWithTheCar) {
    // Tipped 90° onto its side the car's own downward rays point sideways and meet nothing.
    CarController& car = Floating(IndexedRecord(), {true, true});
    car.GroundChecker().Check(car);
    ASSERT_TRUE(car.isGrounded);
    car.transform().SetRotation(90.0f);
    Steps(1);
    car.GroundChecker().Check(car);
    EXPECT_FALSE(car.isGrounded);
}

struct DustCase {
    int layer;
    float spin;  // degrees/s of the wheel
    float rate;  // particles per second
};

class WheelDustTest : public WheelGroundDistanceCheckerTest,
                      public ::testing::WithParamInterface<DustCase> {};

TEST_P(WheelDustTest, RateFollowsTheSpinOnDustyGround) {
    const DustCase& c = GetParam();
    CarController& car = Floating(IndexedRecord(), {true, false}, c.layer);
    car.wheelBodies[0]->SetAngularVelocity(c.spin);
    car.wheelBodies[1]->SetAngularVelocity(c.spin);
    car.GroundChecker().Check(car);
    EXPECT_NEAR(car.wheelDustEffects[0]->emissionRate, c.rate, 1e-3f);
    EXPECT_EQ(car.wheelDustEffects[1]->emissionRate, 0.0f) << "no ground under the front wheel";
    const engine::Vec2 hit = car.GroundChecker().HitPoint(0);
    EXPECT_NEAR(car.wheelDustEffects[0]->transform().Position().x, hit.x, 1e-4f);
    EXPECT_NEAR(car.wheelDustEffects[0]->transform().Position().y, hit.y, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Layers, WheelDustTest,
                         ::testing::Values(DustCase{9, 500, 10}, DustCase{22, -500, 10}, DustCase{9, 80, 0},
                                           DustCase{9, 81, 1.62f}, DustCase{20, 500, 0},
                                           DustCase{11, 500, 0}));

TEST_F(WheelGroundDistanceCheckerTest, GroundOfOtherLayersIsNotSeen) {
    CarController& car = Floating(IndexedRecord(), {true, true}, 17);  // zombies' layer
    car.GroundChecker().Check(car);
    EXPECT_FALSE(car.isGrounded);
}

}  // namespace
}  // namespace vehicle_test
