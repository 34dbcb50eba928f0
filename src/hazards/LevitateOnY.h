#pragma once
// LevitateOnY: bobs an object up and down (a balloon with what it carries). Each start tags its tween with
// a fresh random number and bobs from where the object is now, so a bob stopped half-way and started
// again swings around a shifted band; stopping kills every tween with that tag and leaves the object
// where it is.
#include "engine/core/Behaviour.h"

namespace game {

// LevitateOnY: a yo-yo tween of the object's height.
class LevitateOnY : public engine::Behaviour {
public:
    // Tags are drawn from this range (the upper bound excluded).
    static constexpr int kMinTweenId = 10000;
    static constexpr int kMaxTweenId = 50000;

    float movingDistanceY = 0.4f;  // metres from the starting height to the other end; may be negative
    float movingSpeed = 1.5f;      // seconds of one leg of the bob
    int tweenId = 0;               // tag of the running bob

    void StartMoving();
    void StopMoving();
};

}  // namespace game
