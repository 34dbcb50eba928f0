#pragma once
// PhysicsDebugOverlay: draws the physics world over the scene (`--physics-debug`): shapes in green
// (static grey, triggers yellow, asleep dim), joints in blue, touching contact points in red.
#include <vector>

#include "engine/core/Scene.h"
#include "engine/render/Affine2D.h"
#include "engine/render/Renderer2D.h"

namespace engine {

class PhysicsWorld;

class PhysicsDebugOverlay : public SceneSystem {
public:
    static constexpr int kDrawOrder = 500;  // over the world, under the interface

    explicit PhysicsDebugOverlay(Scene& scene) : scene(scene) {}
    int DrawOrder() const override { return kDrawOrder; }
    void Draw(Renderer2D& renderer) override;

    // Adds the overlay to every scene loaded from now on (and the current ones).
    static void EnableForAllScenes();

private:
    void Line(Vec2 a, Vec2 b, Color c, float widthPx);

    Scene& scene;
    std::vector<Vertex2D> vertices;  // screen pixels, rebuilt each frame
    std::vector<int> indices;
    Affine2D toScreen;
};

}  // namespace engine
