#pragma once
// CameraFollow: keeps the level camera on the car. It follows the car forward smoothly and its height at
// once, and never shows more of the level behind than the left wall allows: the wall trails the camera
// (dragged forward, never pushed back), and once it is inside the view the camera stops moving left and
// only follows the car's height. Screens of about 4:3 get a 13 % wider view. ZoomOut and ZoomIn tween
// the view's size.
//
// Off until Init, which the level set-up calls once the car stands at the start; then it runs in
// LateUpdate, after the car's own updates of the frame (create it before the background, which reads
// the camera's final position in its own LateUpdate).
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Rect.h"

namespace engine {
class Camera2D;
class SceneObject;
}  // namespace engine

namespace game {

// CameraFollow: camera tracking, back limit and zoom of a level.
class CameraFollow : public engine::Behaviour {
public:
    static constexpr const char* kZoomTweenId = "COSTW";
    static constexpr float kZoomOutSize = 12.0f;  // half-height when zoomed out, metres
    // Screens whose width / height lies strictly between these get the wider view.
    static constexpr float kNarrowAspectMin = 1.3f;
    static constexpr float kNarrowAspectMax = 1.5f;
    static constexpr float kNarrowWidening = 1.13f;

    float smoothSpeed = 0.12f;  // seconds of horizontal smoothing
    engine::Ref<engine::Camera2D> gameCamera;
    engine::Vec3 cameraOffset{5.0f, 1.5f, -10.0f};  // camera position relative to the car
    float cameraZoomOutSize = kZoomOutSize;
    float cameraZoomSpeed = 1.0f;  // seconds per zoom tween
    engine::Ref<engine::SceneObject> leftWall;
    engine::Vec3 leftWallOffset{-14.0f, 0.0f, 10.0f};  // wall position relative to the camera
    bool isZoomedOut = false;
    float cameraZoomInSize = 0.0f;
    engine::Ref<engine::SceneObject> carController;  // the followed car's root object
    engine::Vec3 velocity;
    engine::Vec3 oldPosition;
    engine::Vec3 newPosition;
    engine::Rect cameraBounds;
    float wallCameraMinDist = 0.0f;
    engine::Vec3 desiredPosition{1.0f, 1.0f, 1.0f};
    engine::Vec3 smoothedPosition{1.0f, 1.0f, 1.0f};

    void Init();
    // The camera's view rectangle: centred on the camera, (w / h × 2 × size) × (2 × size) for a screen of
    // w × h pixels.
    static engine::Rect OrthographicBounds(const engine::Camera2D& camera);
    void ZoomOut();
    void ZoomIn();

    bool IsFollowing() const { return following; }

    void LateUpdate() override;

private:
    void MoveTowards(engine::Vec3 target);
    void Zoom(float toSize);

    bool following = false;
};

}  // namespace game
