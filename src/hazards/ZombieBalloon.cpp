/*
 * Takes a balloon out of play in one of two ways. A car contact runs from OnCollisionEnter into
 * DestroyBalloon, which counts the pop, switches the balloon's parts off and ends by hitting the
 * zombie. FlyAway instead sets the body rising and leaves a timed routine to deactivate the
 * object.
 */
#include "hazards/ZombieBalloon.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Body.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "hazards/FlyingZombie.h"
#include "hazards/ParticleGroup.h"
#include "hazards/PopSound.h"
#include "run/RunLink.h"
#include "run/RunState.h"

namespace game {

void ZombieBalloon::StartAnimation() {
    if (skeletonFigure) skeletonFigure->SetEnabled(true);
}

void ZombieBalloon::StopAnimation() {
    if (skeletonFigure) skeletonFigure->SetEnabled(false);
}

void ZombieBalloon::OnCollisionEnter(const engine::Collision& collision) {
    if (entered) return;
    entered = true;
    const engine::SceneObject* other = collision.gameObject();
    if (other && other->layer == kCarLayer) DestroyBalloon();
}

void ZombieBalloon::DestroyBalloon() {
    // Separate from `entered`, because this method is public and can run without a contact: a
    // second run would count the pop and hit the zombie again.
    if (popped) return;
    popped = true;
    if (RunState* run = RunLink::State()) ++run->hazards.balloonsPopped;
    if (balloonBody) balloonBody->SetSimulated(false);
    if (balloonPicture) balloonPicture->SetEnabled(false);
    ParticleGroup::Play(balloonPS.Get());
    PlaySound();
    StopAnimation();
    if (circleCollider) circleCollider->SetEnabled(false);
    // A popped balloon counts as the car striking its zombie.
    if (zombie) zombie->HitZombie();
}

void ZombieBalloon::FlyAway() {
    if (balloonBody) {
        balloonBody->SetGravityScale(kFlyAwayGravity);
        // DestroyBalloon leaves the body unsimulated, so after a pop the gravity scale alone would
        // move nothing.
        balloonBody->SetSimulated(true);
    }
    if (isActiveAndEnabled()) StartRoutine(GoneAfterFlight());
}

engine::Routine ZombieBalloon::GoneAfterFlight() {
    co_await engine::Wait::Seconds(kFlyAwaySeconds);
    gameObject().SetActive(false);
}

void ZombieBalloon::PlaySound() { PopSound::Play(audioSource.Get(), audioClips); }

}  // namespace game
