/*
 * Turns the first overlap into a short chain of animation events. Entering queues the attack on
 * the zombie's attack track, and two listeners on that track entry carry the rest: the start
 * changes the body's gravity scale, the completion hands the figure over to the ragdoll.
 */
#include "hazards/HangingZombieTrigger.h"

#include "engine/anim/AnimationState.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/TrackEntry.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "hazards/HangingZombie.h"

namespace game {

void HangingZombieTrigger::OnTriggerEnter(engine::Collider& other) {
    if (entered) return;
    // Set before the layer test, so a collider of another layer spends the trigger too.
    entered = true;
    if (other.gameObject().layer != kCarLayer) return;
    HangingZombie* zombie = hangingZombie.Get();
    if (!zombie || !zombie->skeletonFigure) return;
    engine::AnimationState& state = zombie->skeletonFigure->state();
    // The empty animation gives the attack something to blend from over its mix duration.
    state.SetEmptyAnimation(HangingZombie::kAttackTrack, 0.0f);
    engine::TrackEntry* attack =
        state.AddAnimation(HangingZombie::kAttackTrack, HangingZombie::kAttackAnimation, false, 0.0f);
    if (!attack) return;
    attack->mixDuration = HangingZombie::kAttackMix;
    // The listeners sit on the zombie's track entry and may outlast this trigger, hence the
    // checked reference.
    engine::Ref<HangingZombieTrigger> self(this);
    attack->onStart.Add([self](engine::TrackEntry& entry) {
        if (self) self->OnAttackStart(entry);
    });
    attack->onComplete.Add([self](engine::TrackEntry& entry) {
        if (self) self->OnAttackComplete(entry);
    });
}

void HangingZombieTrigger::OnAttackStart(engine::TrackEntry&) {
    HangingZombie* zombie = hangingZombie.Get();
    if (zombie && zombie->body) zombie->body->SetGravityScale(HangingZombie::kAttackGravityScale);
}

void HangingZombieTrigger::OnAttackComplete(engine::TrackEntry&) {
    HangingZombie* zombie = hangingZombie.Get();
    if (!zombie) return;
    // Tracks go first, so no animation is still playing when the ragdoll takes over.
    if (zombie->skeletonFigure) zombie->skeletonFigure->state().ClearTracks();
    zombie->ApplyRagdoll();
}

}  // namespace game
