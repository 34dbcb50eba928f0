#pragma once
// Finish: the finish line of a section. The first time the car's body (layer 8) enters its trigger it
// fires: `isFinished` is set, the level's SectionFinished runs and, in the tutorial, the car then loses
// a wheel. Anything else entering is ignored, and it never fires twice.
//
// Both calls go through RunLink to the live level controller; without one the line only sets
// `isFinished`.
#include "engine/core/Behaviour.h"

namespace game {

// Finish: fires the end of the section once, for the car.
class Finish : public engine::Behaviour {
public:
    static constexpr int kCarLayer = 8;

    bool isFinished = false;

    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
