// WorldRenderer: draw order by sorting layer, order in layer and hierarchy; one draw call per run of
// one atlas page; culling; tiled width; flips; the frame's clear colour.
#include <gtest/gtest.h>

#include <map>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera2D.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/PixelFormat.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldRenderer.h"
#include "support/EngineTest.h"
#include "support/RecordingRenderer.h"

namespace {
using engine::Color;
using engine::SpriteRenderer;
using engine::Vec2;

// Builds a small scene seen by an orthographic camera, runs engine frames into a recording
// renderer, and checks the quads, textures, clear colour and counts recorded there. Each sprite
// made by the helper gets its own red tint, which works as its name: the recorded vertices carry
// the tint, and a map turns it back into the name to give the draw order. A test creates and
// places its sprites first, then calls Frames, and reads the recorder after that, because the
// quads are recorded during the frame. The two shared pictures stay owned by the fixture's atlas.
class WorldRendererTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine->SetRenderer(&screen);
        auto& cam = scene->CreateObject("camera");
        cam.transform().SetPosition({0, 0, -10});
        camera = &cam.AddComponent<engine::Camera2D>();
        // Half the view's height, so the camera at the origin shows y -3.75 to 3.75 and, at the
        // 4:3 shape of the screen, x -5 to 5. The positions and pixel values in the tests below
        // depend on this.
        camera->orthographicSize = 3.75f;  // 100 pixels per unit on the 1000 × 750 screen
        // Pages of 16 pixels hold one 12-pixel picture each, so every sprite has its own texture.
        std::vector<uint32_t> white(12 * 12, engine::PixelFormat::Pack(255, 255, 255, 255));
        pageA = atlas.Add("a", 12, 12, white, {1, 1}, {0.5f, 0.5f});
        pageB = atlas.Add("b", 12, 12, white, {1, 1}, {0.5f, 0.5f});
    }
    SpriteRenderer& Sprite(const std::string& name, int layer, int order, engine::Transform* parent = nullptr,
                           const engine::Sprite* sprite = nullptr) {
        auto& o = scene->CreateObject(name, parent);
        auto& r = o.AddComponent<SpriteRenderer>();
        r.sprite = sprite ? sprite : pageA;
        r.sortingLayer = layer;
        r.sortingOrder = order;
        // A colour of its own tells its quads apart.
        r.color = Color(static_cast<float>(tints.size() + 1) / 64.0f, 0, 0, 1);
        // The tint is a whole number divided by 64, which a float holds exactly, so it can serve
        // as a map key and be found again by equality. The first sprite gets 1/64, the second
        // 2/64.
        tints[r.color.r] = name;
        return r;
    }
    // Names in the order their quads were drawn.
    std::vector<std::string> DrawnOrder() {
        std::vector<std::string> out;
        // One name per recorded call, read from its first vertex. A tint that was not registered
        // by Sprite, or a call with no vertices, makes at() throw and fails the test.
        for (const auto& call : screen.calls) out.push_back(tints.at(call.vertices.at(0).color.r));
        return out;
    }

    testing_support::RecordingRenderer screen{1000, 750};
    engine::SpriteAtlas atlas{16};
    const engine::Sprite* pageA = nullptr;  // not owning
    const engine::Sprite* pageB = nullptr;  // not owning
    engine::Camera2D* camera = nullptr;     // not owning
    std::map<float, std::string> tints;
};

// Creation order differs from the expected order on purpose. The layer outweighs the rest: b in
// layer -1 comes first despite order 5, and d in layer 1 comes last despite order -10. Within
// layer 0, c leads with order -1, and the ties at order 0 follow the hierarchy, parent before
// children.
TEST_F(WorldRendererTest, SortsByLayerThenOrderThenHierarchy) {
    auto& a = Sprite("a", 0, 0);
    Sprite("a1", 0, 0, &a.transform());
    auto& a2 = Sprite("a2", 0, 0, &a.transform());
    Sprite("b", -1, 5);
    Sprite("c", 0, -1);
    Sprite("d", 1, -10);
    auto& e = Sprite("e", 0, 0);
    Sprite("e1", 0, 0, &e.transform());
    Frames(1);
    EXPECT_EQ(DrawnOrder(), (std::vector<std::string>{"b", "c", "a", "a1", "a2", "e", "e1", "d"}));

    // Moving a2 before a1 among the children of a must swap them in the next frame, so the order
    // has to follow later changes to the hierarchy.
    a2.transform().SetSiblingIndex(0);
    // The child e1 keeps its own order 0, so it does not move forward with its parent and still
    // comes after a1.
    e.sortingOrder = -1;  // joins c's order, after it in the hierarchy
    Frames(1);
    EXPECT_EQ(DrawnOrder(), (std::vector<std::string>{"b", "c", "e", "a", "a2", "a1", "e1", "d"}));
}

