/*
 * Throws one piece and ends its flight through Vanish, whether the timer, leaving the view or a
 * direct call comes first.
 */
#include "hazards/ObstaclePart.h"

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Body.h"
#include "hazards/Obstacle.h"

namespace game {

void ObstaclePart::AddForce(engine::Vec2 velocity) {
    if (rb2D) {
        // An obstacle moving at 10 units/s gives pieces between 8.5 and 18.
        rb2D->SetVelocity(velocity * engine::Random::Range(kMinSpeedFactor, kMaxSpeedFactor));
        rb2D->SetAngularVelocity(engine::Random::Range(kMinSpin, kMaxSpin));
    }
    if (isActiveAndEnabled()) timer = StartRoutine(VanishTimer());
}

engine::Routine ObstaclePart::VanishTimer() {
    destroyRoutineIsRunning = true;
    co_await engine::Wait::Seconds(kVanishSeconds);
    destroyRoutineIsRunning = false;
    Vanish();
}

void ObstaclePart::Vanish() {
    // Cleared before the switch-off, so an invisibility callback caused by it does not count the
    // piece again.
    destroyRoutineIsRunning = false;
    // Switch the piece off first: making the obstacle whole sets the pieces back in place.
    gameObject().SetActive(false);
    if (Obstacle* o = obstacle.Get()) o->AddDestroyedPart();
}

void ObstaclePart::DestroyPart() {
    // An inactive piece has already been counted or was never thrown.
    if (!gameObject().activeSelf()) return;
    Vanish();
}

void ObstaclePart::HidePart() {
    if (!gameObject().activeSelf()) return;
    Vanish();
}

void ObstaclePart::OnBecameInvisible() {
    if (destroyRoutineIsRunning) HidePart();
}

}  // namespace game
