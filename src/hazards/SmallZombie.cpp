/*
 * Sets up the small zombie by its start animation: running is continuous, walking advances in
 * steps, idle stands. For the walk, animation events reach HandleEvent, which flips canMove, and
 * the base's MoveRoutine reads that flag each frame. Start must run before the zombie is first
 * seen, because OnBecameVisible can only start a routine that has been chosen.
 */
#include "hazards/SmallZombie.h"

#include "engine/anim/AnimationEvent.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Body.h"

namespace game {

SmallZombie::SmallZombie() { type = ZombieType::Small; }

void SmallZombie::Start() {
    if (!skeletonFigure) {
        engine::Log::Error("{}: zombie without a figure", gameObject().name);
        return;
    }
    engine::SkeletonAnimation& figure = *skeletonFigure;
    if (setRandomAnimation) {
        // The upper bound is exclusive: with three names the call is Range(0, 2), which gives 0
        // ("Run") or 1 ("walk").
        const int pick = engine::Random::Range(0, static_cast<int>(animationNames.size()) - 1);
        figure.SetAnimationName(animationNames[static_cast<size_t>(pick)]);
    }
    const std::string name = figure.AnimationName();
    if (name == "Run") {
        moveZombie.Set(MoveRoutine(runSpeed, false, canMove, m_Velocity, moveZombie));
    } else if (name == "walk") {
        // The handler holds a Ref instead of a bare this, so an event arriving after the zombie is
        // gone finds null and does nothing.
        engine::Ref<SmallZombie> self(this);
        figure.state().onEvent.Add([self](engine::TrackEntry& entry, const engine::AnimationEvent& event) {
            if (SmallZombie* z = self.Get()) z->HandleEvent(entry, event);
        });
        // MoveRoutine clears canMove when it begins, so a walker stands until its first foot-down
        // event.
        moveZombie.Set(MoveRoutine(walkSpeed, true, canMove, m_Velocity, moveZombie));
    } else if (name == "idle") {
        if (body) {
            // No routine corrects the velocity of a standing zombie, so high friction and zero
            // bounce have to hold it in place.
            body->SetBounciness(0.0f);
            body->SetFriction(3.0f);
        }
        moveZombie.Set(IdleRoutine(canMove));
    } else {
        engine::Log::Warning("{}: start animation \"{}\" has no movement; the zombie stands",
                             gameObject().name, name);
    }
    LowerCenterOfMass(kCenterOfMassDrop);
    SetMass(smallZombieWeightCoef);
    SetRandomSkin();
}

void SmallZombie::HandleEvent(engine::TrackEntry&, const engine::AnimationEvent& event) {
    if (event.name == kFootDownEvent) {
        canMove = true;
    } else if (event.name == kFootUpEvent) {
        canMove = false;
    }
}

void SmallZombie::HitZombie() { ApplyHit(nullptr, CoinManager::ZombieCoins::SmallZombie); }

void SmallZombie::HitZombie(engine::Vec2 force) { ApplyHit(&force, CoinManager::ZombieCoins::SmallZombie); }

void SmallZombie::StartMove() {
    if (!isZombieDead) moveZombie.Start(*this);
}

void SmallZombie::StopAnimation() { moveZombie.Stop(*this); }

void SmallZombie::OnBecameVisible() { WakeInView(moveZombie, roarSoundPlayed); }

void SmallZombie::OnBecameInvisible() { PauseOutOfView(moveZombie); }

}  // namespace game
