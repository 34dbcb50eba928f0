#pragma once
// WheelDrive: the drive layout a car template declares. Kept for the content; the driving model pushes
// the body along the ground line and never reads it.
namespace game {

enum class WheelDrive { AllWheelDrive = 0, FrontWheelDrive = 1, RearWheelDrive = 2 };

}  // namespace game
