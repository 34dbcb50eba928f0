#pragma once
// Circular: spins its object about the view axis at a constant rate, one turn of the physics clock at a
// time (a saw blade, a propeller).
#include "engine/core/Behaviour.h"

namespace game {

// Circular: constant rotation, degrees per second counter-clockwise.
class Circular : public engine::Behaviour {
public:
    float circularSpeed = 500.0f;  // degrees per second

    void FixedUpdate() override;
};

}  // namespace game
