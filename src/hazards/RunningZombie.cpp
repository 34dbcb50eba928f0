/*
 * Picks the big runner's movement from its start animation, then sets balance, mass and skin.
 * Start only prepares the routine: OnBecameVisible or StartMove sets it going. Both HitZombie
 * overloads end in the base's ApplyHit, which calls back StopMovement to halt the same routine.
 */
#include "hazards/RunningZombie.h"

#include <string>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace game {

RunningZombie::RunningZombie() { type = ZombieType::Large; }

void RunningZombie::Start() {
    const std::string name = skeletonFigure ? skeletonFigure->AnimationName() : std::string();
    if (name == "run") {
        // The routine holds references to runSpeed, canMove and m_Velocity, so a later change of
        // runSpeed acts from the next frame. Passing false for gated makes it run without waiting
        // for canMove.
        moveZombie.Set(MoveRoutine(runSpeed, false, canMove, m_Velocity, moveZombie));
    } else if (name == "Stand") {
        moveZombie.Set(IdleRoutine(canMove));
    } else {
        engine::Log::Warning("{}: start animation \"{}\" has no movement; the zombie stands",
                             gameObject().name, name);
    }
    LowerCenterOfMass(kCenterOfMassDrop);
    SetMass(runningZombieWeightCoef);
    SetRandomSkin();
}

void RunningZombie::HitZombie() { ApplyHit(nullptr, CoinManager::ZombieCoins::RunningZombie); }

void RunningZombie::HitZombie(engine::Vec2 force) {
    ApplyHit(&force, CoinManager::ZombieCoins::RunningZombie);
}

void RunningZombie::StartMove() {
    if (!isZombieDead) moveZombie.Start(*this);
}

void RunningZombie::StopAnimation() { moveZombie.Stop(*this); }

void RunningZombie::OnBecameVisible() { WakeInView(moveZombie, roarSoundPlayed); }

void RunningZombie::OnBecameInvisible() { PauseOutOfView(moveZombie); }

}  // namespace game
