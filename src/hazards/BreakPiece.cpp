/*
 * Throws a piece and ends it by timer, by leaving the view or on request. Each way goes through
 * Vanish, which counts the piece on its owner.
 */
#include "hazards/BreakPiece.h"

#include "engine/core/Random.h"

namespace game {

void BreakPiece::AddForce(engine::Vec2 velocity) {
    if (rb2D) {
        // Sets the velocity outright, so mass plays no part: 10 units/s becomes 8.5 to 18.
        rb2D->SetVelocity(velocity * engine::Random::Range(kMinSpeedFactor, kMaxSpeedFactor));
        rb2D->SetAngularVelocity(engine::Random::Range(kMinSpin, kMaxSpin));
    }
    if (isActiveAndEnabled()) timer = StartRoutine(VanishTimer());
}

engine::Routine BreakPiece::VanishTimer() {
    destroyRoutineIsRunning = true;
    co_await engine::Wait::Seconds(kVanishSeconds);
    destroyRoutineIsRunning = false;
    Vanish();
}

void BreakPiece::Vanish() {
    destroyRoutineIsRunning = false;
    // Switch the piece off first: making the owner whole sets the pieces back in place.
    gameObject().SetActive(false);
    CountOnOwner();
}

void BreakPiece::DestroyPart() {
    // A piece that is off must not be counted again, or its owner's total would be wrong.
    if (!gameObject().activeSelf()) return;
    Vanish();
}

void BreakPiece::HidePart() {
    if (!gameObject().activeSelf()) return;
    Vanish();
}

void BreakPiece::OnBecameInvisible() {
    if (destroyRoutineIsRunning) HidePart();
}

}  // namespace game
