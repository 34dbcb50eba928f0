/*
 * Sorts what enters the trigger by layer: loose objects are switched off whole, while a geyser
 * stays active and loses only its sound and particles. Both branches raise the two counters
 * together, so these differ only if other code changes them.
 */
#include "level/ObjectCollector.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "hazards/Geyser.h"

namespace game {

void ObjectCollector::OnTriggerEnter(engine::Collider& other) {
    engine::SceneObject& object = other.gameObject();
    switch (object.layer) {
        case kObstacleLayer:
        case kZombieLayer:
        case kCollectedLayer:
            ++entered;
            ++collected;
            object.SetActive(false);
            break;
        case kGeyserLayer:
            ++entered;
            ++collected;
            SilenceGeyser(object);
            break;
        default:
            engine::Log::Info("AAA");
            break;
    }
}

void ObjectCollector::SilenceGeyser(engine::SceneObject& part) {
    // A geyser fades its own hiss out and switches itself off.
    if (Geyser* geyser = part.GetComponentInParent<Geyser>()) {
        geyser->StopGeyserSound();
        return;
    }
    // The climb ends below the first ancestor on another layer: stopping at the part itself would
    // miss its sibling emitters, and going higher would silence objects beside the geyser.
    engine::Transform* root = &part.transform();
    while (root->Parent() && root->Parent()->Owner().layer == kGeyserLayer) root = root->Parent();
    for (engine::ParticleSystem* p : root->Owner().GetComponentsInChildren<engine::ParticleSystem>(true))
        p->Stop();
    for (engine::AudioSource* a : root->Owner().GetComponentsInChildren<engine::AudioSource>(true)) a->Stop();
}

}  // namespace game
