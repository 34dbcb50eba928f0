/*
 * Fits a sprite to the camera's view by dividing the view's size by the sprite's own unscaled size
 * and storing the result as local scale. Nothing here repeats it, so a new screen size or zoom
 * shows only after another call to Resize.
 */
#include "camera/AutoStretchSprite.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Camera2D.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

void AutoStretchSprite::Resize() {
    engine::SpriteRenderer* renderer = picture.Get();
    engine::Camera2D* camera = _camera.Get();
    if (!renderer || !renderer->sprite || !camera) return;
    const engine::Vec2 size = renderer->sprite->size;
    // Both sizes are divisors below; an empty sprite keeps its old scale.
    if (size.x <= 0.0f || size.y <= 0.0f) return;
    const engine::Vec2 screen = engine::Camera2D::ScreenSize();
    const float v = 2.0f * camera->orthographicSize;
    // With a half-height of 5 on a 1920 × 1080 screen, v is 10 and u about 17.8.
    const float u = v / screen.y * screen.x;
    engine::Transform& t = renderer->transform();
    const engine::Vec3 s = t.LocalScale();
    engine::Vec3 out = s;
    if (!preserveAspect) {
        switch (fillMode) {
            case FillMode::fillAll:
                out = {u / size.x, v / size.y, s.z};
                break;
            case FillMode::fillX:
                out = {u / size.x, s.y, s.z};
                break;
            case FillMode::fillY:
                out = {s.x, v / size.y, s.z};
                break;
        }
    } else {
        switch (fillMode) {
            case FillMode::fillX:
                out.x = u / size.x;
                out.y = out.x * s.x / s.y;
                break;
            case FillMode::fillY:
                out.y = v / size.y;
                out.x = out.y * s.y / s.x;
                break;
            // With preserveAspect set, this mode leaves the scale as it was.
            case FillMode::fillAll:
                break;
        }
    }
    t.SetLocalScale(out);
}

}  // namespace game
