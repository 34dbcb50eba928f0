#pragma once
// HangingZombieTrigger: the area before a hanging zombie. The first collider to enter uses it up; when
// that is the car, the zombie starts its attack on its second track, falls harder from the attack's
// first moment and drops as a ragdoll when the attack completes.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Collider;
class TrackEntry;
}  // namespace engine

namespace game {

class HangingZombie;

// HangingZombieTrigger: sends its hanging zombie into the attack.
class HangingZombieTrigger : public engine::Behaviour {
public:
    static constexpr int kCarLayer = 8;

    engine::Ref<HangingZombie> hangingZombie;
    bool entered = false;  // the trigger has been used

    void OnTriggerEnter(engine::Collider& other) override;
    void OnAttackStart(engine::TrackEntry& entry);
    void OnAttackComplete(engine::TrackEntry& entry);
};

}  // namespace game
