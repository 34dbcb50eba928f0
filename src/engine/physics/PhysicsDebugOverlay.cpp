/*
 * Draws the physics world's shapes, joints and contacts as thick lines in screen space. Draw sets
 * the camera matrix and empties the buffers, the three visitors append quads through Line, and one
 * DrawTriangles call submits them all. Line reads toScreen, so the matrix must be set before any
 * visit.
 */
#include "engine/physics/PhysicsDebugOverlay.h"

#include "engine/core/SceneManager.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera2D.h"

namespace engine {

void PhysicsDebugOverlay::Line(Vec2 a, Vec2 b, Color c, float widthPx) {
    // Converted to pixels before widening, so zoom does not change the thickness. From (0,0) to
    // (10,0) at width 2, n is (0,1) and the corners are (0,1), (0,-1), (10,-1), (10,1).
    Vec2 sa = toScreen.Apply(a), sb = toScreen.Apply(b);
    Vec2 d = (sb - sa).Normalized();
    Vec2 n = Vec2{-d.y, d.x} * (widthPx * 0.5f);
    // Taken before the corners are pushed, so the indices point at this quad.
    int base = static_cast<int>(vertices.size());
    for (Vec2 p : {sa + n, sa - n, sb - n, sb + n}) vertices.push_back({p, c, {0, 0}});
    for (int i : {0, 1, 2, 0, 2, 3}) indices.push_back(base + i);
}

void PhysicsDebugOverlay::Draw(Renderer2D& renderer) {
    PhysicsWorld* world = scene.GetSystem<PhysicsWorld>();
    Camera2D* camera = Camera2D::Main(scene);
    if (!world || !camera) return;
    toScreen = camera->WorldToScreenMatrix(Camera2D::ScreenSize());
    vertices.clear();
    indices.clear();
    world->ForEachShape([this](const DebugShape& s) {
        Color c = s.isTrigger      ? Color{1.0f, 0.85f, 0.1f, 0.9f}
                  : s.bodyIsStatic ? Color{0.7f, 0.7f, 0.7f, 0.9f}
                                   : Color{0.2f, 1.0f, 0.3f, s.awake ? 0.95f : 0.45f};
        if (s.kind == DebugShape::Kind::Circle) {
            constexpr int kSegments = 20;
            for (int i = 0; i < kSegments; ++i) {
                Vec2 p = s.center + Vec2{s.radius, 0}.Rotated(360.0f * static_cast<float>(i) / kSegments);
                Vec2 q = s.center + Vec2{s.radius, 0}.Rotated(360.0f * static_cast<float>(i + 1) / kSegments);
                Line(p, q, c, 2.0f);
            }
            // Leaves only this shape's visit.
            return;
        }
        // Written as i + 1 < size because size() - 1 would wrap around on an empty list.
        for (size_t i = 0; i + 1 < s.points.size(); ++i) Line(s.points[i], s.points[i + 1], c, 2.0f);
        // With two points, the closing line would only retrace the first.
        if ((s.loop || s.kind == DebugShape::Kind::Polygon) && s.points.size() > 2) {
            Line(s.points.back(), s.points.front(), c, 2.0f);
        }
    });
    world->ForEachJoint([this](const DebugJoint& j) {
        Color blue{0.3f, 0.6f, 1.0f, 0.95f};
        Line(j.bodyA, j.anchorA, blue, 2.0f);
        Line(j.bodyB, j.anchorB, blue, 2.0f);
    });
    world->ForEachContactPoint([this](const DebugContact& c) {
        Color red{1.0f, 0.2f, 0.2f, 1.0f};
        Line(c.point, c.point + c.normal * 0.4f, red, 3.0f);
    });
    if (!indices.empty()) renderer.DrawTriangles(0, vertices, indices);
}

void PhysicsDebugOverlay::EnableForAllScenes() {
    auto add = [](Scene& s) {
        // Keeps it to one overlay per scene.
        if (!s.GetSystem<PhysicsDebugOverlay>()) s.AddSystem<PhysicsDebugOverlay>(s);
    };
    for (Scene* s : SceneManager::LoadedScenes()) add(*s);
    SceneManager::AddSceneLoadedListener([add](Scene& s, LoadSceneMode) { add(s); });
}

}  // namespace engine
