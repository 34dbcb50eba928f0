#pragma once
// DesktopAdCanvasSystem: draws the desktop advertisement overlay on top of every other canvas.
//
// Canvases are drawn scene by scene, and the persistent scene (where the overlay lives, so that it
// survives scene changes) draws before the active scene, whatever the sorting orders. So the overlay's
// canvas is registered here as well, in a system drawn after all ordinary canvases. It stays registered
// with the persistent scene's ordinary canvas system too, where its high sortingOrder makes pointer hits
// find it first (nothing under an advertisement can be clicked); there its CanvasGroup is transparent,
// so it is drawn once, here, where the group is opaque for the length of the draw.
#include <vector>

#include "engine/ui/CanvasSystem.h"

namespace engine {

class CanvasGroup;

class DesktopAdCanvasSystem : public CanvasSystem {
public:
    static constexpr int kDrawOrder = CanvasSystem::kDrawOrder + 100;

    explicit DesktopAdCanvasSystem(Scene& scene) : CanvasSystem(scene) {}
    // The scene's overlay system, made on first use.
    static DesktopAdCanvasSystem& Of(Scene& scene);

    int DrawOrder() const override { return kDrawOrder; }
    void Draw(Renderer2D& renderer) override;

private:
    std::vector<CanvasGroup*> groups;  // not owning; reused by every draw
};

}  // namespace engine
