/*
 * Finds the ground under the car's wheels and derives the car's ground state from it. Prepare
 * sizes the hit table and must come first; each Check then refills it with one ray per wheel,
 * updates the dust, and lets ResolveGroundState set isGrounded and carDirection from the hits.
 */
#include "vehicle/WheelGroundDistanceChecker.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "state/GameDataManager.h"
#include "vehicle/CarController.h"

namespace game {

namespace {

// Ground that throws no dust: obstacles and their pieces (11) and dust-free ground (20).
bool ThrowsDust(int layer) { return layer != 11 && layer != 20; }

}  // namespace

void WheelGroundDistanceChecker::Prepare(int wheelCount) {
    // A negative count gives an empty table, with which a pass finds the car off the ground.
    hits.assign(static_cast<size_t>(wheelCount > 0 ? wheelCount : 0), std::nullopt);
    prepared = true;
}

bool WheelGroundDistanceChecker::HasMiddleWheel(int carID) {
    return carID == static_cast<int>(GameDataManager::Car::Mercedes) ||
           carID == static_cast<int>(GameDataManager::Car::Truck);
}

void WheelGroundDistanceChecker::Check(CarController& car) {
    // Without a body in a physics world the pass ends here, leaving the hits and the car's ground
    // state as they were.
    if (!car.carBody || !car.carBody->World()) return;
    engine::PhysicsWorld& world = *car.carBody->World();
    // The car body's own downward direction: the rays turn with the car.
    const engine::Vec2 down = -car.carBody->transform().Up();
    const size_t count = std::min(hits.size(), car.wheelBodies.size());
    for (size_t i = 0; i < count; ++i) {
        engine::ParticleSystem* dust =
            i < car.wheelDustEmitters.size() ? car.wheelDustEmitters[i].Get() : nullptr;  // not owning
        engine::Body* wheel = car.wheelBodies[i].Get();                                   // not owning
        if (!wheel) {
            hits[i].reset();
            if (dust) dust->emissionRate = 0.0f;
            continue;
        }
        // The ray starts at the wheel's centre, so wheelSize has to exceed the wheel's radius to
        // reach the ground below it.
        hits[i] = world.Raycast(wheel->position(), down, car.wheelSize, car.groundRayMask);
        if (!dust) continue;
        if (hits[i]) {
            const engine::Vec3 at = dust->transform().Position();
            dust->transform().SetPosition({hits[i]->point.x, hits[i]->point.y, at.z});
            const float spin = wheel->angularVelocity();
            const engine::Collider* ground = hits[i]->collider.Get();  // not owning
            const bool dusty = ground && ThrowsDust(ground->layer());
            // Spin counts in both directions: -500 degrees/s gives 10 particles a second, while
            // exactly 80 gives none because the comparison is strict.
            dust->emissionRate = std::fabs(spin) > kDustMinAngularSpeed && dusty
                                     ? std::fabs(spin * kDustPerDegreePerSecond)
                                     : 0.0f;
        } else {
            dust->emissionRate = 0.0f;
        }
    }
    // Entries without a wheel body are cleared, so a hit from an earlier pass cannot keep the car
    // grounded.
    for (size_t i = count; i < hits.size(); ++i) hits[i].reset();
    ResolveGroundState(car);
}

void WheelGroundDistanceChecker::ResolveGroundState(CarController& car) const {
    const int n = static_cast<int>(hits.size());
    auto grounded = [&car](engine::Vec2 from, engine::Vec2 to) {
        car.isGrounded = true;
        car.carDirection = {to.x - from.x, to.y - from.y, 0.0f};
    };
    // Rear and front together are preferred, as they give the longest line. The direction runs
    // from rear to front and is not normalised: hits at (0, 0) and (2.4, 0.3) give (2.4, 0.3).
    if (n >= 2 && Hit(0) && Hit(n - 1)) {
        grounded(HitPoint(0), HitPoint(n - 1));
        return;
    }
    const GameDataManager* state = GameDataManager::I.Get();  // not owning
    // With one outer wheel in the air, the middle wheel can stand in for it, as over a crest. A
    // single wheel on the ground is not enough for any car.
    if (n >= 3 && state && HasMiddleWheel(state->CarID())) {
        const int middle = n - 2;
        if (Hit(middle) && Hit(0)) {
            grounded(HitPoint(0), HitPoint(middle));
            return;
        }
        if (Hit(middle) && Hit(n - 1)) {
            grounded(HitPoint(middle), HitPoint(n - 1));
            return;
        }
    }
    car.isGrounded = false;
    car.carDirection = {};
}

}  // namespace game
