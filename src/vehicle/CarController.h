#pragma once
// CarController: the drivable car of a level. It turns the four on-screen controls (gas, turbo, rotate
// left, rotate right) into forces and torques on the car body, burns fuel and turbo, finds out once a
// frame whether the wheels touch the ground and along which line, watches for a car that has become too
// slow, and plays the engine and turbo loops. The wheels roll freely: all propulsion is a force on the
// body along the line through the wheels' ground contacts; the wheel joints' motors only hold the car
// until the first gas press.
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/physics/Body.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/WheelJoint.h"
#include "engine/render/Gradient.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "vehicle/CarData.h"
#include "vehicle/SlowChecker.h"
#include "vehicle/WheelDrive.h"
#include "vehicle/WheelGroundDistanceChecker.h"

namespace game {

class Gun;

// CarController: driving model, fuel and turbo, ground detection and set-up of the level's car.
class CarController : public engine::Behaviour {
public:
    // Layers the ground rays hit: 9 ground, 11 obstacles, 20 ground without dust, 22 terrain.
    static constexpr uint32_t kGroundRayMask = (1u << 9) | (1u << 11) | (1u << 20) | (1u << 22);
    static constexpr int kCarLayer = 8;

    // Set by the car template (the values come with the game's content).
    CarData carData;
    std::vector<engine::Ref<engine::CircleCollider>> wheelShapes;  // element 0 sizes the ground ray
    std::vector<engine::Ref<engine::WheelJoint>> wheelJoints;      // motors hold the car until first gas
    std::vector<engine::Ref<engine::Body>> wheelBodies;            // rear wheel first, front wheel last
    WheelDrive wheelDrive = WheelDrive::AllWheelDrive;
    engine::Ref<engine::SceneObject> centerOfMass;  // its local position becomes the body's centre of mass
    engine::Ref<engine::ParticleSystem> thrusterEffect;
    engine::Ref<engine::Body> carBody;
    std::vector<engine::Ref<engine::SpriteRenderer>> wheelSRs;
    std::vector<std::string> wheelSprites;  // sprite names of the tyres for Tire levels 1, 2, 3
    engine::Ref<engine::SceneObject> turbo;
    std::vector<engine::Ref<engine::SceneObject>> armors;  // plates for Armor levels 1, 2, 3
    engine::Ref<Gun> gun;
    std::vector<engine::Ref<engine::ParticleSystem>> wheelDustEffects;  // one per wheel
    engine::Ref<engine::ParticleSystem> engineSmokeEffect;
    engine::Ref<engine::AudioSource> engineSound;
    float engineVolume = 0.55f;
    engine::Ref<engine::AudioSource> turboSound;

    // Read by the HUD, the explosions and the camera; written only by the car.
    float ArmorCoef() const { return armorCoef; }
    float MaxFuelAmount() const { return maxFuelAmount; }
    float MaxTurboAmount() const { return maxTurboAmount; }
    float TurboAmount() const { return turboAmount; }
    float FuelAmount() const { return fuelAmount; }
    float MaxSpeed() const { return maxSpeed; }

    // Driving state (public so the level, the HUD and tests can read it).
    float turboSpeed = 0.0f;            // units/s at which the turbo force has faded to zero
    float turboAcceleration = 0.0f;     // scale of the turbo force
    float acceleration = 0.0f;          // power growth per second on the level or downhill
    float hillAccelerationCoef = 0.0f;  // added to acceleration on climbs
    float fuelBurnRate = 0.0f;          // fuel per second with gas held
    float steadyFuelBurnRate = 0.0f;    // fuel per second without gas (idle or turbo)
    bool isEnoughTurbo = false;
    bool isTurboEnabled = false;
    bool isEnoughFuel = false;
    int direction = 0;          // 1 while gas is held
    engine::Vec3 carDirection;  // rear ground contact to front one; zero while not grounded
    int torqueDirection = 0;    // +1 rotate left (counter-clockwise), −1 rotate right
    float wheelSize = 0.0f;     // length of the ground ray, metres
    uint32_t groundRayMask = kGroundRayMask;
    bool checkDistance = false;  // the ground checker keeps running
    bool isGrounded = false;
    bool firstStart = true;           // waiting for the first gas press
    float power = 0.0f;               // drive strength; force = carDirection × power
    float accelerationToHill = 0.0f;  // acceleration + hillAccelerationCoef
    float slowSpeedLimit = 0.0f;      // 0.2 × MaxSpeed
    std::vector<engine::Ref<engine::ParticleSystem>> wheelDustEmitters;  // handles of the dust rates
    bool stopUpdate = false;        // propulsion frozen after fuel and turbo ran out
    bool firstTimeSlowText = true;  // while true the too-slow warning is not raised
    bool isSlowCheckRunning = false;

    // Input, from the HUD's buttons.
    void GasDown();
    void GasUp();
    void TurboDown();
    void TurboUp();
    void RotateLeftDown();
    void RotateRightDown();
    void RotateUp();

    // From the level.
    void StopCar();
    void RefilFuel();
    void PlayEngineSound();
    void StopEngineSound();
    void PlayTurboSound();
    void StopTurboSound();

    // Configuration and equipment (before Start).
    void SetCar();
    void SetWheelParticlesColor(const engine::Gradient& gradient);
    void BreakWheel();

    // Fuel and turbo burn of one fixed step (Δt is the fixed step).
    void UseFuel(float burnRate);
    void UseTurbo();

    // Speed of the body (units/s) and its tilt in degrees in [0, 360), counter-clockwise, 0 when level.
    float Speed() const;
    float Tilt() const;
    const WheelGroundDistanceChecker& GroundChecker() const { return groundChecker; }
    WheelGroundDistanceChecker& GroundChecker() { return groundChecker; }
    const SlowChecker& TooSlowChecker() const { return slowChecker; }

    void Start() override;
    void FixedUpdate() override;
    void Update() override;

private:
    void PowerDecay(float dt);
    void TooSlowWatch();
    void TutorialFlightHints();
    engine::Routine GroundCheckRoutine();
    engine::Routine GameLostAfterExhaustion();

    float armorCoef = 1.0f;
    float maxFuelAmount = 0.0f;
    float maxTurboAmount = 0.0f;
    float turboAmount = 0.0f;
    float fuelAmount = 0.0f;
    float maxSpeed = 0.0f;

    WheelGroundDistanceChecker groundChecker;
    SlowChecker slowChecker;
    engine::Tween engineVolumeTween;
    engine::Tween turboVolumeTween;
};

}  // namespace game
