#pragma once
// HangingZombie: a zombie hanging by its hands over the road (from a gantry or an overhang). It wakes
// with a roar when first seen and hangs there, weightless, until its trigger sends it into its attack:
// it lets go, falls at twice the usual weight while it swings and kicks, and drops as a ragdoll when
// the attack is over. The car striking it first pays one coin; dropping by itself pays nothing.
#include "hazards/Zombie.h"

namespace game {

// HangingZombie: the zombie released by a HangingZombieTrigger (kind Small for the counters and skins).
class HangingZombie : public Zombie {
public:
    static constexpr const char* kHangAnimation = "Hang";
    static constexpr const char* kAttackAnimation = "Hang w Attack";
    // The attack plays on this track, over the hang on track 0.
    static constexpr int kAttackTrack = 1;
    static constexpr float kAttackMix = 0.2f;  // seconds
    static constexpr float kAttackGravityScale = 2.0f;

    bool roarSoundPlayed = false;

    HangingZombie();

    void HitZombie() override;
    void HitZombie(engine::Vec2 force) override;
    // Drops it as a ragdoll without count, coins or sound; its bones keep the body's velocity.
    void ApplyRagdoll();

    void Start() override;
    void OnBecameVisible() override;
    void OnBecameInvisible() override;
};

}  // namespace game
