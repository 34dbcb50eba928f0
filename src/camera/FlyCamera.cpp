/*
 * Drives a camera from the keyboard, tying its height to the ground profile. Start takes the
 * camera over from its follow scripts and places it; LateUpdate then turns held keys into a step
 * along x and a change of heightOffset. Both go through MoveTo, which derives the height afresh
 * from x, so nothing accumulates in y except heightOffset.
 */
#include "camera/FlyCamera.h"

#include <SDL.h>

#include <algorithm>

#include "camera/CameraFollow.h"
#include "camera/Parallax.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera2D.h"

namespace game {

float FlyCamera::CameraHeightAt(float x) const {
    // The ground is read where the car would stand, not under the camera: with the default
    // offsets, x = 20 samples the ground at 15 and adds 0.8 + 1.5.
    return ground.HeightAt(x - cameraOffset.x) + carHeight + cameraOffset.y + heightOffset;
}

void FlyCamera::MoveTo(float x) {
    engine::Camera2D* cam = camera.Get();
    if (!cam) return;
    // An empty profile has no range to clamp to, so x then passes unchanged.
    if (!ground.Empty()) x = std::clamp(x, ground.MinX(), ground.MaxX());
    const engine::Vec3 p = cam->transform().Position();
    cam->transform().SetPosition({x, CameraHeightAt(x), p.z});
}

void FlyCamera::Start() {
    engine::Camera2D* cam = camera.Get();
    if (!cam) return;
    for (CameraFollow* follow : cam->gameObject().GetComponents<CameraFollow>()) follow->SetEnabled(false);
    // The camera must be in place before Init below, which lays the panels out around its
    // position.
    MoveTo(startX);
    if (Parallax* background = parallax.Get(); background && !background->IsRunning()) {
        background->Init();
        background->SetParallaxBacgroundSprites(backgroundSprites);
    }
}

void FlyCamera::LateUpdate() {
    engine::Camera2D* cam = camera.Get();
    if (!cam) return;
    const engine::Input& input = engine::Input::Get();
    // Unscaled time keeps the camera moving when the game's time scale is zero.
    const float dt = engine::Time::unscaledDeltaTime();
    const bool fast = input.GetKey(SDLK_LSHIFT) || input.GetKey(SDLK_RSHIFT);
    const float factor = fast ? kFastFactor : 1.0f;
    float dx = 0.0f;
    if (input.GetKey(SDLK_RIGHT)) dx += kSpeed * factor * dt;
    if (input.GetKey(SDLK_LEFT)) dx -= kSpeed * factor * dt;
    if (input.GetKey(SDLK_UP)) heightOffset += kClimbSpeed * factor * dt;
    if (input.GetKey(SDLK_DOWN)) heightOffset -= kClimbSpeed * factor * dt;
    // Called even with no key held, so a change of heightOffset alone still takes effect.
    MoveTo(cam->transform().Position().x + dx);
}

}  // namespace game
