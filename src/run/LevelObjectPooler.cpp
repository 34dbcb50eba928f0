/*
 * Claims `I` on waking unless a live pooler already holds it.
 */
#include "run/LevelObjectPooler.h"

namespace game {

void LevelObjectPooler::Awake() {
    if (!I) I = *this;
}

}  // namespace game
