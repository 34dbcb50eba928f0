/*
 * Moves the level camera after the car and holds it back at the left wall. Init places camera and
 * wall and records the starting measures; from then on LateUpdate picks one of two targets each
 * frame, the full one or height only, and MoveTowards carries it out. The zoom runs apart from
 * this, as a tween on the camera's size.
 */
#include "camera/CameraFollow.h"

#include <cmath>

#include "camera/SmoothDamp.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera2D.h"
#include "engine/tween/TweenManager.h"
#include "run/RunLink.h"

namespace game {

engine::Rect CameraFollow::OrthographicBounds(const engine::Camera2D& camera) {
    const engine::Vec2 screen = engine::Camera2D::ScreenSize();
    const float s = camera.orthographicSize;
    const engine::Vec2 size{screen.x / screen.y * 2.0f * s, 2.0f * s};
    return engine::Rect::FromCenter(camera.transform().Position().XY(), size);
}

void CameraFollow::Init() {
    engine::Camera2D* camera = gameCamera.Get();
    if (!camera) return;
    // Sprites are drawn in sorting layer and order, so there is no transparency sort mode to set here.
    // The car of the live run; without one Init follows whatever carController already holds.
    if (engine::Ref<engine::SceneObject> car = RunLink::Car()) carController = car;
    engine::SceneObject* car = carController.Get();
    if (!car) return;
    cameraZoomOutSize = kZoomOutSize;
    const engine::Vec2 screen = engine::Camera2D::ScreenSize();
    const float aspect = screen.x / screen.y;
    if (aspect > kNarrowAspectMin && aspect < kNarrowAspectMax) camera->orthographicSize *= kNarrowWidening;
    // Taken after the widening, so that ZoomIn returns to the widened size: at 1024 x 768 a size
    // of 5 becomes 5.65.
    cameraZoomInSize = camera->orthographicSize;
    const engine::Vec3 carPosition = car->transform().Position();
    camera->transform().SetPosition(carPosition + cameraOffset);
    newPosition = carPosition;
    cameraBounds = OrthographicBounds(*camera);
    if (engine::SceneObject* wall = leftWall.Get()) {
        wall->transform().SetPosition(camera->transform().Position() + leftWallOffset);
        wallCameraMinDist = std::fabs(camera->transform().Position().x - wall->transform().Position().x);
    }
    // Set last, so a first Init that finds no camera or car leaves LateUpdate idle.
    following = true;
}

void CameraFollow::LateUpdate() {
    if (!following) return;
    engine::Camera2D* camera = gameCamera.Get();
    engine::SceneObject* car = carController.Get();
    if (!camera || !car) return;
    engine::Transform& cam = camera->transform();
    engine::SceneObject* wall = leftWall.Get();
    const engine::Vec3 c = car->transform().Position();
    const float left = cam.Position().x - 0.5f * cameraBounds.width;
    // Without a wall nothing bounds the view behind.
    const float wallX = wall ? wall->transform().Position().x : -INFINITY;
    const bool wallOutOfView = left >= wallX;
    const engine::Vec3 fullTarget = c + cameraOffset;
    const engine::Vec3 heightTarget{cam.Position().x, c.y + cameraOffset.y, cam.Position().z};

    // These are the car's positions from the last two frames, so a change of direction takes
    // effect one frame late.
    if (newPosition.x >= oldPosition.x) {
        // With the wall in view, the camera waits until the car is back at its usual place: for a
        // camera at x 20 and an offset of 5, from x 15 on.
        if (wallOutOfView || c.x >= cam.Position().x - cameraOffset.x) {
            MoveTowards(fullTarget);
            // Needs the camera's new position, hence after the move. If the camera goes from 20 to
            // 20.5 with the wall at 6, the distance of 14.5 exceeds 14 and the wall moves to 6.5;
            // going back shortens the distance, so the wall stays.
            if (wall && std::fabs(cam.Position().x - wallX) > wallCameraMinDist) {
                wall->transform().SetPosition(cam.Position() + leftWallOffset);
            }
        } else {
            MoveTowards(heightTarget);
        }
    } else if (wallOutOfView) {
        MoveTowards(fullTarget);
    } else {
        MoveTowards(heightTarget);
    }
    oldPosition = newPosition;
    newPosition = c;
}

// The caller must have checked gameCamera, which is used here without a test.
void CameraFollow::MoveTowards(engine::Vec3 target) {
    engine::Transform& cam = gameCamera->transform();
    desiredPosition = target;
    const engine::Vec3 s =
        SmoothDamp::Step(cam.Position(), target, velocity, smoothSpeed, engine::Time::deltaTime());
    smoothedPosition = {s.x, target.y, s.z};
    cam.SetPosition(smoothedPosition);
}

void CameraFollow::ZoomOut() {
    isZoomedOut = true;
    Zoom(cameraZoomOutSize);
}

void CameraFollow::ZoomIn() {
    isZoomedOut = false;
    Zoom(cameraZoomInSize);
}

void CameraFollow::Zoom(float toSize) {
    engine::Camera2D* camera = gameCamera.Get();
    if (!camera) return;
    auto& tweens = engine::TweenManager::Get();
    // Ends a zoom still under way, or two tweens would write the size at once.
    tweens.Kill(kZoomTweenId);
    tweens
        .To([camera] { return camera->orthographicSize; },
            [camera](float v) { camera->orthographicSize = v; }, toSize, cameraZoomSpeed,
            engine::Ref<engine::Object>(static_cast<engine::Object&>(*camera)))
        .SetId(kZoomTweenId);
}

}  // namespace game
