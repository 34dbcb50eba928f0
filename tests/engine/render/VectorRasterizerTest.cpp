// VectorRasterizer: colours and coverage at known pixels of tiny pictures, y-up art to y-down rows,
// gradients, outlines, fill rules, opacity and compositing order.
#include <gtest/gtest.h>

#include "engine/render/PixelFormat.h"
#include "engine/render/VectorArt.h"
#include "engine/render/VectorRasterizer.h"

namespace {
using engine::Color;
using engine::PixelFormat;
using engine::Vec2;
using engine::VectorArt;
using engine::VectorRasterizer;
using Shape = VectorArt::Shape;

VectorArt::Paint Solid(Color c) {
    VectorArt::Paint p;
    p.kind = VectorArt::Paint::Kind::Solid;
    p.color = c;
    return p;
}

Shape RectShape(float x, float y, float w, float h, Color c) {
    Shape s;
    s.kind = Shape::Kind::RoundedRect;
    s.rect = {x, y, w, h};
    s.fill = Solid(c);
    return s;
}

// A picture of side × side pixels over art coordinates [0, side]².
VectorArt Art(int side, std::vector<Shape> shapes) {
    VectorArt art;
    art.size = {static_cast<float>(side), static_cast<float>(side)};
    art.pixelsPerUnit = 1.0f;
    art.viewBox = {0, 0, static_cast<float>(side), static_cast<float>(side)};
    art.shapes = std::move(shapes);
    return art;
}

struct Image {
    int side;
    std::vector<uint32_t> pixels;
    int Channel(int x, int y, int c) const {
        return PixelFormat::Channel(pixels[static_cast<size_t>(y) * side + x], c);
    }
    int Alpha(int x, int y) const { return Channel(x, y, 3); }
};

Image Render(const VectorArt& art) {
    int w = 0, h = 0;
    VectorRasterizer::PixelSize(art, 4096, w, h);
    return {w, VectorRasterizer::Rasterize(art, w, h)};
}

const Color kRed{1, 0, 0, 1};
const Color kBlue{0, 0, 1, 1};

TEST(VectorRasterizerTest, SolidRectsGiveTheirColoursAtKnownPixels) {
    Image img = Render(Art(4, {RectShape(0, 0, 2, 4, kRed), RectShape(2, 0, 2, 4, kBlue)}));
    ASSERT_EQ(img.pixels.size(), 16u);
    for (int y = 0; y < 4; ++y) {
        EXPECT_EQ(img.pixels[static_cast<size_t>(y) * 4 + 1], PixelFormat::Pack(255, 0, 0, 255)) << y;
        EXPECT_EQ(img.pixels[static_cast<size_t>(y) * 4 + 2], PixelFormat::Pack(0, 0, 255, 255)) << y;
    }
}

TEST(VectorRasterizerTest, ArtIsYUpRowsAreYDown) {
    Image img = Render(Art(4, {RectShape(0, 3, 4, 1, Color(0, 1, 0, 1))}));
    EXPECT_EQ(img.Alpha(0, 0), 255) << "the top of the art is row 0";
    EXPECT_EQ(img.Channel(2, 0, 1), 255);
    EXPECT_EQ(img.Alpha(0, 3), 0);
}

TEST(VectorRasterizerTest, PartialCoverageIsAntiAliased) {
    // x from 0 to 1.5: pixel 1 is half covered, and keeps the full colour (straight alpha).
    Image img = Render(Art(4, {RectShape(0, 0, 1.5f, 4, kRed)}));
    EXPECT_EQ(img.Alpha(0, 1), 255);
    EXPECT_NEAR(img.Alpha(1, 1), 128, 2);
    EXPECT_EQ(img.Channel(1, 1, 0), 255);
    EXPECT_EQ(img.Alpha(2, 1), 0);
    // Horizontal edge at y = 2.25 (art): row 1 covers art y [2, 3], a quarter inside.
    Image top = Render(Art(4, {RectShape(0, 0, 4, 2.25f, kRed)}));
    EXPECT_NEAR(top.Alpha(1, 1), 64, 3);
    EXPECT_EQ(top.Alpha(1, 2), 255);
}

TEST(VectorRasterizerTest, CircleCoversInsideAndFadesAtTheRim) {
    Shape c;
    c.kind = Shape::Kind::Circle;
    c.center = {8, 8};
    c.radii = {6, 6};
    c.fill = Solid(kBlue);
    Image img = Render(Art(16, {c}));
    EXPECT_EQ(img.Alpha(8, 8), 255);
    EXPECT_EQ(img.Alpha(4, 8), 255);
    EXPECT_EQ(img.Alpha(0, 0), 0);
    EXPECT_EQ(img.Alpha(15, 8), 0);
    // Pixel column 2 spans x 2..3 at the left rim (x = 2): nearly fully covered at the middle row.
    EXPECT_GT(img.Alpha(2, 8), 200);
    EXPECT_LT(img.Alpha(1, 8), 10);
    // A diagonal rim pixel is partly covered: neither empty nor full.
    int rim = img.Alpha(3, 3);
    EXPECT_GT(rim, 10);
    EXPECT_LT(rim, 245);
    // Total coverage ≈ the disc's area (π·36 ≈ 113.1 pixels).
    double area = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) area += img.Alpha(x, y) / 255.0;
    EXPECT_NEAR(area, 113.1, 1.0);
}

