#pragma once
// TurboTutorialTrigger: the spot of the tutorial where the game slows down and shows the player how to
// hold the turbo button. The first collider that enters fires it (it tests no layer; the tutorial keeps
// everything but the car away from it), and it fires once.
//
// The level interface fills the hooks: the slow motion, and the turbo button's hold hint shown with the
// tutorial dimmer (AnimateTextWithFade with no delay on the turbo button and its hold text).
#include <functional>

#include "engine/core/Behaviour.h"

namespace game {

// TurboTutorialTrigger: starts the turbo lesson once.
class TurboTutorialTrigger : public engine::Behaviour {
public:
    // Program-wide hooks, set once by the level interface code.
    static inline std::function<void()> startSlowMotion;
    static inline std::function<void()> showTurboHoldHint;

    bool triggered = false;

    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
