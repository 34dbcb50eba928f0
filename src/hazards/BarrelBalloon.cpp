/*
 * Visibility switches animation, collider and bob together, and both ways of popping, a car's
 * touch and a blast, go through DestroyBalloon. What then happens to the barrel is up to the
 * caller: it gets its body turned on after a touch, or explodes after a blast.
 */
#include "hazards/BarrelBalloon.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "hazards/FlyingBarrel.h"
#include "hazards/LevitateOnY.h"
#include "hazards/ParticleGroup.h"
#include "hazards/PopSound.h"
#include "run/RunLink.h"
#include "run/RunState.h"

namespace game {

void BarrelBalloon::StartAnimation() {
    if (skeletonFigure) skeletonFigure->SetEnabled(true);
}

void BarrelBalloon::StopAnimation() {
    if (skeletonFigure) skeletonFigure->SetEnabled(false);
}

void BarrelBalloon::OnBecameVisible() {
    StartAnimation();
    if (capsuleCollider) capsuleCollider->SetEnabled(true);
    if (levitateOnY) levitateOnY->StartMoving();
}

void BarrelBalloon::OnBecameInvisible() {
    StopAnimation();
    if (capsuleCollider) capsuleCollider->SetEnabled(false);
    if (levitateOnY) levitateOnY->StopMoving();
}

void BarrelBalloon::OnCollisionEnter(const engine::Collision& collision) {
    const engine::SceneObject* other = collision.gameObject();
    if (destroyed || !other || other->layer != kCarLayer) return;
    DestroyBalloon();
    if (flyingBarrel) flyingBarrel->TurnOnRigidBody();
}

void BarrelBalloon::DestroyBalloon() {
    if (destroyed) return;
    // Set before the effects start, so a repeated call returns at once and the pop is counted
    // once.
    destroyed = true;
    if (RunState* run = RunLink::State()) ++run->hazards.balloonsPopped;
    PlaySound();
    if (levitateOnY) levitateOnY->StopMoving();
    if (balloonPicture) balloonPicture->SetEnabled(false);
    ParticleGroup::Play(balloonPS.Get());
    StopAnimation();
    if (capsuleCollider) capsuleCollider->SetEnabled(false);
    if (isActiveAndEnabled()) StartRoutine(GoneAfterShreds());
}

void BarrelBalloon::Explode() {
    // DestroyBalloon reports nothing back, so the flag is tested here too; otherwise a blast after
    // the pop would still set off a barrel already let go.
    if (destroyed) return;
    DestroyBalloon();
    if (FlyingBarrel* barrel = flyingBarrel.Get()) {
        barrel->TurnOffRigidBody();
        barrel->InitExplosion();
    }
}

engine::Routine BarrelBalloon::GoneAfterShreds() {
    // Without shreds the wait is zero seconds.
    co_await engine::Wait::Seconds(balloonPS ? balloonPS->duration : 0.0f);
    gameObject().SetActive(false);
}

void BarrelBalloon::PlaySound() { PopSound::Play(audioSource.Get(), audioClips); }

}  // namespace game
