#pragma once
// BigZombie: the big ground zombie. Its start animation chooses how it moves ("run2" runs, "walk" walks
// without pause, "idle" stands on a high-friction footing); it wakes with a roar when first seen, pauses
// out of view and pays 3 coins when hit.
#include "engine/core/Math.h"
#include "hazards/Zombie.h"
#include "hazards/ZombieMove.h"

namespace game {

// BigZombie: ground zombie of kind Big.
class BigZombie : public Zombie {
public:
    static constexpr float kCenterOfMassDrop = 0.6f;  // metres

    float walkSpeed = 1.0f;  // units/s, leftwards
    float runSpeed = 1.0f;   // units/s, leftwards
    ZombieMove moveZombie;
    bool canMove = false;
    bool roarSoundPlayed = false;
    engine::Vec3 m_Velocity;  // state of the velocity smoothing

    BigZombie();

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
