// The ground's mesh: the fill covers exactly the area between the line and the bottom, each piece
// maps into one copy of the picture (inside its place in the atlas page), it darkens with depth, and
// the edge strip runs along the line at the picture's pivot height, carrying on across chunks.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera2D.h"
#include "engine/render/NullRenderer2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/WorldRenderer.h"
#include "level/TerrainRenderer.h"
#include "support/EngineTest.h"

namespace {

using engine::Vec2;
using game::TerrainRenderer;

// Exposes the mesh through what it draws.
class RecordingRenderer : public engine::NullRenderer2D {
public:
    struct Batch {
        engine::TextureId texture;
        std::vector<engine::Vertex2D> vertices;
        std::vector<int> indices;
    };
    std::vector<Batch> batches;
    using engine::NullRenderer2D::DrawTriangles;
    void DrawTriangles(engine::TextureId texture, std::span<const engine::Vertex2D> v,
                       std::span<const int> i) override {
        batches.push_back({texture, {v.begin(), v.end()}, {i.begin(), i.end()}});
        NullRenderer2D::DrawTriangles(texture, v, i);
    }
};

class TerrainRendererTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // A 2 × 2 m fill in the page's top-left quarter, an edge strip 4 m long, 0.8 m tall, pivot 0.25.
        fill.size = {2.0f, 2.0f};
        fill.uv = {0.0f, 0.0f, 0.5f, 0.5f};
        edge.size = {4.0f, 0.8f};
        edge.pivot = {0.0f, 0.25f};
        edge.uv = {0.5f, 0.5f, 1.0f, 1.0f};
        line = {{-3.3f, 1.0f}, {-1.0f, 1.5f}, {0.7f, 0.2f}, {2.9f, 2.6f}, {6.1f, 2.6f}};
    }
    static float TriangleArea(Vec2 a, Vec2 b, Vec2 c) {
        return 0.5f * std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y));
    }

    engine::Sprite fill, edge;
    std::vector<Vec2> line;
};

TEST_F(TerrainRendererTest, FillCoversTheAreaUnderTheLineExactly) {
    auto& r = scene->CreateObject("chunk").AddComponent<TerrainRenderer>();
    r.SetGround(line, -7.5f, &fill, nullptr);
    ASSERT_GT(r.FillTriangles(), 0);
    // Draw it to look at the triangles in world units (the camera maps 1:1 here).
    RecordingRenderer screen;
    engine::DrawContext context(screen, engine::Affine2D(), engine::Rect(-100, -100, 200, 200));
    r.Draw(context);
    ASSERT_EQ(screen.batches.size(), 1u);
    const auto& b = screen.batches[0];
    float area = 0.0f;
    for (size_t i = 0; i < b.indices.size(); i += 3) {
        const auto& p = b.vertices[static_cast<size_t>(b.indices[i])];
        const auto& q = b.vertices[static_cast<size_t>(b.indices[i + 1])];
        const auto& s = b.vertices[static_cast<size_t>(b.indices[i + 2])];
        area += TriangleArea(p.position, q.position, s.position);
        // One copy of the picture per triangle: its uv stays inside the picture's place in the page.
        for (const auto* v : {&p, &q, &s}) {
            EXPECT_GE(v->uv.x, -1e-5f);
            EXPECT_LE(v->uv.x, 0.5f + 1e-5f);
            EXPECT_GE(v->uv.y, -1e-5f);
            EXPECT_LE(v->uv.y, 0.5f + 1e-5f);
        }
    }
    float expected = 0.0f;
    for (size_t i = 1; i < line.size(); ++i) {
        expected += (line[i].x - line[i - 1].x) * ((line[i].y + line[i - 1].y) * 0.5f + 7.5f);
    }
    EXPECT_NEAR(area, expected, 1e-3f * expected);
}

