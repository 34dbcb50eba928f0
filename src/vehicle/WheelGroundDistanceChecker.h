#pragma once
// WheelGroundDistanceChecker: the car's ground detection, one pass per rendered frame (at the end of the
// frame). Each pass casts one ray per wheel along the car body's own downward direction, moves and doses
// each wheel's dust, and decides whether the car stands on the ground and along which line. The hit
// table is made once, so a pass allocates nothing.
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/RaycastHit.h"

namespace game {

class CarController;

// WheelGroundDistanceChecker: per-frame ground rays of the car's wheels and the ground state they give.
class WheelGroundDistanceChecker {
public:
    // A wheel spinning faster than this throws dust (degrees/s).
    static constexpr float kDustMinAngularSpeed = 80.0f;
    // Dust particles per second per degree/s of wheel spin.
    static constexpr float kDustPerDegreePerSecond = 1.0f / 50.0f;

    // Makes the hit table, one entry per wheel body (first pass of the routine).
    void Prepare(int wheelCount);
    bool IsPrepared() const { return prepared; }
    // One pass: rays, dust, then isGrounded and carDirection of the car.
    void Check(CarController& car);

    int WheelCount() const { return static_cast<int>(hits.size()); }
    bool Hit(int wheel) const { return hits[static_cast<size_t>(wheel)].has_value(); }
    engine::Vec2 HitPoint(int wheel) const { return hits[static_cast<size_t>(wheel)]->point; }

    // Mercedes and Truck stand on three wheels, the second-to-last being the middle one.
    static bool HasMiddleWheel(int carID);

private:
    void ResolveGroundState(CarController& car) const;

    std::vector<std::optional<engine::RaycastHit>> hits;
    bool prepared = false;
};

}  // namespace game
