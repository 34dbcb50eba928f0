#pragma once
// CarLayouts: where the parts of each car's art go, in metres from the body sprite's pivot (car facing
// right, y up). Written by gen/cars.py together with the car sprites and the table in STYLE.md;
// armour plates are drawn at the body's pivot (their own pivots line up with it).
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace artview {

struct CarLayout {
    std::string prefix;                // sprite names start with it: "cars/car0" → "cars/car0_body"
    std::string label;                 // the car's name in the game
    std::vector<engine::Vec2> wheels;  // wheel centres, rear to front
    float wheelRadius = 0.0f;          // metres
    engine::Vec2 gun;                  // the roof gun sprite's pivot (its mount)
    engine::Vec2 turbo;                // the turbo booster sprite's pivot (its mount)
};

const std::vector<CarLayout>& CarLayouts();
// The muzzle flash's pivot, in metres from the roof gun's pivot.
engine::Vec2 GunMuzzle();

}  // namespace artview
