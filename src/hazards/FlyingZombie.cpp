/*
 * Runs a zombie carried by a balloon through waking, being hit and leaving the view. Both hit
 * forms meet in one method that pays through the base class and then releases the balloon, while
 * the ragdoll path drops the zombie without paying. The shared ragdollApplied flag makes whichever
 * comes first win.
 */
#include "hazards/FlyingZombie.h"

#include "engine/anim/Ragdoll.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Body.h"
#include "hazards/LevitateOnY.h"
#include "hazards/ZombieBalloon.h"

namespace game {

FlyingZombie::FlyingZombie() { type = ZombieType::Small; }

void FlyingZombie::Start() {
    SetMass(flyingZombieWeightCoef);
    SetRandomSkin();
}

void FlyingZombie::HitZombie() { Hit(nullptr); }

void FlyingZombie::HitZombie(engine::Vec2 force) { Hit(&force); }

void FlyingZombie::Hit(const engine::Vec2* force) {
    // Checked here because the balloon call below would otherwise run again on a repeated hit.
    if (ragdollApplied) return;
    // The flying zombie pays what a small one does.
    ApplyHit(force, CoinManager::ZombieCoins::SmallZombie);
    FlyBalloonAway();
}

void FlyingZombie::StopMovement() {
    if (levitateOnY) levitateOnY->StopMoving();
}

void FlyingZombie::FlyBalloonAway() {
    if (zombieBalloon) zombieBalloon->FlyAway();
}

void FlyingZombie::ApplyRagdoll() {
    if (ragdollApplied) return;
    // Set before the rest, so a nested or later call finds the zombie already dropped.
    ragdollApplied = true;
    SetCollidersEnabled(false);
    StopMovement();
    if (body) body->SetSimulated(false);
    FlyBalloonAway();
    // The bones start from zero velocity.
    if (ragdoll) ragdoll->Apply({});
}

void FlyingZombie::OnBecameVisible() {
    if (levitateOnY) levitateOnY->StartMoving();
    if (zombieBalloon) zombieBalloon->StartAnimation();
    if (skeletonFigure) skeletonFigure->SetEnabled(true);
    WakeBody(roarSoundPlayed);
}

void FlyingZombie::OnBecameInvisible() {
    DeactivateIfDead();
    StopMovement();
    if (zombieBalloon) zombieBalloon->StopAnimation();
    if (skeletonFigure) skeletonFigure->SetEnabled(false);
}

}  // namespace game