TEST_F(WorldRendererTest, SkipsDisabledInactiveAndEmptyRenderers) {
    Sprite("shown", 0, 0);
    Sprite("disabled", 0, 0).SetEnabled(false);
    Sprite("inactive", 0, 0).gameObject().SetActive(false);
    auto& parentOff = Sprite("parent_off", 0, 0);
    Sprite("child_of_inactive", 0, 0, &parentOff.transform());
    // The child's own object was never switched off; it must vanish because its parent is
    // inactive.
    parentOff.gameObject().SetActive(false);
    Sprite("no_sprite", 0, 0).sprite = nullptr;
    Frames(1);
    EXPECT_EQ(DrawnOrder(), (std::vector<std::string>{"shown"}));
}

// The pages run A A B B A, which gives three runs. The last A may not join the first two, since
// that would draw it beneath the B sprites.
TEST_F(WorldRendererTest, OneDrawCallPerRunOfOnePage) {
    Sprite("1", 0, 0, nullptr, pageA);
    Sprite("2", 0, 1, nullptr, pageA);
    Sprite("3", 0, 2, nullptr, pageB);
    Sprite("4", 0, 3, nullptr, pageB);
    Sprite("5", 0, 4, nullptr, pageA);
    Frames(1);
    // The recorder keeps an entry for each of the five quads, while this statistic counts the
    // batches. Five quads of two triangles give the 10 below.
    EXPECT_EQ(screen.LastFrameStats().drawCalls, 3);
    EXPECT_EQ(screen.LastFrameStats().triangles, 10);
    EXPECT_NE(screen.calls[0].texture, screen.calls[2].texture);
    EXPECT_EQ(screen.calls[0].texture, screen.calls[4].texture);
}

TEST_F(WorldRendererTest, CullsWhatLiesOutsideTheView) {
    // The picture is one unit wide, so it covers x 4.4 to 5.4 and is partly visible. A test of the
    // centre against a shrunken view would lose it.
    Sprite("near", 0, 0).transform().SetPosition({4.9f, 0, 0});  // overlaps the right edge (x = 5)
    // Covers x 6.5 to 7.5, wholly right of the view; the next one covers y -6.5 to -5.5, wholly
    // under its lower edge at -3.75.
    Sprite("far", 0, 0).transform().SetPosition({7.0f, 0, 0});
    Sprite("below", 0, 0).transform().SetPosition({0, -6.0f, 0});
    Frames(1);
    EXPECT_EQ(DrawnOrder(), (std::vector<std::string>{"near"}));
    auto* world = scene->GetSystem<engine::WorldRenderer>();
    ASSERT_NE(world, nullptr);
    EXPECT_EQ(world->LastDrawn(), 1);
    EXPECT_EQ(world->LastCulled(), 2);
}

TEST_F(WorldRendererTest, PlacesQuadsThroughTheCamera) {
    auto& s = Sprite("s", 0, 0);
    // Screen y grows downwards from the top, so two units up from the middle is 375 - 200 = 175.
    s.transform().SetPosition({1.0f, 2.0f, 0});
    s.transform().SetLocalScale({2.0f, 1.0f, 1.0f});
    Frames(1);
    ASSERT_EQ(screen.calls.size(), 1u);
    const auto& v = screen.calls[0].vertices;
    // Centre (1, 2) → pixel (600, 175); 2 × 1 units → 200 × 100 pixels.
    float xMin = 1e9f, xMax = -1e9f, yMin = 1e9f, yMax = -1e9f;
    for (const auto& p : v) {
        xMin = std::min(xMin, p.position.x);
        xMax = std::max(xMax, p.position.x);
        yMin = std::min(yMin, p.position.y);
        yMax = std::max(yMax, p.position.y);
    }
    EXPECT_NEAR(xMin, 500.0f, 1e-3f);
    EXPECT_NEAR(xMax, 700.0f, 1e-3f);
    EXPECT_NEAR(yMin, 125.0f, 1e-3f);
    EXPECT_NEAR(yMax, 225.0f, 1e-3f);
    // The bottom-left corner of the picture samples the bottom of its uv rect (v down in the page).
    EXPECT_NEAR(v[0].uv.x, pageA->uv.u0, 1e-6f);
    EXPECT_NEAR(v[0].uv.y, pageA->uv.v1, 1e-6f);
}

