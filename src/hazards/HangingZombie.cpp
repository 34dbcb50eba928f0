/*
 * Handles a hanging zombie's hits, its unpaid drop and its waking and sleeping with visibility.
 * Both hit forms share the base class's payment path, differing only in whether a push is passed.
 */
#include "hazards/HangingZombie.h"

#include "engine/anim/Ragdoll.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/physics/Body.h"

namespace game {

HangingZombie::HangingZombie() { type = ZombieType::Small; }

void HangingZombie::Start() {
    SetMass(hangingZombieWeightCoef);
    SetRandomSkin();
}

void HangingZombie::HitZombie() { ApplyHit(nullptr, CoinManager::ZombieCoins::HangingZombie); }

void HangingZombie::HitZombie(engine::Vec2 force) {
    ApplyHit(&force, CoinManager::ZombieCoins::HangingZombie);
}

void HangingZombie::ApplyRagdoll() {
    if (ragdollApplied) return;
    ragdollApplied = true;
    SetCollidersEnabled(false);
    // Read before simulation is switched off, so the ragdoll carries on the fall; without a body
    // it starts from zero.
    const engine::Vec2 velocity = body ? body->velocity() : engine::Vec2{};
    if (body) body->SetSimulated(false);
    if (ragdoll) ragdoll->Apply(velocity);
}

void HangingZombie::OnBecameVisible() {
    if (skeletonFigure) skeletonFigure->SetEnabled(true);
    WakeBody(roarSoundPlayed);
}

void HangingZombie::OnBecameInvisible() {
    DeactivateIfDead();
    if (skeletonFigure) skeletonFigure->SetEnabled(false);
}

}  // namespace game