TEST(VectorRasterizerTest, LinearGradientRunsBetweenItsPoints) {
    Shape s = RectShape(0, 0, 4, 4, kRed);
    s.fill.kind = VectorArt::Paint::Kind::Linear;
    s.fill.from = {0, 0};
    s.fill.to = {4, 0};
    s.fill.stops = {{0.0f, Color(0, 0, 0, 1)}, {1.0f, Color(1, 1, 1, 1)}};
    Image img = Render(Art(4, {s}));
    // Pixel centres at x = 0.5 … 3.5 → 0.125 … 0.875 of the way.
    const int expected[4] = {32, 96, 159, 223};
    for (int x = 0; x < 4; ++x) EXPECT_NEAR(img.Channel(x, 2, 0), expected[x], 1) << x;
}

TEST(VectorRasterizerTest, StrokeFollowsThePathWithCaps) {
    Shape line;
    line.kind = Shape::Kind::Path;
    line.closed = false;
    line.points = {{2, 4}, {6, 4}};
    line.stroke.paint = Solid(kRed);
    line.stroke.width = 2;  // covers art y 3..5 → rows 3 and 4 of 8
    line.stroke.roundCaps = false;
    Image butt = Render(Art(8, {line}));
    EXPECT_EQ(butt.Alpha(4, 3), 255);
    EXPECT_EQ(butt.Alpha(4, 4), 255);
    EXPECT_EQ(butt.Alpha(4, 2), 0);
    EXPECT_EQ(butt.Alpha(4, 5), 0);
    EXPECT_EQ(butt.Alpha(1, 3), 0) << "a butt cap stops at the end point";
    line.stroke.roundCaps = true;
    Image round = Render(Art(8, {line}));
    EXPECT_GT(round.Alpha(1, 3), 100) << "a round cap reaches a half width past the end";
    EXPECT_LE(round.Alpha(0, 3), 2) << "and no further than a twentieth of a pixel";
}

TEST(VectorRasterizerTest, MiterJoinsFillTheCornersRoundJoinsDoNot) {
    Shape square;
    square.kind = Shape::Kind::Polygon;
    square.points = {{4, 4}, {12, 4}, {12, 12}, {4, 12}};
    square.stroke.paint = Solid(kRed);
    square.stroke.width = 4;  // outer edge at 2 and 14
    square.stroke.roundJoins = false;
    Image miter = Render(Art(16, {square}));
    EXPECT_EQ(miter.Alpha(2, 2), 255) << "the outer corner of a miter is square";
    EXPECT_EQ(miter.Alpha(8, 8), 0) << "an outline leaves the inside empty";
    square.stroke.roundJoins = true;
    Image round = Render(Art(16, {square}));
    EXPECT_LT(round.Alpha(2, 2), 128) << "a round join cuts the corner";
    EXPECT_EQ(round.Alpha(3, 8), 255);
}

TEST(VectorRasterizerTest, FillRulesDecideTheStarsMiddle) {
    Shape star;
    star.kind = Shape::Kind::Polygon;
    // A pentagram drawn in one stroke: its centre is wound twice.
    for (int i = 0; i < 5; ++i) {
        float a = engine::kPi / 2 + static_cast<float>(i) * 4.0f * engine::kPi / 5.0f;
        star.points.push_back(Vec2{20, 20} + Vec2{std::cos(a), std::sin(a)} * 18.0f);
    }
    star.fill = Solid(kRed);
    Image nonzero = Render(Art(40, {star}));
    EXPECT_EQ(nonzero.Alpha(20, 20), 255);
    star.evenOdd = true;
    Image evenOdd = Render(Art(40, {star}));
    EXPECT_EQ(evenOdd.Alpha(20, 20), 0);
    EXPECT_EQ(evenOdd.Alpha(20, 10), 255) << "the points stay filled";
}

TEST(VectorRasterizerTest, OpacityAndOrderComposite) {
    Shape under = RectShape(0, 0, 4, 4, kRed);
    Shape over = RectShape(0, 0, 4, 4, kBlue);
    over.opacity = 0.5f;
    Image img = Render(Art(4, {under, over}));
    EXPECT_EQ(img.Alpha(1, 1), 255);
    EXPECT_NEAR(img.Channel(1, 1, 0), 128, 1);
    EXPECT_NEAR(img.Channel(1, 1, 2), 128, 1);
    Image alone = Render(Art(4, {over}));
    EXPECT_NEAR(alone.Alpha(1, 1), 128, 1);
    EXPECT_EQ(alone.Channel(1, 1, 2), 255);
}

TEST(VectorRasterizerTest, TransparentNeighboursTakeTheShapesColour) {
    Image img = Render(Art(4, {RectShape(0, 0, 2, 4, kBlue)}));
    EXPECT_EQ(img.Alpha(2, 1), 0);
    EXPECT_EQ(img.Channel(2, 1, 2), 255) << "a filtered edge fades to blue, not to black";
}

TEST(VectorRasterizerTest, PixelSizeFollowsResolutionAndCapsTheLongerSide) {
    VectorArt art;
    art.size = {4.0f, 1.0f};
    art.pixelsPerUnit = 100.0f;
    int w = 0, h = 0;
    VectorRasterizer::PixelSize(art, 2044, w, h);
    EXPECT_EQ(w, 400);
    EXPECT_EQ(h, 100);
    art.size = {40.0f, 10.0f};
    VectorRasterizer::PixelSize(art, 2044, w, h);
    EXPECT_EQ(w, 2044);
    EXPECT_EQ(h, 511);
}

}  // namespace
