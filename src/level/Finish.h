#pragma once
// Finish: the finish line of a section. The first time the car's body (layer 8) enters its trigger it
// fires: `isFinished` is set, the level's SectionFinished runs and, in the tutorial, the car then loses
// a wheel. Anything else entering is ignored, and it never fires twice.
//
// The level play code fills the two hooks (the level controller's SectionFinished and the car's
// BreakWheel); the line works without them and only sets `isFinished`.
#include <functional>

#include "engine/core/Behaviour.h"

namespace game {

// Finish: fires the end of the section once, for the car.
class Finish : public engine::Behaviour {
public:
    static constexpr int kCarLayer = 8;

    // Program-wide hooks, set once by the level play code.
    static inline std::function<void()> sectionFinished;
    static inline std::function<void()> breakWheel;

    bool isFinished = false;

    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
