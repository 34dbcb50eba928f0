/*
 * Picks one movement routine from the figure's animation name at start and stores it in
 * moveZombie. The visibility callbacks, StartMove and StopAnimation then all act on that one
 * routine, so Start has to run before there is anything to move.
 */
#include "hazards/BigZombie.h"

#include <string>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Body.h"

namespace game {

BigZombie::BigZombie() { type = ZombieType::Big; }

void BigZombie::Start() {
    const std::string name = skeletonFigure ? skeletonFigure->AnimationName() : std::string();
    if (name == "run2") {
        moveZombie.Set(MoveRoutine(runSpeed, false, canMove, m_Velocity, moveZombie));
    } else if (name == "walk") {
        moveZombie.Set(MoveRoutine(walkSpeed, false, canMove, m_Velocity, moveZombie));
    } else if (name == "idle") {
        // An idle zombie has no routine driving it along, so it gets grip and no bounce to stay
        // put.
        if (body) {
            body->SetBounciness(0.0f);
            body->SetFriction(3.0f);
        }
        moveZombie.Set(IdleRoutine(canMove));
    } else {
        // Also reached without a figure, since the name is then empty; no routine is set.
        engine::Log::Warning("{}: start animation \"{}\" has no movement; the zombie stands",
                             gameObject().name, name);
    }
    LowerCenterOfMass(kCenterOfMassDrop);
    SetMass(bigZombieWeightCoef);
    SetRandomSkin();
}

void BigZombie::HitZombie() { ApplyHit(nullptr, CoinManager::ZombieCoins::BigZombie); }

void BigZombie::HitZombie(engine::Vec2 force) { ApplyHit(&force, CoinManager::ZombieCoins::BigZombie); }

// A dead zombie is not set moving again.
void BigZombie::StartMove() {
    if (!isZombieDead) moveZombie.Start(*this);
}

void BigZombie::StopAnimation() { moveZombie.Stop(*this); }

void BigZombie::OnBecameVisible() { WakeInView(moveZombie, roarSoundPlayed); }

void BigZombie::OnBecameInvisible() { PauseOutOfView(moveZombie); }

}  // namespace game
