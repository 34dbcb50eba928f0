/*
 * Derives the view and the world-to-screen map from the object's transform and orthographicSize.
 * Both point conversions go through WorldToScreenMatrix, and ScreenSize feeds it as well as Aspect
 * and ViewSize, so an override changes them together. OnEnable and OnDisable maintain a static
 * list of cameras across scenes, which Main filters by scene.
 */
#include "engine/render/Camera2D.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Renderer2D.h"
#include "engine/render/WorldRenderer.h"
#include "engine/ui/ScreenSize.h"

namespace engine {
namespace {
// Enabled cameras in the order they were enabled.
std::vector<Ref<Camera2D>>& Enabled() {
    static std::vector<Ref<Camera2D>> cameras;
    return cameras;
}
}  // namespace

Vec2 Camera2D::ScreenSize() {
    // An override with a zero or negative side is ignored; Aspect divides by the height.
    if (screenOverride && screenOverride->x > 0.0f && screenOverride->y > 0.0f) return *screenOverride;
    // The band of the output the game draws in (the whole output but for a narrow window).
    if (Engine::HasCurrent()) return Engine::Current().Module<engine::ScreenSize>().Size();
    return {static_cast<float>(kDefaultScreenWidth), static_cast<float>(kDefaultScreenHeight)};
}

float Camera2D::Aspect() const {
    Vec2 s = ScreenSize();
    return s.x / s.y;
}

Vec2 Camera2D::ViewSize() const { return {Aspect() * 2.0f * orthographicSize, 2.0f * orthographicSize}; }

Rect Camera2D::ViewRect() const {
    Vec2 half = ViewSize() * 0.5f;
    float rad = transform().Rotation() * kDeg2Rad;
    float c = std::fabs(std::cos(rad)), s = std::fabs(std::sin(rad));
    // Half the size of the upright box around the turned view: at 90 degrees c is 0 and s is 1, so
    // half sizes (8, 5) become (5, 8).
    Vec2 extent{c * half.x + s * half.y, s * half.x + c * half.y};
    return Rect::FromCenter(transform().Position().XY(), extent * 2.0f);
}

Affine2D Camera2D::WorldToScreenMatrix(Vec2 screen) const {
    const float pixelsPerUnit = orthographicSize > 0.0f ? screen.y / (2.0f * orthographicSize) : 0.0f;
    // Applied right to left: move the camera to the origin, undo its rotation, scale with y
    // flipped, then shift to the screen centre. With 1080 pixels and size 5 a unit is 108 pixels,
    // so a point one unit above an unrotated camera lands at y = 540 - 108 = 432.
    return Affine2D::Translation(screen * 0.5f) * Affine2D::Scale({pixelsPerUnit, -pixelsPerUnit}) *
           Affine2D::Rotation(-transform().Rotation()) * Affine2D::Translation(-transform().Position().XY());
}

Vec2 Camera2D::WorldToScreen(Vec2 world) const { return WorldToScreenMatrix().Apply(world); }

Vec2 Camera2D::ScreenToWorld(Vec2 screen) const { return WorldToScreenMatrix().Inverse().Apply(screen); }

Camera2D* Camera2D::Main() {
    if (!Engine::HasCurrent()) return nullptr;
    return Main(Engine::Current().ActiveScene());
}

Camera2D* Camera2D::Main(const Scene& scene) {
    Camera2D* first = nullptr;
    for (const Ref<Camera2D>& ref : Enabled()) {
        Camera2D* c = ref.Get();
        if (!c || &c->gameObject().scene() != &scene || !c->isActiveAndEnabled()) continue;
        // A tagged camera wins at once, even when an untagged one was enabled earlier.
        if (c->gameObject().tag == kMainCameraTag) return c;
        if (!first) first = c;
    }
    return first;
}

void Camera2D::OnEnable() {
    auto& list = Enabled();
    std::erase_if(list, [](const Ref<Camera2D>& r) { return !r; });
    list.emplace_back(this);
    // A scene with a camera draws its world.
    WorldRenderer::For(gameObject().scene());
}

void Camera2D::OnDisable() {
    std::erase_if(Enabled(), [this](const Ref<Camera2D>& r) { return !r || r.Get() == this; });
}

}  // namespace engine
