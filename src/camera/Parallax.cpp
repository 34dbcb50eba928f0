/*
 * Scrolls a row of background panels by moving their root with the camera and recycling the end
 * panels. Init measures a panel, lays out the row and sets the scroll margin; until it has
 * succeeded, LateUpdate does nothing. After that each LateUpdate places the root first and then
 * compares the end panels with the camera. leftIndex and rightIndex name the current ends of the
 * row, and ScrollLeft and ScrollRight change them together with the panel they move.
 */
#include "camera/Parallax.h"

#include "camera/AutoStretchSprite.h"
#include "camera/CameraFollow.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera2D.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

engine::Rect Parallax::OrthographicBounds(const engine::Camera2D& camera) {
    return CameraFollow::OrthographicBounds(camera);
}

engine::Transform* Parallax::Panel(int index) const {
    if (index < 0 || index >= static_cast<int>(layers.size())) return nullptr;
    AutoStretchSprite* panel = layers[static_cast<size_t>(index)].Get();
    return panel ? &panel->transform() : nullptr;
}

void Parallax::Init() {
    engine::SceneObject* camNode = cameraNode.Get();
    if (!camNode || layers.empty()) return;
    const int count = static_cast<int>(layers.size());
    leftIndex = 0;
    rightIndex = count - 1;
    const engine::Vec3 cam = camNode->transform().Position();
    transform().SetPosition(cam);
    for (const auto& layer : layers) {
        // Panels are resized before the first one is measured, because its width becomes the
        // spacing of the whole row.
        if (AutoStretchSprite* l = layer.Get()) l->Resize();
    }
    backgroundWidth = 0.0f;
    if (AutoStretchSprite* first = layers.front().Get()) {
        if (engine::SpriteRenderer* picture = first->picture.Get()) {
            engine::Rect bounds;
            if (picture->WorldBounds(bounds)) backgroundWidth = bounds.width;
        }
    }
    // Makes up for the root's jump on the first LateUpdate. With the camera at x = 100 and a speed
    // of 0.9, p is 10: panel 1 is set at 110 while the root is at 100, and comes to 100 when the
    // root drops to 90.
    const float p = cam.x - cam.x * parallaxSpeed.x;
    for (int i = 0; i < count; ++i) {
        if (engine::Transform* panel = Panel(i)) {
            const engine::Vec3 root = transform().Position();
            panel->SetPosition({root.x + p + backgroundWidth * static_cast<float>(i - 1), root.y, root.z});
        }
    }
    if (engine::Camera2D* camera = camNode->GetComponent<engine::Camera2D>()) {
        cameraBounds = OrthographicBounds(*camera);
    }
    offSet = 0.4f * cameraBounds.width;
    running = true;
}

void Parallax::LateUpdate() {
    if (!running) return;
    engine::SceneObject* camNode = cameraNode.Get();
    if (!camNode) return;
    const engine::Vec3 cam = camNode->transform().Position();
    v3 = {cam.x * parallaxSpeed.x, cam.y, cam.z};
    // The root moves before the panels are tested, since their world positions move with it.
    transform().SetPosition(v3);
    engine::Transform* left = Panel(leftIndex);
    if (left && left->Position().x > cam.x - offSet) ScrollLeft();
    // Looked up after the left test because ScrollLeft may have changed rightIndex.
    engine::Transform* right = Panel(rightIndex);
    if (right && right->Position().x < cam.x + offSet) ScrollRight();
}

void Parallax::ScrollLeft() {
    engine::Transform* left = Panel(leftIndex);
    engine::Transform* right = Panel(rightIndex);
    if (!left || !right) return;
    const engine::Vec3 l = left->Position();
    // The right end panel is set one width left of the left end. With three panels in the order 0,
    // 1, 2, panel 2 moves and the order becomes 2, 0, 1, so leftIndex is 2 and rightIndex 1.
    right->SetPosition({l.x - backgroundWidth, l.y, l.z});
    const int count = static_cast<int>(layers.size());
    leftIndex = rightIndex;
    rightIndex = rightIndex - 1 < 0 ? count - 1 : rightIndex - 1;
}

void Parallax::ScrollRight() {
    engine::Transform* left = Panel(leftIndex);
    engine::Transform* right = Panel(rightIndex);
    if (!left || !right) return;
    const engine::Vec3 r = right->Position();
    // Mirror of ScrollLeft: the order 0, 1, 2 becomes 1, 2, 0, with leftIndex 1 and rightIndex 0.
    left->SetPosition({r.x + backgroundWidth, r.y, r.z});
    const int count = static_cast<int>(layers.size());
    rightIndex = leftIndex;
    leftIndex = leftIndex + 1 >= count ? 0 : leftIndex + 1;
    // From the starting order, leftIndex reaches 2 on the second scroll to the right, when panel 1
    // has just left the view side and joined the right end. Its distinct picture can then give way
    // to the repeating one, once.
    if (isFirstDiff && leftIndex == 2 && backgrounds.size() > 1) {
        engine::SpriteRenderer* first = backgrounds[0].Get();
        engine::SpriteRenderer* second = backgrounds[1].Get();
        if (first && second) second->sprite = first->sprite;
        isFirstDiff = false;
    }
}

void Parallax::SetParallaxBacgroundSprites(std::span<const engine::Sprite* const> sprites) {
    if (sprites.empty() || sprites.size() > 2) {
        engine::Log::Error("Sprites length has to be 1 or 2");
        return;
    }
    for (const auto& background : backgrounds) {
        if (engine::SpriteRenderer* b = background.Get()) b->sprite = sprites[0];
    }
    // Runs after the loop so that it overrides the repeating picture on panel 1 only.
    if (sprites.size() == 2 && isFirstDiff && backgrounds.size() > 1) {
        if (engine::SpriteRenderer* b = backgrounds[1].Get()) b->sprite = sprites[1];
    }
}

}  // namespace game
