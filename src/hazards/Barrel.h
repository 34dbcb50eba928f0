#pragma once
// Barrel: an explosive barrel standing on the road, placed from the level's barrel pools by an obstacle
// spawner. Each time it is placed it is armed with a new threshold; an impact faster than that, or any
// touch of a crushing part, sets it off.
#include "hazards/Explosion.h"

namespace engine {
struct Collision;
}

namespace game {

// Barrel: the standing barrel.
class Barrel : public Explosion {
public:
    // Impact speeds (units/s) between which each placement draws its threshold.
    static constexpr float kMinImpuls = 4.0f;
    static constexpr float kMaxImpuls = 7.0f;

    void OnEnable() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
};

}  // namespace game
