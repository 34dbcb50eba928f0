/*
 * Latches on the first entry, then runs whichever of its two hooks are filled.
 */
#include "tutorial/TurboTutorialTrigger.h"

namespace game {

void TurboTutorialTrigger::OnTriggerEnter(engine::Collider&) {
    if (triggered) return;
    triggered = true;
    if (startSlowMotion) startSlowMotion();
    if (showTurboHoldHint) showTurboHoldHint();
}

}  // namespace game
