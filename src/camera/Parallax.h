#pragma once
// Parallax: the level's endless background, a ring of three panels under one root. The root follows the
// camera's height and a fraction (parallaxSpeed.x) of its horizontal movement, so the background looks
// far away; a panel that falls too far behind on one side moves to the other end of the row. The level
// gives the panels its picture, or a distinct first picture shown on the middle panel until it has
// scrolled away, followed by a repeating one.
//
// Off until Init, which the level set-up calls once the camera stands on the car; then it runs in
// LateUpdate, after the camera's follow.
#include <span>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Rect.h"

namespace engine {
class Camera2D;
class SceneObject;
class SpriteRenderer;
struct Sprite;
}  // namespace engine

namespace game {

class AutoStretchSprite;

// Parallax: recycling three-panel background that scrolls slower than the camera.
class Parallax : public engine::Behaviour {
public:
    std::vector<engine::Ref<AutoStretchSprite>> layers;            // the panels, left to right at start
    std::vector<engine::Ref<engine::SpriteRenderer>> backgrounds;  // the panels' pictures
    engine::Ref<engine::SceneObject> cameraNode;
    engine::Vec3 parallaxSpeed{0.9f, 0.0f, 0.0f};  // only x is used
    bool isFirstDiff = false;
    int leftIndex = 0;
    int rightIndex = 0;
    float backgroundWidth = 0.0f;  // world width of one panel
    engine::Vec3 v3;
    engine::Rect cameraBounds;
    float offSet = 0.0f;  // 0.4 × the view width

    void Init();
    // One picture for every panel, or two: the second on the middle panel while isFirstDiff is set. Any
    // other count is logged and changes nothing.
    void SetParallaxBacgroundSprites(std::span<const engine::Sprite* const> sprites);
    static engine::Rect OrthographicBounds(const engine::Camera2D& camera);

    bool IsRunning() const { return running; }

    void LateUpdate() override;

private:
    void ScrollLeft();
    void ScrollRight();
    engine::Transform* Panel(int index) const;  // not owning

    bool running = false;
};

}  // namespace game
