#pragma once
// CarTemplate: the geometry and looks of one car, from which CarPrefab builds the car's object tree:
// body outline, mass and centre of mass, the wheels (rear first) on their sprung joints, the motors that
// hold the car until the first gas press, the places of the equipment and effects, and the art names.
// Lengths are metres in the car's own frame (origin at the body sprite's pivot, x ahead, y up).
#include <array>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "vehicle/WheelDrive.h"

namespace game {

// CarTemplate: what a car template in the level scene is made of.
struct CarTemplate {
    struct Wheel {
        engine::Vec2 position;  // centre, metres in the car's frame
        float radius = 0.5f;    // metres, before `wheelScale`
        float mass = 10.0f;     // kg
    };

    std::string name;                     // object name of the car's root
    std::string bodyArt;                  // sprite of the body
    std::vector<engine::Vec2> bodyShape;  // collision outline, metres (either winding)
    float bodyMass = 100.0f;              // kg
    engine::Vec2 centerOfMass;            // metres
    float bodyFriction = 0.3f;
    std::vector<Wheel> wheels;            // rear first, front last; two or three
    float wheelScale = 1.0f;              // scale of each wheel's node (picture and shape)
    std::array<std::string, 4> wheelArt;  // tyre pictures for Tire levels 0, 1, 2, 3
    float wheelFriction = 0.9f;
    float suspensionFrequency = 4.0f;  // Hz
    float suspensionDamping = 0.7f;    // 0 none, 1 critical
    float holdMotorTorque = 10000.0f;  // N·m of each wheel's hold motor until the first gas press
    WheelDrive wheelDrive = WheelDrive::AllWheelDrive;
    std::array<std::string, 3> armorArt;  // plates for Armor levels 1, 2, 3, placed at the body's pivot
    engine::Vec2 turboPosition;           // foot of the booster's bracket
    bool boosterAlwaysShown = false;      // the tutorial car shows its booster without a Turbo level
    engine::Vec2 gunPosition;             // foot of the roof gun's mount
    engine::Vec2 exhaustPosition;         // where the engine smoke comes out
    float engineVolume = 0.55f;           // volume the engine loop fades in to
};

}  // namespace game
