#include "vehicle/CarController.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"
#include "run/RunLink.h"
#include "state/GameDataManager.h"
#include "state/SoundManager.h"
#include "vehicle/Gun.h"

namespace game {

namespace {

// Velocity factor per fixed step once the run is over, so the car rolls out and stands.
constexpr float kRunOverDamping = 0.965f;
// Engine pitch: at rest, and its rise from rest to top speed.
constexpr float kIdlePitch = 0.8f;
constexpr float kPitchRange = 0.3f;
// A climb: tilt strictly between these (degrees) grows power at accelerationToHill.
constexpr float kClimbMinTilt = 20.0f;
constexpr float kClimbMaxTilt = 80.0f;
// The turbo pushes along the rear-to-front wheel axis, this many metres of axis per unit of force scale.
constexpr float kTurboAxisDivisor = 2.5f;
// The ground ray reaches this far past the wheel's rim, as a factor of the wheel radius.
constexpr float kWheelRayFactor = 1.3f;
// Seconds of game time between fuel and turbo both running out and the lost run.
constexpr double kExhaustedDelay = 2.0;
// Tutorial flight hints: tilt ranges (degrees, both ends included) that call for a rotate button.
constexpr float kNoseDownMin = 200.0f;
constexpr float kNoseDownMax = 255.0f;
constexpr float kNoseUpMin = 70.0f;
constexpr float kNoseUpMax = 200.0f;
// Sound fades (seconds) and the turbo fade's end value: above full volume, so the loop reaches full
// volume early in the fade and then holds it.
constexpr float kEngineFade = 0.6f;
constexpr float kTurboFade = 0.5f;
constexpr float kTurboFadeTarget = 1.5f;
// Truck tyres of any Tire level are drawn this much larger.
constexpr float kTruckTyreScale = 1.08f;
// A wheel that comes off keeps this share of its velocity.
constexpr float kBrokenWheelSpeedFactor = 0.7f;
// Every upgrade kind at its maximum: 8 + 3 + 3 + 3 + 8 + 3 + 6 + 6.
constexpr int kFullUpgradeTotal = 40;

// The entry of an upgrade table for a level; the record reader guarantees the lengths, this only keeps
// a hand-made record from reading past its end.
float Entry(const std::vector<float>& table, int level, const char* name) {
    if (table.empty()) {
        engine::Log::Error("car record: {} is empty", name);
        return 0.0f;
    }
    const int last = static_cast<int>(table.size()) - 1;
    if (level < 0 || level > last) {
        engine::Log::Error("car record: {} has no entry for level {}", name, level);
        level = std::clamp(level, 0, last);
    }
    return table[static_cast<size_t>(level)];
}

}  // namespace

float CarController::Speed() const { return carBody ? carBody->velocity().Length() : 0.0f; }

float CarController::Tilt() const {
    // The root carries the body, and its transform follows the body after every step.
    float tilt = std::fmod(transform().Rotation(), 360.0f);
    if (tilt < 0.0f) tilt += 360.0f;
    // fmod of a tiny negative angle plus 360 may round to exactly 360.
    return tilt >= 360.0f ? 0.0f : tilt;
}

// ---- Input --------------------------------------------------------------------------------------

void CarController::GasDown() {
    if (RunLink::GameLostFlag()) return;
    if (firstStart) {
        firstStart = false;
        RunLink::StartTimer();
        for (const auto& joint : wheelJoints) {
            if (joint) joint->SetUseMotor(false);
        }
    }
    if (!isEnoughFuel) {
        RunLink::ShowNoFuelText();
        return;
    }
    direction = 1;
}

void CarController::GasUp() {
    if (RunLink::GameLostFlag() || firstStart) return;
    direction = 0;
    firstTimeSlowText = false;
}

void CarController::TurboDown() {
    if (RunLink::GameLostFlag() || firstStart) return;
    if (!isEnoughTurbo) {
        RunLink::ShowNoTurboText();
        return;
    }
    if (!isTurboEnabled && SoundManager::IsSoundEnabled()) PlayTurboSound();
    isTurboEnabled = true;
    if (thrusterEffect) thrusterEffect->Play();
    // The turbo replaces gas: gas must be pressed again once the turbo is released.
    direction = 0;
}

void CarController::TurboUp() {
    if (RunLink::GameLostFlag() || firstStart) return;
    if (thrusterEffect) thrusterEffect->Stop();
    if (isTurboEnabled && SoundManager::IsSoundEnabled()) StopTurboSound();
    isTurboEnabled = false;
}

void CarController::RotateLeftDown() {
    if (RunLink::GameLostFlag() || firstStart || (!isEnoughFuel && !isEnoughTurbo)) return;
    torqueDirection = 1;
}

void CarController::RotateRightDown() {
    if (RunLink::GameLostFlag() || firstStart || (!isEnoughFuel && !isEnoughTurbo)) return;
    torqueDirection = -1;
}

void CarController::RotateUp() {
    if (RunLink::GameLostFlag() || firstStart) return;
    torqueDirection = 0;
}

// ---- Level operations ---------------------------------------------------------------------------

void CarController::StopCar() {
    torqueDirection = 0;
    direction = 0;
    isTurboEnabled = false;
    if (thrusterEffect && thrusterEffect->isPlaying()) thrusterEffect->Stop();
    for (const auto& dust : wheelDustEffects) {
        if (dust && dust->isPlaying()) dust->Stop();
    }
    checkDistance = false;
    if (SoundManager::IsSoundEnabled()) {
        StopTurboSound();
        StopEngineSound();
    }
}

void CarController::RefilFuel() {
    RunLink::SetGameLostFlag(false);
    if (slowChecker.IsRunning()) slowChecker.Stop();
    stopUpdate = false;
    firstStart = true;
    isEnoughFuel = true;
    // A quarter tank on top of what is left, on purpose not clamped to the tank size.
    fuelAmount += 0.25f * maxFuelAmount;
    RunLink::ContinuePlay();
}

// The loops fade through one tween each; a new fade replaces the running one, so a fade-out that is
// still running can never stop a loop that was just faded in again (pause and continue in quick turn).
void CarController::PlayEngineSound() {
    if (!SoundManager::IsSoundEnabled() || !engineSound) return;
    engine::AudioSource& source = *engineSound;
    if (!source.isPlaying()) source.Play();
    engineVolumeTween.Kill();
    engineVolumeTween = engine::TweenManager::Get().To(
        [&source] { return source.volume(); }, [&source](float v) { source.SetVolume(v); }, engineVolume,
        kEngineFade, engine::Ref<engine::Object>(source));
}

void CarController::StopEngineSound() {
    if (!engineSound) return;
    engine::AudioSource& source = *engineSound;
    engineVolumeTween.Kill();
    engineVolumeTween =
        engine::TweenManager::Get()
            .To([&source] { return source.volume(); }, [&source](float v) { source.SetVolume(v); }, 0.0f,
                kEngineFade, engine::Ref<engine::Object>(source))
            .OnComplete([&source] { source.Stop(); });
}

void CarController::PlayTurboSound() {
    if (!turboSound) return;
    engine::AudioSource& source = *turboSound;
    if (!source.isPlaying()) source.Play();
    turboVolumeTween.Kill();
    // The source clamps at full volume; the fade reads its own value so that it keeps rising past 1.
    auto level = std::make_shared<float>(source.volume());
    turboVolumeTween =
        engine::TweenManager::Get().To([level] { return *level; },
                                       [level, &source](float v) {
                                           *level = v;
                                           source.SetVolume(std::min(v, 1.0f));
                                       },
                                       kTurboFadeTarget, kTurboFade, engine::Ref<engine::Object>(source));
}

void CarController::StopTurboSound() {
    if (!turboSound) return;
    engine::AudioSource& source = *turboSound;
    turboVolumeTween.Kill();
    turboVolumeTween =
        engine::TweenManager::Get()
            .To([&source] { return source.volume(); }, [&source](float v) { source.SetVolume(v); }, 0.0f,
                kTurboFade, engine::Ref<engine::Object>(source))
            .OnComplete([&source] { source.Stop(); });
}

// ---- Fuel and turbo -----------------------------------------------------------------------------

void CarController::UseFuel(float burnRate) {
    if (!isEnoughFuel) return;
    if (fuelAmount > 0.0f) {
        // May fall below zero by one step's burn; the next step empties the tank for good.
        fuelAmount -= engine::Time::deltaTime() * burnRate;
        return;
    }
    fuelAmount = 0.0f;
    direction = 0;
    isEnoughFuel = false;
    RunLink::ShowNoFuelText();
}

void CarController::UseTurbo() {
    if (!isEnoughTurbo) return;
    if (turboAmount > 0.0f) {
        turboAmount -= carData.turboBurnRate * engine::Time::deltaTime();
        return;
    }
    if (thrusterEffect && thrusterEffect->isPlaying()) {
        thrusterEffect->Stop();
        if (SoundManager::IsSoundEnabled()) StopTurboSound();
    }
    turboAmount = 0.0f;
    isEnoughTurbo = false;
    isTurboEnabled = false;
    RunLink::ShowNoTurboText();
}

// ---- Start-up and steps -------------------------------------------------------------------------

void CarController::Start() {
    wheelDustEmitters = wheelDustEffects;
    groundRayMask = kGroundRayMask;
    if (!wheelShapes.empty() && wheelShapes[0]) {
        engine::CircleCollider& shape = *wheelShapes[0];
        wheelSize =
            shape.radius() * shape.transform().LocalScale().x * transform().LocalScale().x * kWheelRayFactor;
    } else {
        engine::Log::Warning("{}: no wheel shape to size the ground ray", gameObject().name);
    }
    checkDistance = true;
    StartRoutine(GroundCheckRoutine());
    if (carBody && centerOfMass) {
        const engine::Vec3 local = centerOfMass->transform().LocalPosition();
        carBody->SetCenterOfMass({local.x, local.y});
    }
    if (!GameDataManager::ShowTutorial()) PlayEngineSound();
    carDirection = {};
}

engine::Routine CarController::GroundCheckRoutine() {
    groundChecker.Prepare(static_cast<int>(wheelBodies.size()));
    co_await engine::Wait::EndOfFrame();
    while (true) {
        groundChecker.Check(*this);
        if (!checkDistance) break;
        co_await engine::Wait::EndOfFrame();
    }
}

engine::Routine CarController::GameLostAfterExhaustion() {
    co_await engine::Wait::Seconds(kExhaustedDelay);
    RunLink::GameLost();
}

void CarController::PowerDecay(float dt) {
    if (power > 0.0f) {
        power -= 0.5f * acceleration * dt;
    } else if (power < 0.0f) {
        power = 0.0f;
    }
}

void CarController::FixedUpdate() {
    if (!carBody) return;
    engine::Body& body = *carBody;
    const float dt = engine::Time::deltaTime();
    const bool runOver = RunLink::GameLostFlag();

    float speed = body.velocity().Length();
    if (runOver && speed > 0.0f) {
        PowerDecay(dt);
        body.SetVelocity(body.velocity() * kRunOverDamping);
    }
    if (speed < maxSpeed && engineSound) {
        // Signed: rolling backwards drops the pitch below idle.
        engineSound->SetPitch(body.velocity().x / maxSpeed * kPitchRange + kIdlePitch);
    }
    if (stopUpdate || runOver || firstStart) return;

    // Air control: a steady torque with the spin reset each step gives a steady turn rate.
    if (torqueDirection != 0) {
        body.AddTorque(static_cast<float>(torqueDirection) * carData.torqueForce);
        body.SetAngularVelocity(0.0f);
    }

    if (isTurboEnabled && isEnoughTurbo) {
        const float fade = turboSpeed > 0.0f ? std::max(1.0f - speed / turboSpeed, 0.0f) : 0.0f;
        if (wheelBodies.size() >= 2 && wheelBodies.front() && wheelBodies.back()) {
            const engine::Vec2 axis = wheelBodies.back()->position() - wheelBodies.front()->position();
            body.AddForce(axis / kTurboAxisDivisor * turboAcceleration * fade);
        }
        UseTurbo();
        UseFuel(steadyFuelBurnRate);
    } else if (direction == 0) {
        if (speed > 0.0f && isGrounded) {
            PowerDecay(dt);
            body.SetVelocity(body.velocity() * carData.deccelerationCoef);
        }
        UseFuel(steadyFuelBurnRate);
    } else if (direction == 1 && isEnoughFuel) {
        if (isGrounded && speed < maxSpeed) {
            const float tilt = Tilt();
            if (tilt > kClimbMinTilt && tilt < kClimbMaxTilt) {
                power += accelerationToHill * dt;
                if (power < 0.0f) power = 0.0f;
            } else {
                power += acceleration * dt;
            }
            body.AddForce(engine::Vec2{carDirection.x, carDirection.y} * power);
        } else if (!isGrounded) {
            PowerDecay(dt);
        }
        UseFuel(fuelBurnRate);
    }

    if (!isEnoughTurbo && !isEnoughFuel) {
        stopUpdate = true;
        StartRoutine(GameLostAfterExhaustion());
        return;
    }

    TooSlowWatch();
    TutorialFlightHints();
}

void CarController::TooSlowWatch() {
    const float speed = Speed();
    if (speed < slowSpeedLimit && !isSlowCheckRunning) {
        if (!firstTimeSlowText) {
            RunLink::ShowTooSlowText();
            slowChecker.Start(*this);
        }
    } else if (firstTimeSlowText && speed > slowSpeedLimit) {
        firstTimeSlowText = false;
    } else if (speed > slowSpeedLimit) {
        RunLink::HideTooSlowText();
    }
}

void CarController::TutorialFlightHints() {
    if (!GameDataManager::ShowTutorial() || isGrounded) return;
    const float tilt = Tilt();
    if (tilt >= kNoseDownMin && tilt <= kNoseDownMax) {
        RunLink::AnimateText(RunLink::Hint::LeftTurn);
        RunLink::StopTextAnimation(RunLink::Hint::Gas);
    } else {
        RunLink::StopTextAnimation(RunLink::Hint::LeftTurn);
    }
    if (tilt >= kNoseUpMin && tilt <= kNoseUpMax) {
        RunLink::AnimateText(RunLink::Hint::RightTurn);
        RunLink::StopTextAnimation(RunLink::Hint::Gas);
    } else {
        RunLink::StopTextAnimation(RunLink::Hint::RightTurn);
    }
}

void CarController::Update() { slowChecker.FramePass(*this); }

// ---- Set-up from the stored upgrade levels --------------------------------------------------------

void CarController::SetCar() {
    using Upgrade = GameDataManager::CarUpgrade;
    const int carId = carData.carId;
    const GameDataManager* state = GameDataManager::I.Get();  // not owning
    if (!state) engine::Log::Warning("SetCar: no game state, car {} set up without upgrades", carId);
    auto level = [state, carId](Upgrade kind) { return state ? state->GetCarUpgradeLevel(carId, kind) : 0; };

    const int armor = level(Upgrade::Armor);
    for (int i = 0; i < armor && i < static_cast<int>(armors.size()); ++i) {
        if (armors[static_cast<size_t>(i)]) armors[static_cast<size_t>(i)]->SetActive(true);
    }

    const int tire = level(Upgrade::Tire);
    if (tire > 0) {
        const bool truck = carId == static_cast<int>(GameDataManager::Car::Truck);
        for (const auto& picture : wheelSRs) {
            if (!picture) continue;
            if (tire - 1 < static_cast<int>(wheelSprites.size())) {
                picture->SetSprite(wheelSprites[static_cast<size_t>(tire - 1)]);
            }
            if (truck) {
                engine::Transform& node = picture->transform();
                node.SetLocalScale(node.LocalScale() * kTruckTyreScale);
            }
        }
        // The Truck's tyre pictures share their node with the wheel shapes: the wheels grow with them.
        if (truck) {
            for (const auto& shape : wheelShapes) {
                if (shape) shape->Rebuild();
            }
        }
    }

    const int turboLevel = level(Upgrade::Turbo);
    if (turboLevel > 0 && turbo) turbo->SetActive(true);
    const int weapon = level(Upgrade::Weapon);
    if (weapon > 0 && gun) gun->gameObject().SetActive(true);

    const int engineLevel = level(Upgrade::Engine);
    const int fuel = level(Upgrade::Fuel);
    const int weight = level(Upgrade::Weight);
    const int transmission = level(Upgrade::Transmission);
    // The tutorial shows the turbo whatever was bought.
    const int turboIndex = GameDataManager::ShowTutorial() ? 1 : turboLevel;

    acceleration = Entry(carData.accelerations, engineLevel, "accelerations");
    fuelBurnRate = Entry(carData.fuelBurnRates, engineLevel, "fuelBurnRates");
    steadyFuelBurnRate = carData.steadyFuelBurnRate;
    hillAccelerationCoef = Entry(carData.hillAccelerationCoefs, tire, "hillAccelerationCoefs");
    armorCoef = Entry(carData.armorCoefs, armor, "armorCoefs");
    // Truncated toward zero, and set whether or not the gun is shown.
    if (gun) gun->bullets = static_cast<int>(Entry(carData.ammunations, weapon, "ammunations"));
    maxFuelAmount = Entry(carData.fuelAmounts, fuel, "fuelAmounts");
    fuelAmount = maxFuelAmount;
    RunLink::SetObstacleWeightsCoef(Entry(carData.weightCoefs, weight, "weightCoefs"));
    maxSpeed = Entry(carData.maxSpeeds, transmission, "maxSpeeds");
    turboAcceleration = Entry(carData.turboAccelerations, turboIndex, "turboAccelerations");
    turboSpeed = Entry(carData.turboSpeeds, turboIndex, "turboSpeeds");
    maxTurboAmount = Entry(carData.turboAmounts, turboIndex, "turboAmounts");
    turboAmount = maxTurboAmount;

    // The turbo always pushes beyond the top speed.
    if (!(turboSpeed > maxSpeed)) turboSpeed = maxSpeed + 10.0f;

    isEnoughFuel = true;
    isEnoughTurbo = turboIndex != 0;
    slowSpeedLimit = 0.2f * maxSpeed;
    accelerationToHill = acceleration + hillAccelerationCoef;

    // A fully upgraded car burns no fuel while not giving gas.
    if (state && state->GetTotalUpgrades(carId) >= kFullUpgradeTotal) steadyFuelBurnRate = 0.0f;
    stopUpdate = false;
}

void CarController::SetWheelParticlesColor(const engine::Gradient& gradient) {
    for (const auto& dust : wheelDustEffects) {
        if (dust) dust->startColorGradient = gradient;  // a random colour of it for each particle
    }
}

void CarController::BreakWheel() {
    isEnoughFuel = false;
    isEnoughTurbo = false;
    if (!wheelJoints.empty() && wheelJoints.back()) {
        engine::WheelJoint& joint = *wheelJoints.back();
        joint.SetEnableCollision(true);
        joint.SetEnabled(false);
    }
    if (!wheelBodies.empty() && wheelBodies.back()) {
        engine::Body& wheel = *wheelBodies.back();
        wheel.SetAngularVelocity(0.0f);
        wheel.SetVelocity(wheel.velocity() * kBrokenWheelSpeedFactor);
    }
    if (engineSmokeEffect) engineSmokeEffect->Play();
    if (GameDataManager::ShowTutorial()) {
        RunLink::StopTextAnimation(RunLink::Hint::RightTurn);
        RunLink::StopTextAnimation(RunLink::Hint::LeftTurn);
        RunLink::StopTextAnimation(RunLink::Hint::Gas);
        RunLink::StopTextAnimation(RunLink::Hint::Turbo);
    }
}

}  // namespace game
