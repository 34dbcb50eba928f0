#pragma once
// RunningZombie: the big running zombie (kind Large), the heaviest ground zombie after the boss. "run"
// charges at the car, "Stand" waits; it wakes with a roar when first seen, pauses out of view and pays
// 5 coins when hit.
#include "engine/core/Math.h"
#include "hazards/Zombie.h"
#include "hazards/ZombieMove.h"

namespace game {

// RunningZombie: ground zombie of kind Large.
class RunningZombie : public Zombie {
public:
    static constexpr float kCenterOfMassDrop = 0.6f;  // metres

    float runSpeed = 1.0f;  // units/s, leftwards
    ZombieMove moveZombie;
    bool canMove = false;
    bool roarSoundPlayed = false;
    engine::Vec3 m_Velocity;  // state of the velocity smoothing

    RunningZombie();

    void HitZombie() override;
    void HitZombie(engine::Vec2 force) override;
    void StartMove();
    void StopAnimation();

    void Start() override;
    void OnBecameVisible() override;
    void OnBecameInvisible() override;

protected:
    void StopMovement() override { moveZombie.Stop(*this); }
};

}  // namespace game
