// Drawing through the renderers: large textured quads on SDL's software renderer show only their own
// texels (they are cut into small triangles first, seamlessly), and additive blending from a sprite
// renderer through the draw context into the SDL and null renderers, with batches broken on a change.
#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/render/Affine2D.h"
#include "engine/render/Camera2D.h"
#include "engine/render/DrawContext.h"
#include "engine/render/NullRenderer2D.h"
#include "engine/render/PixelFormat.h"
#include "engine/render/SdlRenderer2D.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "support/EngineTest.h"

namespace {
using engine::BlendMode;
using engine::Color;
using engine::PixelFormat;
using engine::SdlRenderer2D;
using engine::Vec2;
using engine::Vertex2D;

// An atlas page of the game's size; the picture: texels [512, 1536)² of it, a green ring 16 texels wide
// around red. The rest of the page is blue, so any blue on screen came from outside the picture.
constexpr int kPage = 2048;
// The picture is 1024 texels wide and high, and the ring covers texels 512 to 527 and 1520 to 1535
// on each axis.
constexpr int kPicMin = 512, kPicMax = 1536, kRing = 16;

// Texels are stored row by row, so (x, y) is at y * kPage + x. The whole page is filled blue first
// and the picture is then written over its middle.
std::vector<uint32_t> PagePixels() {
    std::vector<uint32_t> px(static_cast<size_t>(kPage) * kPage, PixelFormat::Pack(0, 0, 255, 255));
    for (int y = kPicMin; y < kPicMax; ++y) {
        for (int x = kPicMin; x < kPicMax; ++x) {
            bool ring =
                x < kPicMin + kRing || y < kPicMin + kRing || x >= kPicMax - kRing || y >= kPicMax - kRing;
            px[static_cast<size_t>(y) * kPage + x] =
                ring ? PixelFormat::Pack(0, 255, 0, 255) : PixelFormat::Pack(255, 0, 0, 255);
        }
    }
    return px;
}

// A quad's screen corners in drawing order and the point of the picture each shows (fractions, v down).
using Corners = std::array<Vec2, 4>;
struct QuadCase {
    const char* name;
    Corners corner, uv;
};
constexpr Corners kTopDown = {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}};   // corners from the top-left
constexpr Corners kMirrored = {{{1, 0}, {0, 0}, {0, 1}, {1, 1}}};  // the same, flipped left to right
constexpr Corners kBottomUp = {{{0, 1}, {1, 1}, {1, 0}, {0, 0}}};  // from the bottom-left, as sprites are

void DrawPictureQuad(engine::Renderer2D& r, engine::TextureId tex, const QuadCase& q) {
    // The picture starts at 512 / 2048 = 0.25 and spans 1024 / 2048 = 0.5, so a fraction of 0 maps
    // to 0.25 and a fraction of 1 to 0.75 on both axes.
    const float u0 = static_cast<float>(kPicMin) / kPage,
                span = static_cast<float>(kPicMax - kPicMin) / kPage;
    const Color white(1, 1, 1, 1);
    Vertex2D v[4];
    for (int k = 0; k < 4; ++k) v[k] = {q.corner[k], white, {u0 + q.uv[k].x * span, u0 + q.uv[k].y * span}};
    // Both triangles share the diagonal from corner 0 to corner 2, so a crack between them would
    // run through the middle of the picture.
    const int i[6] = {0, 1, 2, 0, 2, 3};
    r.DrawTriangles(tex, v, i);
}