TEST_F(TerrainRendererTest, FillDarkensWithDepthBelowTheLine) {
    auto& r = scene->CreateObject("chunk").AddComponent<TerrainRenderer>();
    r.SetGround(line, -20.0f, &fill, nullptr);
    RecordingRenderer screen;
    engine::DrawContext context(screen, engine::Affine2D(), engine::Rect(-100, -100, 200, 200));
    r.Draw(context);
    for (const auto& v : screen.batches[0].vertices) {
        if (v.position.y >= 2.6f - 1e-4f) continue;
        if (v.position.y < -9.0f) {
            EXPECT_FLOAT_EQ(v.color.r, TerrainRenderer::kDeepShade);
        }
    }
    // A vertex on the line is at full brightness.
    bool onLine = false;
    for (const auto& v : screen.batches[0].vertices) {
        if (v.position == line[2]) {
            onLine = true;
            EXPECT_FLOAT_EQ(v.color.r, 1.0f);
        }
    }
    EXPECT_TRUE(onLine);
}

TEST_F(TerrainRendererTest, EdgeStripFollowsTheLineAtItsPivotHeight) {
    auto& r = scene->CreateObject("chunk").AddComponent<TerrainRenderer>();
    r.SetGround({{0, 0}, {10, 0}}, -5.0f, nullptr, &edge, std::nullopt, std::nullopt, 1.0f);
    EXPECT_EQ(r.FillTriangles(), 0);
    // From arc length 1: pieces end where a copy of the 4 m picture ends, at 3, 7 and 10 m.
    EXPECT_EQ(r.EdgeTriangles(), 6);
    RecordingRenderer screen;
    engine::DrawContext context(screen, engine::Affine2D(), engine::Rect(-100, -100, 200, 200));
    r.Draw(context);
    const auto& v = screen.batches[0].vertices;
    ASSERT_EQ(v.size(), 12u);
    EXPECT_FLOAT_EQ(v[0].position.y, -0.2f) << "a quarter of the strip below the line";
    EXPECT_FLOAT_EQ(v[2].position.y, 0.6f);
    EXPECT_FLOAT_EQ(v[1].position.x, 3.0f);
    // u of the first piece runs from a quarter of the picture to its end (page u 0.625 to 1).
    EXPECT_FLOAT_EQ(v[0].uv.x, 0.625f);
    EXPECT_FLOAT_EQ(v[1].uv.x, 1.0f);
    EXPECT_FLOAT_EQ(v[4].uv.x, 0.5f);
    EXPECT_FLOAT_EQ(r.LineLength(), 10.0f);
}

TEST_F(TerrainRendererTest, BoundsHoldTheFillAndTheStripAndTheWorldRendererDrawsIt) {
    RecordingRenderer screen;
    screen.SetSize(1920, 1080);
    engine->SetRenderer(&screen);
    auto& cam = scene->CreateObject("camera");
    cam.tag = engine::Camera2D::kMainCameraTag;
    cam.AddComponent<engine::Camera2D>().orthographicSize = 5.0f;
    auto& r = scene->CreateObject("chunk").AddComponent<TerrainRenderer>();
    r.SetGround(line, -7.5f, &fill, &edge);
    engine::Rect bounds;
    ASSERT_TRUE(r.WorldBounds(bounds));
    EXPECT_FLOAT_EQ(bounds.xMin(), -3.3f);
    EXPECT_FLOAT_EQ(bounds.xMax(), 6.1f);
    EXPECT_FLOAT_EQ(bounds.yMin(), -7.5f);
    EXPECT_FLOAT_EQ(bounds.yMax(), 2.6f + 0.6f);
    engine::WorldRenderer::For(*scene).Draw(screen);
    EXPECT_EQ(engine::WorldRenderer::For(*scene).LastDrawn(), 1);
    EXPECT_EQ(screen.batches.size(), 2u) << "fill, then the edge over it";
    engine->SetRenderer(nullptr);
}

}  // namespace
