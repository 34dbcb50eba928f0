#include "camera/CameraShake.h"

#include "camera/PerlinNoise.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera2D.h"

namespace game {

engine::Curve CameraShake::DefaultDamper() {
    return engine::Curve(
        {{0.0f, 1.0f, 0.0f, 0.0f}, {0.9f, 0.33f, -2.0f, -2.0f}, {1.0f, 0.0f, -5.65f, -5.65f}});
}

void CameraShake::Awake() {
    if (!Instance) Instance = *this;
}

void CameraShake::Start() {
    if (engine::Camera2D* camera = mainCamera.Get()) originalRot = camera->transform().LocalRotation();
}

void CameraShake::ShakeCamera() {
    // Otherwise two shakes would overwrite each other's rotation every frame.
    StopAllRoutines();
    StartRoutine(RotationShake(originalRot, duration, speed, magnitude, damper));
}

engine::Routine CameraShake::RotationShake(float original, float length, float noiseSpeed, float swing,
                                           engine::Curve fade) {
    // The view axis is the only one a 2D camera turns about: the rotation is the z Euler angle.
    const float e = original;
    float elapsed = 0.0f;
    while (true) {
        engine::Camera2D* camera = mainCamera.Get();
        if (!camera) co_return;
        if (elapsed >= length) {
            camera->transform().SetLocalRotation(original);
            co_return;
        }
        elapsed += engine::Time::deltaTime();
        const float m = (fade.Empty() ? 1.0f : fade.Evaluate(elapsed / length)) * swing;
        // The noise is read along the shake's own time, not the program's: a replay starts its level at
        // another program time than the run it replays, and the camera's turn decides what it sees.
        const float n = PerlinNoise::Sample(0.5f, elapsed * noiseSpeed * 0.5f);
        camera->transform().SetLocalRotation(e + m * n - m * 0.5f);
        co_await engine::Wait::NextFrame();
    }
}

}  // namespace game