// Whether p lies inside the quad by at least `margin` pixels from every edge.
bool DeepInside(const QuadCase& q, Vec2 p, float margin) {
    auto cross = [](Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; };
    // The sign of the first turn gives the quad's winding. Multiplying by it makes "inside"
    // positive for top-down and bottom-up corner orders alike. The test holds for convex quads
    // only.
    const float turn = cross(q.corner[1] - q.corner[0], q.corner[2] - q.corner[1]) > 0 ? 1.0f : -1.0f;
    for (int k = 0; k < 4; ++k) {
        Vec2 s = q.corner[k], d = q.corner[(k + 1) % 4] - s;
        // The cross product divided by the edge length is the distance to the edge in pixels. For
        // the edge (20,20) to (1900,20) and p = (100,50) it is 1880 * 30 / 1880 = 30.
        if (turn * cross(d, p - s) / d.Length() < margin) return false;
    }
    return true;
}

TEST(SoftwareGeometryTest, LargeQuadsShowOnlyTheirOwnTexels) {
    auto renderer = SdlRenderer2D::CreateOffscreen(1920, 1080);
    ASSERT_NE(renderer, nullptr);
    EXPECT_TRUE(renderer->SplitsLargeTriangles()) << "an off-screen renderer is SDL's software one";
    engine::TextureId tex = renderer->CreateTexture(kPage, kPage, PagePixels());
    ASSERT_NE(tex, 0);
    const float c = std::cos(0.5f), s = std::sin(0.5f);
    // Turns a point given relative to the screen centre (960, 540) by 0.5 radians, so no edge of
    // that quad lines up with the pixel grid.
    auto rotated = [&](float x, float y) { return Vec2{960 + x * c - y * s, 540 + x * s + y * c}; };
    const QuadCase cases[] = {
        {"screen-wide", {{{20, 20}, {1900, 20}, {1900, 1060}, {20, 1060}}}, kTopDown},
        {"mirrored", {{{20, 20}, {1900, 20}, {1900, 1060}, {20, 1060}}}, kMirrored},
        {"bottom-up", {{{20, 1060}, {1900, 1060}, {1900, 20}, {20, 20}}}, kBottomUp},
        {"fractional", {{{11.3f, 1071.6f}, {1907.8f, 1071.6f}, {1907.8f, 8.2f}, {11.3f, 8.2f}}}, kBottomUp},
        {"reaching off screen", {{{-700, -300}, {2600, -300}, {2600, 1400}, {-700, 1400}}}, kTopDown},
        {"rotated",
         {{rotated(-600, -400), rotated(600, -400), rotated(600, 400), rotated(-600, 400)}},
         kTopDown},
        {"tall and thin", {{{900, 5}, {1020, 5}, {1020, 1075}, {900, 1075}}}, kBottomUp},
    };
    for (const QuadCase& q : cases) {
        renderer->BeginFrame(Color(0, 0, 0, 1));
        DrawPictureQuad(*renderer, tex, q);
        renderer->EndFrame();
        std::vector<uint32_t> px;
        ASSERT_TRUE(renderer->ReadPixels(px));
        // Screen pixels per texel along the longer axis of the picture.
        const float texel =
            std::max(Vec2::Distance(q.corner[0], q.corner[1]), Vec2::Distance(q.corner[1], q.corner[2])) /
            static_cast<float>(kPicMax - kPicMin);
        int checked = 0, stray = 0, notRed = 0;
        // Every third pixel in each direction is enough: 640 * 360 = 230400 samples per case
        // before the margin test.
        for (int y = 0; y < 1080; y += 3) {
            for (int x = 0; x < 1920; x += 3) {
                const Vec2 p{x + 0.5f, y + 0.5f};
                // Pixels near an edge may mix with the background or a neighbouring texel, so they
                // are left out. For the screen-wide case a texel is 1880 / 1024 = 1.84 pixels,
                // which makes the margin about 4.8 pixels.
                if (!DeepInside(q, p, 3.0f + texel)) continue;
                const uint32_t c = px[static_cast<size_t>(y) * 1920 + x];
                ++checked;
                // Channel 2 is blue, which neither the picture nor the black background contains.
                // The 8 leaves room for rounding.
                if (PixelFormat::Channel(c, 2) > 8) ++stray;
                // One texel further in than the ring only red may show. In the screen-wide case
                // that starts 3 + 17 * 1.84, about 34 pixels, from the edges. A black gap between
                // pieces has no blue and so is not stray, but it is caught here by its missing
                // red.
                if (DeepInside(q, p, 3.0f + (kRing + 1) * texel) &&
                    (PixelFormat::Channel(c, 0) < 247 || PixelFormat::Channel(c, 1) > 8)) {
                    ++notRed;
                }
            }
        }
        // Without this the two zero counts below would also pass if no pixel had been looked at.
        EXPECT_GT(checked, 1000) << q.name;
        EXPECT_EQ(stray, 0) << q.name << ": texels from outside the picture";
        EXPECT_EQ(notRed, 0) << q.name << ": texels from elsewhere in the picture";
        // More than two submitted triangles proves that the quad was cut, while the frame
        // statistics still report the two the caller drew.
        EXPECT_GT(renderer->LastFrameSubmittedTriangles(), 2) << q.name;
        EXPECT_EQ(renderer->LastFrameStats().triangles, 2)
            << q.name << ": the caller's triangles are counted";
    }
}

