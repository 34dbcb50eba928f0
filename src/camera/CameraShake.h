#pragma once
// CameraShake: rocks the level camera about its view axis for a moment (explosions ask through
// `Instance`). The swing follows smooth noise and fades out along the `damper` curve; it touches only
// the camera's local rotation, so it combines with the follow, which moves the camera's position. Every
// shake ends by putting back the rotation the camera had at start-up, also one cut short by another.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Curve.h"

namespace engine {
class Camera2D;
}

namespace game {

// CameraShake: noise-driven rotation shake of the level camera.
class CameraShake : public engine::Behaviour {
public:
    // The first one created.
    static inline engine::Ref<CameraShake> Instance;

    // The curve a new component starts with: full swing, about a third at 90 % of the shake, none at
    // the end.
    static engine::Curve DefaultDamper();

    float duration = 2.0f;                   // seconds of scaled game time
    float speed = 20.0f;                     // noise samples run at speed × 0.5 per second
    float magnitude = 2.0f;                  // peak-to-peak swing, degrees
    engine::Curve damper = DefaultDamper();  // over 0–1 of the shake; empty: no fading
    engine::Ref<engine::Camera2D> mainCamera;
    float originalRot = 0.0f;  // the camera's local rotation at start-up, degrees

    void Awake() override;
    void Start() override;
    // Cuts any running shake short and starts a new one at full strength.
    void ShakeCamera();

private:
    engine::Routine RotationShake(float original, float length, float noiseSpeed, float swing,
                                  engine::Curve fade);
};

}  // namespace game
