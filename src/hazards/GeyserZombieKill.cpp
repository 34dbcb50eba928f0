/*
 * Throws a zombie straight up when it enters the trigger, filtering by layer first and component
 * second.
 */
#include "hazards/GeyserZombieKill.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "hazards/Zombie.h"
#include "run/RunLink.h"
#include "run/RunState.h"

namespace game {

void GeyserZombieKill::OnTriggerEnter(engine::Collider& other) {
    if (other.gameObject().layer != kZombieLayer) return;
    Zombie* zombie = other.gameObject().GetComponent<Zombie>();
    // Tested before the counter, so a zombie already in ragdoll does not add a throw.
    if (!zombie || zombie->ragdollApplied) return;
    if (RunState* run = RunLink::State()) ++run->hazards.geyserThrows;
    zombie->KillZombie(engine::Vec2{0.0f, 1.0f} * force);
}

}  // namespace game