TEST(SoftwareGeometryTest, SmallAndUntexturedTrianglesReachSdlUncut) {
    auto renderer = SdlRenderer2D::CreateOffscreen(640, 480);
    ASSERT_NE(renderer, nullptr);
    engine::TextureId tex = renderer->CreateTexture(kPage, kPage, PagePixels());
    // The longest edge of this quad is its diagonal, 90 * √2 or about 127.3 pixels, just under the
    // limit of 128 used in the split tests below.
    const QuadCase small{"small", {{{10, 10}, {100, 10}, {100, 100}, {10, 100}}}, kTopDown};
    const QuadCase large{"large", {{{0, 0}, {640, 0}, {640, 480}, {0, 480}}}, kTopDown};
    renderer->BeginFrame(Color(0, 0, 0, 1));
    DrawPictureQuad(*renderer, tex, small);
    // Texture 0 means untextured. This quad fills the output and is far over any small size, yet
    // it stays at two triangles because there are no texels to get wrong.
    DrawPictureQuad(*renderer, 0, large);
    renderer->EndFrame();
    EXPECT_EQ(renderer->LastFrameSubmittedTriangles(), 4);
    EXPECT_EQ(renderer->LastFrameStats().triangles, 4);
}

// Twice the signed area of triangle (a, b, c).
float Area2(const SDL_FPoint& a, const SDL_FPoint& b, const SDL_FPoint& c) {
    // With y pointing down, the order (0,0), (1,0), (0,1) gives +1; swapping two corners flips the
    // sign. The split test relies on this to check winding.
    return (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
}

TEST(SoftwareGeometryTest, SplitPiecesAreSmallSeamlessAndKeepTheirTexels) {
    // A quad 1000 × 600 with texture coordinates and colour varying across it; its corner (900, 500)
    // is the only part off the 950 × 560 output.
    auto vertexAt = [](float x, float y) {
        // Every attribute is linear in the position, so interpolating along any cut must give the
        // same value as calling this at the cut point. At (500, 300) that is texture (0.35, 0.4)
        // with red and blue 127.
        SDL_Vertex v;
        v.position = {x, y};
        v.tex_coord = {0.1f + x / 2000.0f, 0.2f + y / 1500.0f};
        v.color = {static_cast<uint8_t>(x / 1000.0f * 254.0f), 255, static_cast<uint8_t>(y / 600.0f * 254.0f),
                   255};
        return v;
    };
    std::vector<SDL_Vertex> vertices = {vertexAt(0, 0), vertexAt(1000, 0), vertexAt(1000, 600),
                                        vertexAt(0, 600)};
    std::vector<int> first, second;
    // New corners are appended to the shared vertex list, so indices 0 to 3 stay valid for the
    // second call. The last three arguments are the longest edge allowed and the output's width
    // and height.
    SdlRenderer2D::AppendSplit(vertices, first, 0, 1, 2, 128.0f, 950.0f, 560.0f);
    SdlRenderer2D::AppendSplit(vertices, second, 0, 2, 3, 128.0f, 950.0f, 560.0f);
    ASSERT_FALSE(first.empty());
    ASSERT_FALSE(second.empty());

    // Every corner where the two halves meet along the diagonal (0,0)–(1000,600), by position.
    auto onDiagonal = [&](const std::vector<int>& idx) {
        std::map<std::pair<float, float>, int> points;
        for (int i : idx) {
            const SDL_FPoint p = vertices[static_cast<size_t>(i)].position;
            const bool onScreen = p.x <= 950.0f && p.y <= 560.0f;  // pieces beyond may be dropped
            // The diagonal is the line y = 0.6x, where 600x - 1000y is zero. Points are keyed by
            // their exact floats, so two halves that differ only in the last bit count as a
            // mismatch.
            if (onScreen && std::fabs(p.x * 600.0f - p.y * 1000.0f) < 1e-2f) ++points[{p.x, p.y}];
        }
        return points;
    };
    double area = 0;
    for (const std::vector<int>* idx : {&first, &second}) {
        ASSERT_EQ(idx->size() % 3, 0u);
        for (size_t t = 0; t < idx->size(); t += 3) {
            // Pointers into the vertex list are fine here because nothing is appended to it while
            // the pieces are checked.
            const SDL_Vertex* v[3];
            for (int k = 0; k < 3; ++k) v[k] = &vertices[static_cast<size_t>((*idx)[t + k])];
            for (int k = 0; k < 3; ++k) {
                const SDL_FPoint &p = v[k]->position, &q = v[(k + 1) % 3]->position;
                EXPECT_LE(std::hypot(q.x - p.x, q.y - p.y), 128.0f + 1e-3f);
                // Texture coordinates and colour stay where the whole quad puts them.
                const SDL_Vertex expected = vertexAt(p.x, p.y);
                EXPECT_NEAR(v[k]->tex_coord.x, expected.tex_coord.x, 1e-5f);
                EXPECT_NEAR(v[k]->tex_coord.y, expected.tex_coord.y, 1e-5f);
                // Colours are whole numbers cut down from fractions, so a cut corner can differ
                // from the formula by about one step.
                EXPECT_NEAR(v[k]->color.r, expected.color.r, 1.5);
                EXPECT_NEAR(v[k]->color.b, expected.color.b, 1.5);
            }
            float a2 = Area2(v[0]->position, v[1]->position, v[2]->position);
            EXPECT_GT(a2, 0.0f) << "pieces keep the winding of their triangle";
            area += a2 / 2.0;
            // Nothing wholly beyond the output's right or bottom side is kept.
            bool pastRight = true, pastBottom = true;
            // A piece is past a side only if all three corners are, so one that merely reaches
            // over the side, or touches 950 exactly, must be kept.
            for (const SDL_Vertex* k : v) {
                pastRight = pastRight && k->position.x > 950.0f;
                pastBottom = pastBottom && k->position.y > 560.0f;
            }
            EXPECT_FALSE(pastRight || pastBottom);
        }
    }
    // The pieces tile the quad but for what was dropped beyond the output, which is little.
    EXPECT_LE(area, 600000.0 + 1.0);
    // The strips beyond the output are 50 * 600 and 40 * 1000, so at least 530000 of the 600000
    // must remain. Their common corner is subtracted twice, which only loosens the bound. The
    // upper bound above catches overlapping pieces.
    EXPECT_GT(area, 600000.0 - 50.0 * 600.0 - 40.0 * 1000.0);
    // Both halves cut their shared diagonal at the same points: no cracks between them.
    std::map<std::pair<float, float>, int> a = onDiagonal(first), b = onDiagonal(second);
    // The far end (1000, 600) lies off the output and is not counted, so more than two points
    // means the diagonal was really cut on screen. Two uncut halves would agree without proving
    // anything.
    ASSERT_GT(a.size(), 2u);
    std::vector<std::pair<float, float>> keysA, keysB;
    // Only positions are compared: the number of pieces that meet at a point may differ between
    // the halves. The map is sorted, so both lists come out in the same order.
    for (const auto& [k, n] : a) keysA.push_back(k);
    for (const auto& [k, n] : b) keysB.push_back(k);
    EXPECT_EQ(keysA, keysB);
}

TEST(SoftwareGeometryTest, TrianglesWhollyOffTheOutputOrNotFiniteStayBounded) {
    std::vector<SDL_Vertex> vertices(6);
    // All three corners have x below 0, so this large triangle cannot touch the 100 × 100 output.
    vertices[0].position = {-5000, 10};
    vertices[1].position = {-10, 10};
    vertices[2].position = {-10, 4000};
    vertices[3].position = {10, 10};
    // No number of cuts makes an edge to infinity short enough, so such a triangle has to be
    // refused before splitting starts.
    vertices[4].position = {INFINITY, 10};
    vertices[5].position = {10, 20};
    std::vector<int> indices;
    SdlRenderer2D::AppendSplit(vertices, indices, 0, 1, 2, 128.0f, 100.0f, 100.0f);
    EXPECT_TRUE(indices.empty()) << "left of the output: dropped, not cut";
    // An unchanged vertex count shows that the triangle was dropped before any cutting, not cut
    // into pieces that were then thrown away.
    EXPECT_EQ(vertices.size(), 6u);
    SdlRenderer2D::AppendSplit(vertices, indices, 3, 4, 5, 128.0f, 100.0f, 100.0f);
    EXPECT_TRUE(indices.empty()) << "a corner at infinity: dropped, SDL would read outside the texture";
    // Comparisons with NaN are false, so a check written only as "longer than" or "beyond" would
    // let this corner through.
    vertices[4].position = {NAN, 10};
    SdlRenderer2D::AppendSplit(vertices, indices, 3, 4, 5, 128.0f, 100.0f, 100.0f);
    EXPECT_TRUE(indices.empty());
    EXPECT_EQ(vertices.size(), 6u);
}

TEST(AdditiveBlendTest, SdlAddsColourTimesAlphaAndBreaksBatches) {
    auto renderer = SdlRenderer2D::CreateOffscreen(64, 32);
    ASSERT_NE(renderer, nullptr);
    // A plain white texture leaves the vertex colour unchanged, so the expected values follow from
    // colour and alpha alone.
    std::vector<uint32_t> white(4 * 4, PixelFormat::Pack(255, 255, 255, 255));
    engine::TextureId tex = renderer->CreateTexture(4, 4, white);
    auto quad = [&](float x0, float x1, Color c, BlendMode blend) {
        const Vertex2D v[4] = {
            {{x0, 0}, c, {0, 0}}, {{x1, 0}, c, {1, 0}}, {{x1, 32}, c, {1, 1}}, {{x0, 32}, c, {0, 1}}};
        const int i[6] = {0, 1, 2, 0, 2, 3};
        renderer->DrawTriangles(tex, v, i, blend);
    };
    renderer->BeginFrame(Color(100 / 255.0f, 50 / 255.0f, 0, 1));
    // The quads overlap so that one frame shows three results: x from 16 to 32 is added to once, x
    // below 16 twice, and x from 32 on is alpha blended.
    quad(0, 32, Color(0, 100 / 255.0f, 1, 0.5f), BlendMode::Additive);
    quad(0, 16, Color(0, 100 / 255.0f, 1, 0.5f), BlendMode::Additive);  // same batch, added twice
    quad(32, 64, Color(0, 100 / 255.0f, 1, 0.5f), BlendMode::Alpha);
    renderer->EndFrame();
    EXPECT_EQ(renderer->LastFrameStats().drawCalls, 2) << "one batch per run of one blend mode";
    std::vector<uint32_t> px;
    ASSERT_TRUE(renderer->ReadPixels(px));
    auto at = [&](int x, int c) { return PixelFormat::Channel(px[static_cast<size_t>(16) * 64 + x], c); };
    // Additive: destination + colour × alpha (100·0.5 = 50, 255·0.5 ≈ 128 a time).
    EXPECT_NEAR(at(24, 0), 100, 1);
    // Green starts at 50 and gains 50 with each additive quad: 100 here after one, 150 at x = 8
    // after two.
    EXPECT_NEAR(at(24, 1), 100, 2);
    EXPECT_NEAR(at(24, 2), 128, 2);
    EXPECT_NEAR(at(8, 1), 150, 3);
    EXPECT_NEAR(at(8, 2), 255, 1) << "sums saturate";
    // Alpha: halfway between destination and colour.
    EXPECT_NEAR(at(48, 0), 50, 2);
    // Alpha blending gives 50 * 0.5 + 100 * 0.5 = 75, where adding would have given 100.
    EXPECT_NEAR(at(48, 1), 75, 2);
    EXPECT_NEAR(at(48, 2), 128, 2);

    // Untextured triangles take the mode too, and the next frame starts from alpha blending.
    renderer->BeginFrame(Color(100 / 255.0f, 0, 0, 1));
    const Vertex2D v[3] = {{{0, 0}, Color(0.2f, 0, 0, 1), {}},
                           {{64, 0}, Color(0.2f, 0, 0, 1), {}},
                           {{0, 64}, Color(0.2f, 0, 0, 1), {}}};
    const int i[3] = {0, 1, 2};
    renderer->DrawTriangles(0, v, i, BlendMode::Additive);
    renderer->EndFrame();
    ASSERT_TRUE(renderer->ReadPixels(px));
    // 0.2 * 255 = 51 is added to the background's 100. The triangle reaches below the 32-pixel
    // output, but pixel (2, 2) is well inside it.
    EXPECT_NEAR(PixelFormat::Channel(px[static_cast<size_t>(2) * 64 + 2], 0), 151, 2);
    renderer->BeginFrame(Color(100 / 255.0f, 0, 0, 1));
    // With no mode given the opaque colour replaces the background, giving 51. A mode left over
    // from the frame before would give 151 again.
    renderer->DrawTriangles(0, v, i);
    renderer->EndFrame();
    ASSERT_TRUE(renderer->ReadPixels(px));
    EXPECT_NEAR(PixelFormat::Channel(px[static_cast<size_t>(2) * 64 + 2], 0), 51, 2);
}

TEST(AdditiveBlendTest, NullRendererBatchesAndCountsLikeSdl) {
    engine::NullRenderer2D null(64, 32);
    auto sdl = SdlRenderer2D::CreateOffscreen(64, 32);
    ASSERT_NE(sdl, nullptr);
    std::vector<uint32_t> white(4 * 4, PixelFormat::Pack(255, 255, 255, 255));
    const Vertex2D v[3] = {{{0, 0}, Color(1, 1, 1, 1), {0, 0}},
                           {{8, 0}, Color(1, 1, 1, 1), {1, 0}},
                           {{0, 8}, Color(1, 1, 1, 1), {0, 1}}};
    const int i[3] = {0, 1, 2};
    // The runs are two alpha, two additive, one alpha and one additive: four batches for six
    // triangles, three of them additive.
    const BlendMode sequence[] = {BlendMode::Alpha,    BlendMode::Alpha, BlendMode::Additive,
                                  BlendMode::Additive, BlendMode::Alpha, BlendMode::Additive};
    // The casts give both list elements the same base pointer type, which the braced list needs.
    for (engine::Renderer2D* r :
         {static_cast<engine::Renderer2D*>(&null), static_cast<engine::Renderer2D*>(sdl.get())}) {
        engine::TextureId tex = r->CreateTexture(4, 4, white);
        r->BeginFrame(Color(0, 0, 0, 1));
        for (BlendMode b : sequence) r->DrawTriangles(tex, v, i, b);
        r->EndFrame();
        EXPECT_EQ(r->LastFrameStats().drawCalls, 4);
        EXPECT_EQ(r->LastFrameStats().triangles, 6);
    }
    EXPECT_EQ(null.LastFrameAdditiveTriangles(), 3);
}

class SpriteBlendTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine->SetRenderer(&screen);
        auto& cam = scene->CreateObject("camera");
        cam.transform().SetPosition({0, 0, -10});
        cam.AddComponent<engine::Camera2D>().orthographicSize = 5.0f;
        std::vector<uint32_t> white(12 * 12, PixelFormat::Pack(255, 255, 255, 255));
        // The sprite is one unit wide, so a tiled width of 3 makes three copies.
        sprite = atlas.Add("glow", 12, 12, white, {1, 1}, {0.5f, 0.5f});
    }
    // A tiled width of 0, the default, draws the sprite once. The sorting order decides which
    // sprites follow each other and so where batches can join.
    engine::SpriteRenderer& Add(int order, bool additive, float tiledWidth = 0.0f) {
        auto& r = scene->CreateObject("s").AddComponent<engine::SpriteRenderer>();
        r.sprite = sprite;
        r.sortingOrder = order;
        r.additive = additive;
        r.tiledWidth = tiledWidth;
        return r;
    }

    engine::NullRenderer2D screen{1000, 750};
    engine::SpriteAtlas atlas{16};
    const engine::Sprite* sprite = nullptr;  // not owning
};