TEST_F(WorldRendererTest, TiledWidthRepeatsWithoutGapsAndCutsTheLastCopy) {
    auto& strip = Sprite("strip", 0, 0);
    // The picture is one unit wide, so 2.5 asks for copies of 1, 1 and 0.5 units.
    strip.tiledWidth = 2.5f;
    engine::Rect local = strip.LocalBounds();
    EXPECT_FLOAT_EQ(local.width, 2.5f);
    EXPECT_FLOAT_EQ(local.xMin(), -1.25f) << "the pivot applies to the whole strip";
    Frames(1);
    ASSERT_EQ(screen.calls.size(), 3u) << "two whole copies and a half";
    EXPECT_EQ(screen.LastFrameStats().drawCalls, 1);
    // Vertex 0 is the bottom-left corner of a copy and vertex 1 its bottom-right, so these give
    // its horizontal ends.
    auto left = [&](size_t i) { return screen.calls[i].vertices[0].position.x; };
    auto right = [&](size_t i) { return screen.calls[i].vertices[1].position.x; };
    EXPECT_NEAR(left(0), 500.0f - 125.0f, 1e-3f);
    // Compared for equality, not nearness: even a tiny rounding difference between neighbours
    // could leave a visible seam.
    EXPECT_EQ(right(0), left(1)) << "copies share their edge exactly";
    EXPECT_EQ(right(1), left(2));
    EXPECT_NEAR(right(2), 500.0f + 125.0f, 1e-3f);
    EXPECT_NEAR(right(0) - left(0), 100.0f, 1e-3f);
    // The last copy shows the left half of the picture.
    const float uSpan = pageA->uv.u1 - pageA->uv.u0;
    const auto& last = screen.calls[2].vertices;
    EXPECT_NEAR(last[1].uv.x - last[0].uv.x, uSpan * 0.5f, 1e-6f);
    EXPECT_NEAR(last[0].uv.x, pageA->uv.u0, 1e-6f);
}

TEST_F(WorldRendererTest, LongStripDrawsOnlyTheCopiesInView) {
    auto& strip = Sprite("fence", 0, 0);
    strip.tiledWidth = 200.0f;  // x from -100 to 100; the view is x -5 … 5
    Frames(1);
    // The ten copies inside, and the two that touch its edges: 12 of 200.
    ASSERT_EQ(screen.calls.size(), 12u);
    // The outermost copies cover x -6 to -5 and 5 to 6, which puts their far edges at 500 - 600 =
    // -100 and 500 + 600 = 1100.
    EXPECT_NEAR(screen.calls.front().vertices[0].position.x, -100.0f, 1e-3f);
    EXPECT_NEAR(screen.calls.back().vertices[1].position.x, 1100.0f, 1e-3f);
}

TEST_F(WorldRendererTest, FlipMirrorsAboutThePivot) {
    std::vector<uint32_t> white(8 * 4, engine::PixelFormat::Pack(255, 255, 255, 255));
    const engine::Sprite* leftPivot = atlas.Add("left", 8, 4, white, {2, 1}, {0.0f, 0.0f});
    auto& s = Sprite("s", 0, 0, nullptr, leftPivot);
    EXPECT_EQ(s.LocalBounds(), engine::Rect(0, 0, 2, 1));
    s.flipX = true;
    // The pivot is at the left edge, so mirroring moves the whole rectangle to the other side of
    // it, from 0…2 to -2…0, with its size unchanged.
    EXPECT_EQ(s.LocalBounds(), engine::Rect(-2, 0, 2, 1));
    s.flipY = true;
    engine::Rect world;
    ASSERT_TRUE(s.WorldBounds(world));
    EXPECT_EQ(world, engine::Rect(-2, -1, 2, 1));
    Frames(1);
    ASSERT_EQ(screen.calls.size(), 1u);
    // Vertex 0 is the picture's bottom-left texel; flipped both ways it lands at the top right.
    const auto& v = screen.calls[0].vertices;
    EXPECT_NEAR(v[0].position.x, 500.0f, 1e-3f);
    EXPECT_NEAR(v[0].position.y, 375.0f, 1e-3f);
    // Vertex 2 is the corner opposite vertex 0. At world (-2, -1) it lands on pixel (500 - 200,
    // 375 + 100).
    EXPECT_NEAR(v[2].position.x, 300.0f, 1e-3f);
    EXPECT_NEAR(v[2].position.y, 475.0f, 1e-3f);
}

TEST_F(WorldRendererTest, RotatedObjectsHaveRotatedBounds) {
    auto& s = Sprite("s", 0, 0);
    s.sprite = atlas.Add("long", 12, 3, std::vector<uint32_t>(36, 0xffffffffu), {4, 1}, {0.5f, 0.5f});
    s.transform().SetRotation(90.0f);
    engine::Rect b;
    ASSERT_TRUE(s.WorldBounds(b));
    // A quarter turn swaps the 4 × 1 extents. The tolerance allows for the rounding in the sine
    // and cosine of the angle.
    EXPECT_NEAR(b.width, 1.0f, 1e-5f);
    EXPECT_NEAR(b.height, 4.0f, 1e-5f);
}

TEST_F(WorldRendererTest, FrameClearsWithTheMainCamerasBackground) {
    camera->backgroundColor = Color(0.2f, 0.4f, 0.6f, 1.0f);
    Frames(1);
    EXPECT_EQ(screen.frames, 1);
    EXPECT_EQ(screen.clearColor, camera->backgroundColor);
    camera->SetEnabled(false);
    Frames(1);
    // With the one camera disabled a frame is still drawn, cleared with the fallback colour; it is
    // the second frame counted below.
    EXPECT_EQ(screen.clearColor, engine::FrameRenderer::kNoCameraClear);
    engine->Module<engine::FrameRenderer>().enabled = false;
    Frames(1);
    EXPECT_EQ(screen.frames, 2) << "a disabled frame renderer draws nothing";
}

}  // namespace
