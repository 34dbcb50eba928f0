/*
 * Puts the static clock back to the same values its members are initialised with.
 */
#include "engine/core/Time.h"

namespace engine {

void Time::Reset() {
    scale = 1.0f;
    delta = 0.0f;
    unscaledDelta = 0.0f;
    fixedDelta = 1.0f / 60.0f;
    maximumDelta = 1.0f / 3.0f;
    now = 0.0;
    unscaledNow = 0.0;
    fixedNow = 0.0;
    frames = 0;
    inFixed = false;
}

}  // namespace engine
