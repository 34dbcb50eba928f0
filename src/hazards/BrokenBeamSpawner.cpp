/*
 * Spends itself on the first entry: the flag is set before the beam breaks up, so a second
 * collider cannot draw more pieces from the pool.
 */
#include "hazards/BrokenBeamSpawner.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "hazards/BrokenBeam.h"

namespace game {

void BrokenBeamSpawner::OnTriggerEnter(engine::Collider&) {
    if (triggered) return;
    triggered = true;
    BrokenBeam* beam = brokenBeam.Get();
    if (beam && !beam->brakeAll) {
        beam->CrateBeamParts();
        if (boxCollider) boxCollider->SetEnabled(false);
    }
    SetEnabled(false);
}

}  // namespace game
