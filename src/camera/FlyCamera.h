#pragma once
// FlyCamera: a free camera for looking over a level without a car (`--scene lvl_3_2 --fly`). The arrow
// keys move it along the level (Shift for four times the speed) and raise or lower it; it keeps its
// height over the ground under the spot where the car would be. It switches the car follow off, starts
// the background itself and runs after every other LateUpdate, so nothing else moves the camera.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "run/TerrainProfile.h"

namespace engine {
class Camera2D;
struct Sprite;
}  // namespace engine

namespace game {

class Parallax;

// FlyCamera: keyboard-driven level camera without a car.
class FlyCamera : public engine::Behaviour {
public:
    static constexpr float kSpeed = 25.0f;       // metres per second along the level
    static constexpr float kClimbSpeed = 10.0f;  // metres per second up or down
    static constexpr float kFastFactor = 4.0f;

    engine::Ref<engine::Camera2D> camera;
    engine::Ref<Parallax> parallax;
    std::vector<const engine::Sprite*> backgroundSprites;  // not owning: the sprite library keeps them
    TerrainProfile ground;
    engine::Vec2 cameraOffset{5.0f, 1.5f};  // camera relative to where the car would stand
    float carHeight = 0.8f;                 // the car's origin above the ground, metres
    float startX = 0.0f;                    // camera x at start
    float heightOffset = 0.0f;              // raised (or lowered) by the keys, metres

    // Puts the camera at x at once, over the ground.
    void MoveTo(float x);
    float CameraHeightAt(float x) const;

    void Start() override;
    void LateUpdate() override;
};

}  // namespace game