TEST_F(SpriteBlendTest, AdditiveSpritesDrawAdditivelyInTheirOwnBatches) {
    Add(0, false);
    Add(1, true);
    Add(2, true, 3.0f);  // three copies side by side, all additive
    Add(3, false);
    Frames(1);
    // The single additive sprite gives 2 triangles and the tiled one 3 * 2 = 6, so 8 are additive.
    // The two alpha sprites add 4 more for a total of 12.
    EXPECT_EQ(screen.LastFrameAdditiveTriangles(), 8);
    EXPECT_EQ(screen.LastFrameStats().triangles, 12);
    EXPECT_EQ(screen.LastFrameStats().drawCalls, 3) << "one page, broken where the blend mode changes";
}

TEST_F(SpriteBlendTest, DrawContextPassesTheBlendModeOfWorldTriangles) {
    // The context is built by hand on the null renderer, so this checks the blend mode's way
    // through it without a scene, a camera or a sprite renderer.
    engine::DrawContext context(screen, engine::Affine2D{}, engine::Rect{-5, -5, 10, 10});
    const Vertex2D v[3] = {
        {{0, 0}, Color(1, 1, 1, 1), {}}, {{1, 0}, Color(1, 1, 1, 1), {}}, {{0, 1}, Color(1, 1, 1, 1), {}}};
    const int i[3] = {0, 1, 2};
    screen.BeginFrame(Color(0, 0, 0, 1));
    context.DrawWorldTriangles(0, v, i, BlendMode::Additive);
    // Leaving out the mode must mean alpha, even straight after an additive call.
    context.DrawWorldTriangles(0, v, i);
    context.DrawSprite(*sprite, engine::Affine2D{}, Color(1, 1, 1, 1), false, false, BlendMode::Additive);
    screen.EndFrame();
    // One additive world triangle and the two of the sprite's quad make three. The modes run
    // additive, alpha, additive, so no two neighbouring calls can share a batch.
    EXPECT_EQ(screen.LastFrameAdditiveTriangles(), 3);
    EXPECT_EQ(screen.LastFrameStats().drawCalls, 3);
}

}  // namespace
