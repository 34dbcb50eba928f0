#pragma once
// GlareSweep: the light stripe swept over a rewarded-video offer's button (the menu's coin offer and the
// result screen's double coins): from its rest position p to −p in 1.2 s, a 2 s rest, over and over, each
// pass starting again from p. It runs on real time and carries the glare as its id, so one kill ends it.
#include "engine/core/Math.h"

namespace engine {
class RectTransform;
}

namespace game {

// GlareSweep: start, stop and test of a glare's endless sweep.
class GlareSweep {
public:
    static constexpr float kSweepSeconds = 1.2f;
    static constexpr float kPauseSeconds = 2.0f;

    static bool Moving(const engine::RectTransform& glare);
    // Shows the glare and sweeps it from where it stands; returns that rest position.
    static engine::Vec2 Start(engine::RectTransform& glare);
    // Ends the sweep and hides the glare, back at its rest position when one was recorded.
    static void Stop(engine::RectTransform& glare, const engine::Vec2* restPosition);
};

}  // namespace game
