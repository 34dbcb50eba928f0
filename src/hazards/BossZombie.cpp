/*
 * Wakes a boss whose body is not yet simulated when it comes into view, starting ragdoll,
 * colliders, body, animation and roar in one go. Both hits go through ApplyHit and differ only in
 * whether a force is passed.
 */
#include "hazards/BossZombie.h"

#include "engine/anim/Ragdoll.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Body.h"

namespace game {

BossZombie::BossZombie() { type = ZombieType::Boss; }

void BossZombie::Start() {
    SetMass(bossZombieWeightCoef);
    SetRandomSkin();
}

void BossZombie::HitZombie() { ApplyHit(nullptr, CoinManager::ZombieCoins::BossZombie); }

void BossZombie::HitZombie(engine::Vec2 force) { ApplyHit(&force, CoinManager::ZombieCoins::BossZombie); }

void BossZombie::OnBecameVisible() {
    // Only the first sight wakes the boss; once its body runs, coming into view changes nothing.
    if (!body || body->simulated() || ragdollApplied) return;
    if (ragdoll) {
        ragdoll->SetEnabled(true);
        ragdoll->Prepare();
    }
    SetCollidersEnabled(true);
    body->SetSimulated(true);
    PlayCurrentAnimationLooping();
    // The flag keeps the roar to one, even if the body stops being simulated and a later sight
    // wakes the boss again.
    if (!roarSoundPlayed) {
        PlayRoarSound();
        roarSoundPlayed = true;
    }
    if (skeletonFigure) skeletonFigure->SetEnabled(true);
}

void BossZombie::OnBecameInvisible() { DeactivateIfDead(); }

}  // namespace game
