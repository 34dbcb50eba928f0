#pragma once
// FlyingZombie: a zombie dangling under a balloon, bobbing over the road. It wakes with a roar when first
// seen; the car (or a crushing part, a blast, the gun) hits it, and so does popping its balloon: either
// way it pays the small zombie's single coin once, drops as a ragdoll and lets its balloon rise away.
// Its body floats: it has no weight of its own and follows the bob until the hit.
#include "engine/core/Ref.h"
#include "hazards/Zombie.h"

namespace game {

class LevitateOnY;
class ZombieBalloon;

// FlyingZombie: the airborne zombie (kind Small for the counters and skins).
class FlyingZombie : public Zombie {
public:
    engine::Ref<ZombieBalloon> zombieBalloon;
    engine::Ref<LevitateOnY> levitateOnY;
    bool roarSoundPlayed = false;

    FlyingZombie();

    void HitZombie() override;
    void HitZombie(engine::Vec2 force) override;
    // Drops it as a ragdoll without count, coins or sound; its balloon flies away.
    void ApplyRagdoll();

    void Start() override;
    void OnBecameVisible() override;
    void OnBecameInvisible() override;

protected:
    void StopMovement() override;

private:
    void Hit(const engine::Vec2* force);
    void FlyBalloonAway();
};

}  // namespace game
