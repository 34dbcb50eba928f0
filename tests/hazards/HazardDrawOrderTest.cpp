// Every hazard draws behind every car: zombies (ground, flying and hanging, alive and as ragdolls), their
// balloons, obstacles and their pieces, barrels and their blasts, beams and their shards, gantries and
// geysers all sort before the car's lowest picture, so nothing the car drives through or past is ever
// drawn over it. And each kind keeps its own fixed place in that order.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/Renderer.h"
#include "hazards/AirbornePrefabs.h"
#include "hazards/BarrelPrefabs.h"
#include "hazards/BeamPrefabs.h"
#include "hazards/GeyserPrefab.h"
#include "hazards/HazardTestSupport.h"
#include "vehicle/CarDataReader.h"
#include "vehicle/CarPrefab.h"

namespace {

using Key = std::pair<int, int>;  // sorting layer, order

// The sorting keys of every renderer under an object, inactive ones included.
std::vector<Key> Keys(engine::SceneObject& root) {
    std::vector<Key> keys;
    for (engine::Renderer* r : root.GetComponentsInChildren<engine::Renderer>(true))
        keys.emplace_back(r->sortingLayer, r->sortingOrder);
    return keys;
}

class HazardDrawOrderTest : public hazard_test::HazardTest {};

TEST_F(HazardDrawOrderTest, EveryHazardSortsBehindEveryCar) {
    std::vector<std::pair<std::string, engine::SceneObject*>> hazards;
    auto add = [&](const std::string& what, engine::SceneObject& o) { hazards.emplace_back(what, &o); };
    for (auto kind : {game::Zombie::ZombieType::Small, game::Zombie::ZombieType::Big,
                      game::Zombie::ZombieType::Large, game::Zombie::ZombieType::Boss}) {
        add("ground zombie", game::HazardPrefabs::BuildZombie(*scene, Record(kind, ""), {0.0f, 0.0f}));
    }
    add("crate", game::HazardPrefabs::BuildObstacle(*scene, game::ObstacleRecord::Crate(2)));
    add("plank", game::HazardPrefabs::BuildObstacle(*scene, game::ObstacleRecord::WoodPlank(3)));
    add("flying zombie", game::AirbornePrefabs::BuildFlyingZombie(*scene, {}, {0.0f, 4.0f}));
    add("hanging zombie", game::AirbornePrefabs::BuildHangingZombie(*scene, {}, {0.0f, 4.4f}));
    for (const auto& o : scene->Objects()) {
        if (o->name == "Gantry") add("gantry", *o);
    }
    add("barrel", game::BarrelPrefabs::BuildBarrel(*scene, 1));
    add("flying barrel", game::BarrelPrefabs::BuildFlyingBarrel(*scene, {}, {0.0f, 5.0f}));
    add("beam", game::BeamPrefabs::BuildBrokenBeam(*scene, {}, {0.0f, 2.0f}));
    add("beam piece", game::BeamPrefabs::BuildBeamPiece(*scene));
    add("geyser", game::GeyserPrefab::BuildGeyser(*scene, {}, {0.0f, 0.0f}));

    Key lowestCar{INT_MAX, INT_MAX};
    for (int car = 0; car < 8; ++car) {
        engine::SceneObject& o =
            game::CarPrefab::Build(*scene, *game::CarDataReader::Load(game::CarDataReader::FileName(car)));
        for (const Key& k : Keys(o)) lowestCar = std::min(lowestCar, k);
    }
    ASSERT_EQ(lowestCar.first, 0) << "the cars draw on the world's layer";
    for (auto& [what, object] : hazards) {
        const std::vector<Key> keys = Keys(*object);
        EXPECT_FALSE(keys.empty()) << what;
        for (const Key& k : keys) {
            EXPECT_LT(k, lowestCar) << what << " draws at layer " << k.first << ", order " << k.second;
            EXPECT_EQ(k.first, 0) << what << ": on the world's layer, among the rest";
        }
    }
}

// A hit zombie keeps drawing where it drew alive: its ragdoll's bones are drawn by the zombie's own drawer.
TEST_F(HazardDrawOrderTest, AZombiesRagdollDrawsWhereTheZombieDid) {
    auto& zombie = MakeZombie<game::Zombie>(Record(game::Zombie::ZombieType::Small, "idle"), 0.0f);
    Frames(2);
    const std::vector<Key> alive = Keys(zombie.gameObject());
    zombie.HitZombie();
    Frames(2);
    ASSERT_TRUE(zombie.ragdoll->IsApplied());
    EXPECT_EQ(Keys(zombie.gameObject()), alive);
    // The ragdoll's pieces are bodies only: nothing of theirs draws on its own.
    int pieceRenderers = 0;
    for (const auto& o : scene->Objects()) {
        if (o->layer == game::HazardPrefabs::kDebrisLayer && o->GetComponent<engine::Body>())
            pieceRenderers += static_cast<int>(Keys(*o).size());
    }
    EXPECT_EQ(pieceRenderers, 0);
}

}  // namespace
