/*
 * Finds the particle systems from the main one's object downwards on each call and starts or stops
 * them one by one, so no list of them is kept.
 */
#include "hazards/ParticleGroup.h"

#include "engine/core/SceneObject.h"
#include "engine/render/ParticleSystem.h"

namespace game {

void ParticleGroup::Play(engine::ParticleSystem* main) {
    if (!main) return;
    for (engine::ParticleSystem* p : main->gameObject().GetComponentsInChildren<engine::ParticleSystem>())
        p->Play();
}

void ParticleGroup::Stop(engine::ParticleSystem* main) {
    if (!main) return;
    for (engine::ParticleSystem* p : main->gameObject().GetComponentsInChildren<engine::ParticleSystem>(true))
        p->Stop();
}

}  // namespace game
