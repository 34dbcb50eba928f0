#pragma once
// Renderer: base of every behaviour that draws into the world (sprites, particles, skeletons). The
// scene's WorldRenderer sorts them by sorting layer, then order in layer, then hierarchy order, draws
// them through the main camera and runs the visibility pass on their world bounds.
#include "engine/core/Behaviour.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Rect.h"

namespace engine {

class Renderer : public Behaviour {
public:
    int sortingLayer = 0;  // lower layers draw first (behind)
    int sortingOrder = 0;  // order within the layer, lower first

    // The world area it draws now; false when it draws nothing (no sprite, no live particle).
    virtual bool WorldBounds(Rect& out) const = 0;
    // Draws through the camera in `context`.
    virtual void Draw(DrawContext& context) = 0;

    // Whether it was in the main camera's view at the last visibility pass.
    bool isVisible() const { return visible; }

    // Makes sure the scene has a WorldRenderer. A subclass that overrides Awake calls this one.
    void Awake() override;

private:
    friend class WorldRenderer;
    bool visible = false;
};

}  // namespace engine
