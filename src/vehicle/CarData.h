#pragma once
// CarData: the tuning record of one car (read-only at run time). Arrays are indexed by upgrade level,
// from 0 (not bought) up to the kind's highest level: Turbo and Fuel 0–8, Tire, Armor, Weapon and Weight
// 0–3, Engine and Transmission 0–6.
#include <vector>

namespace game {

// CarData: per-car tuning numbers that SetCar turns into the driving model's values.
struct CarData {
    int carId = 0;                             // index in GameDataManager::Car order
    std::vector<float> turboAccelerations;     // by Turbo level: scale of the turbo force
    std::vector<float> turboSpeeds;            // by Turbo level: units/s at which the turbo force is gone
    std::vector<float> turboAmounts;           // by Turbo level: turbo tank
    float turboBurnRate = 1.0f;                // turbo per second while the turbo runs
    std::vector<float> hillAccelerationCoefs;  // by Tire level: extra power growth per second on climbs
    std::vector<float> armorCoefs;             // by Armor level: factor on explosion forces
    std::vector<float> ammunations;            // by Weapon level: bullets (truncated)
    std::vector<float> fuelAmounts;            // by Fuel level: tank
    std::vector<float> weightCoefs;            // by Weight level: mass factor of zombies and obstacles
    std::vector<float> fuelBurnRates;          // by Engine level: fuel per second with gas held
    std::vector<float> accelerations;          // by Engine level: power growth per second
    float steadyFuelBurnRate = 0.0f;           // fuel per second without gas
    std::vector<float> maxSpeeds;              // by Transmission level: units/s from which gas adds nothing
    float torqueForce = 0.0f;                  // N·m of air control
    float deccelerationCoef = 1.0f;            // velocity factor per fixed step while coasting on the ground

    // Top speed at full Transmission (units/s); 0 for an empty table.
    float GetMaxSpeed() const { return maxSpeeds.empty() ? 0.0f : maxSpeeds.back(); }
};

}  // namespace game
