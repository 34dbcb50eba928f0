// The crushing part that comes with the top armour plate: one solid box on the crushing layer at the
// car's nose, on with Armor level 3 only, and what it is for: a crate it drives into at walking pace
// breaks, where the same car with the level-2 plates only pushes it along.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "hazards/HazardPrefabs.h"
#include "hazards/Obstacle.h"
#include "hazards/ObstacleRecord.h"
#include "vehicle/CarTestSupport.h"

namespace vehicle_test {
namespace {

using game::CarController;
using game::CarPrefab;

class CrushingPartTest : public CarSceneTest {
protected:
    CarController& CarWithArmor(const game::CarRecord& record, int armor, engine::Vec2 at) {
        std::array<int, 8> levels{};
        levels[static_cast<size_t>(game::GameDataManager::CarUpgrade::Armor)] = armor;
        state->SetUpgradeLevels(record.data.carId, levels);
        return MakeCar(record, at);
    }
    // The car's colliders on the crushing layer that are in the physics world (fixed to a body).
    static std::vector<engine::Collider*> CrushingColliders(CarController& car) {
        std::vector<engine::Collider*> found;
        for (engine::Collider* c : car.gameObject().GetComponentsInChildren<engine::Collider>(true))
            if (c->layer() == CarPrefab::kCrushingPartLayer && c->attachedBody()) found.push_back(c);
        return found;
    }
    static float Front(const game::CarTemplate& t) {
        float front = t.bodyShape.front().x;
        for (engine::Vec2 p : t.bodyShape) front = std::max(front, p.x);
        return front;
    }
};

struct ArmorCase {
    int carId;
    int armor;
};

class CrushingPartByLevelTest : public CrushingPartTest, public ::testing::WithParamInterface<ArmorCase> {};

TEST_P(CrushingPartByLevelTest, OneBoxAtTheNoseWithTheTopPlateOnly) {
    const ArmorCase& c = GetParam();
    const game::CarRecord record = Shipped(c.carId);
    const game::CarTemplate& t = record.geometry;
    const engine::Vec2 at{10.0f, 20.0f};
    CarController& car = CarWithArmor(record, c.armor, at);
    Steps(1);

    const std::vector<engine::Collider*> found = CrushingColliders(car);
    if (c.armor < 3) {
        EXPECT_TRUE(found.empty()) << "Armor " << c.armor;
        return;
    }
    ASSERT_EQ(found.size(), 1u);
    auto* box = dynamic_cast<engine::BoxCollider*>(found[0]);
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->isTrigger()) << "it must touch crates, not only report them";
    EXPECT_EQ(box->attachedBody().Get(), car.carBody.Get()) << "part of the car's body";

    // In world metres: the root stands on the wheels' bottom line, the template's origin lies
    // GroundLift above it.
    const float lift = CarPrefab::GroundLift(t);
    const engine::Vec2 centre = box->transform().Position().XY();
    const float frontEdge = centre.x + box->size().x * 0.5f;
    const float bottomEdge = centre.y - box->size().y * 0.5f;
    const float frontWheel = at.x + t.wheels.back().position.x;
    EXPECT_GE(frontEdge, at.x + Front(t)) << "reaches the nose";
    EXPECT_LT(frontEdge, at.x + Front(t) + 0.2f) << "no ram sticking out";
    EXPECT_GT(centre.x, frontWheel) << "ahead of the front wheel";
    EXPECT_GT(bottomEdge, at.y + 0.1f) << "clear of the road";
    EXPECT_LT(bottomEdge, at.y + lift + 0.5f) << "low enough to meet a crate";
}

INSTANTIATE_TEST_SUITE_P(Cars, CrushingPartByLevelTest,
                         ::testing::Values(ArmorCase{0, 0}, ArmorCase{0, 1}, ArmorCase{0, 2}, ArmorCase{0, 3},
                                           ArmorCase{3, 2}, ArmorCase{3, 3}, ArmorCase{4, 3},
                                           ArmorCase{7, 3}),
                         [](const ::testing::TestParamInfo<ArmorCase>& info) {
                             return "Car" + std::to_string(info.param.carId) + "Armor" +
                                    std::to_string(info.param.armor);
                         });

// Drives into a crate from a standing start a metre away, gas held; whether the crate broke and the
// car's speed when it did.
struct Bump {
    bool broke = false;
    float speed = 0.0f;
};

class CrushingDriveTest : public CrushingPartTest, public ::testing::WithParamInterface<int> {};

TEST_P(CrushingDriveTest, BreaksACrateAtWalkingPaceOnlyWithTheTopPlate) {
    const int armor = GetParam();
    const game::CarRecord record = Shipped(0);
    Ground({{-200, 0}, {2000, 0}});
    CarController& car = CarWithArmor(record, armor, {0, StandHeight(record)});
    Seconds(1.0);

    const game::ObstacleRecord& crate = game::ObstacleRecord::Crate(0);
    engine::SceneObject& o = game::HazardPrefabs::BuildObstacle(*scene, crate, nullptr);
    const float noseX = car.transform().Position().x + Front(record.geometry);
    o.transform().SetPosition({noseX + 1.0f + crate.size.x * 0.5f, crate.size.y * 0.5f, 0.0f});
    game::Obstacle& obstacle = *o.GetComponent<game::Obstacle>();
    Steps(2);
    obstacle.brakeForce = game::Obstacle::kMaxBrakeForce;  // only the crushing part can break it slowly

    car.GasDown();
    Bump bump;
    for (int i = 0; i < 150 && !obstacle.isDestroyed; ++i) {
        Steps(1);
        bump.speed = car.carBody->velocity().Length();
    }
    bump.broke = obstacle.isDestroyed;

    if (armor == 3) {
        ASSERT_TRUE(bump.broke);
        EXPECT_LT(bump.speed, game::Obstacle::kMinBrakeForce) << "broken by the part, not by the speed";
        EXPECT_GT(bump.speed, 0.0f);
    } else {
        EXPECT_FALSE(bump.broke);
        EXPECT_GT(o.transform().Position().x, noseX + 1.0f + crate.size.x * 0.5f + 0.3f) << "pushed along";
    }
}

INSTANTIATE_TEST_SUITE_P(Armor, CrushingDriveTest, ::testing::Values(2, 3),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Armor" + std::to_string(info.param);
                         });

}  // namespace
}  // namespace vehicle_test
