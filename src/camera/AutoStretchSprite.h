#pragma once
// AutoStretchSprite: scales a picture to the camera's view: its width (fillX), its height (fillY) or both
// (fillAll), keeping its shape when asked. A background panel carries one.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera2D;
class SpriteRenderer;
}  // namespace engine

namespace game {

// AutoStretchSprite: stretches a sprite to the size of the camera's view.
class AutoStretchSprite : public engine::Behaviour {
public:
    enum class FillMode { fillAll = 0, fillX = 1, fillY = 2 };

    FillMode fillMode = FillMode::fillY;
    bool preserveAspect = true;
    engine::Ref<engine::SpriteRenderer> picture;
    engine::Ref<engine::Camera2D> _camera;

    // Sets the picture's local scale from the view: V = 2 × half-height, U = V × screen width / height.
    void Resize();
};

}  // namespace game
