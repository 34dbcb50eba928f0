// VectorRasterizer: colours and coverage at known pixels of tiny pictures, y-up art to y-down rows,
// gradients, outlines, fill rules, opacity and compositing order; shipped art drawn shape by shape
// inside each shape's box matches the same art drawn over the whole picture for every shape.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/content/ContentPath.h"
#include "engine/render/PixelFormat.h"
#include "engine/render/VectorArt.h"
#include "engine/render/VectorArtReader.h"
#include "engine/render/VectorRasterizer.h"

namespace {
using engine::Color;
using engine::PixelFormat;
using engine::Vec2;
using engine::VectorArt;
using engine::VectorRasterizer;
using Shape = VectorArt::Shape;

// Sets just the kind and colour; gradient points and stops keep their defaults.
VectorArt::Paint Solid(Color c) {
    VectorArt::Paint p;
    p.kind = VectorArt::Paint::Kind::Solid;
    p.color = c;
    return p;
}

// (x, y) is the lower left corner, since art runs upwards. The corner radius is left at its
// default, and so are the stroke and opacity, which tests change on the returned shape.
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
    // Size equal to side at one pixel per unit makes an art unit exactly one pixel, so the
    // expected values below can be worked out from the coordinates.
    art.pixelsPerUnit = 1.0f;
    art.viewBox = {0, 0, static_cast<float>(side), static_cast<float>(side)};
    art.shapes = std::move(shapes);
    return art;
}

// A rendered square picture. side serves as both the width and the row stride, and row 0 is the
// top.
struct Image {
    int side;
    std::vector<uint32_t> pixels;
    // c runs from 0 to 3 for red, green, blue and alpha. x and y must lie inside the picture, as
    // nothing is checked here.
    int Channel(int x, int y, int c) const {
        return PixelFormat::Channel(pixels[static_cast<size_t>(y) * side + x], c);
    }
    int Alpha(int x, int y) const { return Channel(x, y, 3); }
};

// Draws the art at its natural size. Only the width is kept in the result, so the art has to be
// square; the limit of 4096 is far above the sizes used with it.
Image Render(const VectorArt& art) {
    int w = 0, h = 0;
    VectorRasterizer::PixelSize(art, 4096, w, h);
    return {w, VectorRasterizer::Rasterize(art, w, h)};
}

const Color kRed{1, 0, 0, 1};
const Color kBlue{0, 0, 1, 1};

// The whole-picture way of drawing: every shape's coverage and compositing over every pixel. Drawing
// each shape inside its own box must give the very same bytes.
std::vector<uint32_t> WholePictureRasterize(const VectorArt& art, int width, int height) {
    using Contour = VectorRasterizer::Contour;
    const engine::Rect& vb = art.viewBox;
    // Pixels per art unit, separately for x and y because the cases stretch art to sizes that need
    // not keep its proportions.
    const float sx = static_cast<float>(width) / vb.width, sy = static_cast<float>(height) / vb.height;
    // A twentieth of a pixel, expressed in art units. Dividing by the larger scale keeps curves
    // within that error on both axes: at scales 2 and 4 it is 0.0125, or 0.05 pixel along the
    // finer axis.
    const float tolerance = 0.05f / std::max(sx, sy);
    // Maps art to pixels and turns y over, so the top of the view box becomes row 0. The contours
    // are taken by value: the outline must stay in art units, because the stroke is built from it
    // after the fill has been drawn.
    auto toPixels = [&](std::vector<Contour> c) {
        for (Contour& k : c)
            for (Vec2& p : k) p = {(p.x - vb.x) * sx, (vb.yMax() - p.y) * sy};
        return c;
    };
    // The cast comes before the multiplication so that the product is formed in size_t and not in
    // int.
    const size_t n = static_cast<size_t>(width) * height;
    // canvas holds four floats a pixel with colour already multiplied by alpha. coverage is shared
    // scratch space: Coverage fills it, then composite reads it through its capture, so the two
    // calls must stay in that order.
    std::vector<float> canvas(n * 4, 0.0f), coverage;
    auto composite = [&](const VectorArt::Paint& paint, float opacity) {
        for (int py = 0; py < height; ++py) {
            for (int px = 0; px < width; ++px) {
                size_t i = static_cast<size_t>(py) * width + px;
                if (coverage[i] <= 0.0f) continue;
                // The paint is sampled at the pixel's centre, taken back to art coordinates by the
                // inverse of toPixels, so gradients follow the art and not the pixel grid.
                Color c = paint.At({vb.x + (static_cast<float>(px) + 0.5f) / sx,
                                    vb.yMax() - (static_cast<float>(py) + 0.5f) / sy});
                float a = c.a * opacity * coverage[i];
                float* d = &canvas[i * 4];
                // The new colour goes over the old one. Half-opaque blue on opaque red has a = 0.5
                // and leaves red 0.5, blue 0.5 and alpha 0.5 + 1 * 0.5 = 1.
                d[0] = c.r * a + d[0] * (1 - a);
                d[1] = c.g * a + d[1] * (1 - a);
                d[2] = c.b * a + d[2] * (1 - a);
                d[3] = a + d[3] * (1 - a);
            }
        }
    };
    // Later shapes lie over earlier ones, and within a shape the stroke is drawn after the fill,
    // so it covers the inner half of its own width.
    for (const Shape& shape : art.shapes) {
        std::vector<Contour> outline = VectorRasterizer::ShapeOutline(shape, tolerance);
        if (shape.fill.IsVisible()) {
            VectorRasterizer::Coverage(toPixels(outline), shape.evenOdd, width, height, coverage);
            composite(shape.fill, shape.opacity);
        }
        if (shape.stroke.paint.IsVisible() && shape.stroke.width > 0) {
            // A path is the one kind that can be open; the others are stroked all the way round.
            bool closed = shape.kind != Shape::Kind::Path || shape.closed;
            std::vector<Contour> pieces;
            for (const Contour& c : outline) {
                // Stroke pieces are built in art units and mapped to pixels afterwards, so the
                // line width scales with the picture.
                auto s = VectorRasterizer::StrokeContours(c, closed, shape.stroke, tolerance);
                pieces.insert(pieces.end(), s.begin(), s.end());
            }
            // The pieces are covered together under the nonzero rule. Drawn one by one, a
            // translucent stroke would be blended twice where pieces overlap; under the even-odd
            // rule an overlap could drop out as a hole.
            VectorRasterizer::Coverage(toPixels(pieces), false, width, height, coverage);
            composite(shape.stroke.paint, shape.opacity);
        }
    }
    // Straight alpha, transparent pixels taking their covered neighbours' colour (two passes).
    std::vector<float> rgb(n * 3, 0.0f);
    // Marks the pixels whose colour can be used to fill in a neighbour.
    std::vector<uint8_t> known(n, 0);
    for (size_t i = 0; i < n; ++i) {
        float a = canvas[i * 4 + 3];
        // Dividing by an alpha this close to zero would blow up rounding errors, so the pixel is
        // left to take its colour from its neighbours.
        if (a <= 1e-6f) continue;
        for (int k = 0; k < 3; ++k) rgb[i * 3 + k] = std::clamp(canvas[i * 4 + k] / a, 0.0f, 1.0f);
        known[i] = 1;
    }
    for (int pass = 0; pass < 2; ++pass) {
        // Results of this pass are marked in a copy. Were they marked in known at once, pixels
        // further along would average colours made a moment ago, and the outcome would depend on
        // the scan direction.
        std::vector<uint8_t> next = known;
        for (int py = 0; py < height; ++py) {
            for (int px = 0; px < width; ++px) {
                size_t i = static_cast<size_t>(py) * width + px;
                if (known[i]) continue;
                float sum[3] = {0, 0, 0};
                int count = 0;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        int qx = px + dx, qy = py + dy;
                        if (qx < 0 || qy < 0 || qx >= width || qy >= height) continue;
                        size_t j = static_cast<size_t>(qy) * width + qx;
                        if (!known[j]) continue;
                        for (int k = 0; k < 3; ++k) sum[k] += rgb[j * 3 + k];
                        ++count;
                    }
                }
                // Nothing around to copy yet. The second pass may reach the pixel, so colour
                // spreads two pixels out from the shapes; beyond that it stays black.
                if (count == 0) continue;
                for (int k = 0; k < 3; ++k) rgb[i * 3 + k] = sum[k] / static_cast<float>(count);
                next[i] = 1;
            }
        }
        known = std::move(next);
    }
    std::vector<uint32_t> pixels(n);
    for (size_t i = 0; i < n; ++i) {
        // Alpha comes from the canvas and not from the spreading passes, so pixels that were given
        // a colour there remain transparent.
        pixels[i] = PixelFormat::Pack(Color(rgb[i * 3], rgb[i * 3 + 1], rgb[i * 3 + 2], canvas[i * 4 + 3]));
    }
    return pixels;
}

// Index of the first differing pixel, or -1.
long FirstDifference(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    // Pictures of different size count as differing from the first pixel. The check also protects
    // std::mismatch, which in this form reads as far into b as a is long.
    if (a.size() != b.size()) return 0;
    auto m = std::mismatch(a.begin(), a.end(), b.begin());
    return m.first == a.end() ? -1 : static_cast<long>(m.first - a.begin());
}

TEST(VectorRasterizerTest, ShippedArtDrawnInShapeBoxesMatchesWholePictureDrawing) {
    // Picture sizes are scaled down from the game's so the whole-picture drawing stays quick under
    // the sanitizers; odd sizes put shape edges at fractional pixels.
    struct Case {
        // Path below the art folder, without the extension; it also serves as the file name in the
        // reader's errors.
        const char* name;
        int width, height;
    };
    const Case cases[] = {
        {"backgrounds/level1_panel1", 321, 160},
        {"backgrounds/level4_panel2", 400, 200},
        {"backgrounds/level8_panel3", 355, 177},
        {"ui/splash", 192, 108},
        {"ui/panel", 120, 120},
        {"ui/progress_frame", 301, 41},
        {"cars/car0_body", 257, 129},
        {"cars/car3_wheel0", 64, 64},
    };
    for (const Case& c : cases) {
        std::ifstream in(engine::ContentPath::Resolve("art") + "/" + c.name + ".json");
        if (!in) {
            // A missing file fails the test but lets the remaining pictures be compared.
            ADD_FAILURE() << c.name << ": missing";
            continue;
        }
        std::stringstream text;
        text << in.rdbuf();
        VectorArt art = engine::VectorArtReader::ReadText(text.str(), c.name);
        // Without shapes both drawings would be blank and agree, so the comparison would prove
        // nothing.
        ASSERT_FALSE(art.shapes.empty()) << c.name;
        EXPECT_EQ(FirstDifference(VectorRasterizer::Rasterize(art, c.width, c.height),
                                  WholePictureRasterize(art, c.width, c.height)),
                  -1)
            << c.name;
    }
}

TEST(VectorRasterizerTest, ShapesAcrossAndBeyondThePictureEdgesMatchWholePictureDrawing) {
    // Spans x from -3.3 to 6.7 and y from 5.5 to 25.5 in a picture that ends at 0 and 20.
    Shape across = RectShape(-3.3f, 5.5f, 10.0f, 20.0f, kRed);  // off the left and the top
    across.stroke.paint = Solid(kBlue);
    across.stroke.width = 3.0f;
    Shape outside = RectShape(30.0f, 30.0f, 5.0f, 5.0f, kBlue);      // wholly beyond the right
    Shape below = RectShape(4.0f, -8.0f, 4.0f, 8.0f, kBlue);         // ends exactly on the bottom edge
    // On whole pixels at side 20 only: at 23 the scale is 1.15 and x = 10 falls on 11.5. The
    // opacity makes a pixel drawn twice show up.
    Shape integerEdges = RectShape(10.0f, 2.0f, 6.0f, 6.0f, kBlue);  // box edges on pixel edges
    integerEdges.opacity = 0.6f;
    Shape ring;
    ring.kind = Shape::Kind::Circle;
    ring.center = {19.7f, 19.2f};  // stroke leaves the picture at the top right
    ring.radii = {4.0f, 4.0f};
    // No fill is set, so this tests a box made from the stroke alone. It reaches x = 19.7 + 4 +
    // 0.85 = 24.55, past the edge at 20.
    ring.stroke.paint = Solid(Color(0, 1, 0, 0.8f));
    ring.stroke.width = 1.7f;
    Shape line;
    line.kind = Shape::Kind::Path;
    // Both ends lie outside, and the round caps of radius 1.25 stay outside too: the left one ends
    // at -0.75 and the right one starts at 20.75.
    line.points = {{-2, 12}, {11.5f, 12.25f}, {22, 3}};
    line.stroke.paint = Solid(kRed);
    line.stroke.width = 2.5f;
    line.stroke.roundCaps = true;
    VectorArt art = Art(20, {across, outside, below, integerEdges, ring, line});
    // The art covers 20 units, so the scales are 1, 1.15 and 1.85.
    for (int side : {20, 23, 37}) {
        EXPECT_EQ(FirstDifference(VectorRasterizer::Rasterize(art, side, side),
                                  WholePictureRasterize(art, side, side)),
                  -1)
            << side;
    }
}

TEST(VectorRasterizerTest, BoundsHoldEveryCoveredPixelAndClipToThePicture) {
    using Box = VectorRasterizer::PixelBox;
    struct Case {
        std::vector<VectorRasterizer::Contour> contours;
        Box expected;
    };
    // The boxes carry a margin of one pixel before the rounded-down low edge and two after the
    // rounded-up high edge: x from 2.5 to 6 gives 1 to 8, y from 3 to 7.2 gives 2 to 10. The
    // second triangle is cut to the 16 by 16 picture, while its top at 2 still gives 4. A contour
    // wholly to the right and an empty list both give the zero box.
    const Case cases[] = {
        {{{{2.5f, 3.0f}, {6.0f, 3.0f}, {6.0f, 7.2f}}}, {1, 2, 8, 10}},
        {{{{-5.0f, -5.0f}, {40.0f, -5.0f}, {40.0f, 2.0f}}}, {0, 0, 16, 4}},
        {{{{20.0f, 1.0f}, {30.0f, 1.0f}, {25.0f, 9.0f}}}, {0, 0, 0, 0}},
        {{}, {0, 0, 0, 0}},
    };
    for (size_t k = 0; k < std::size(cases); ++k) {
        const Case& c = cases[k];
        Box box = VectorRasterizer::Bounds(c.contours, 16, 16);
        EXPECT_EQ(box.x0, c.expected.x0) << k;
        EXPECT_EQ(box.y0, c.expected.y0) << k;
        EXPECT_EQ(box.x1, c.expected.x1) << k;
        EXPECT_EQ(box.y1, c.expected.y1) << k;
        std::vector<float> whole, inBox;
        VectorRasterizer::Coverage(c.contours, false, 16, 16, whole);
        VectorRasterizer::CoverageIn(c.contours, false, box, inBox);
        // The box excludes x1 and y1, so the array holds width times height values, and a zero box
        // must give an empty one.
        ASSERT_EQ(inBox.size(), static_cast<size_t>(box.Width()) * box.Height()) << k;
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) {
                bool inside = x >= box.x0 && x < box.x1 && y >= box.y0 && y < box.y1;
                float expected = whole[static_cast<size_t>(y) * 16 + x];
                // Inside the box the floats must be equal to the last bit; outside it the
                // whole-picture coverage must be zero, or the box would cut off part of the shape.
                if (inside) {
                    // The array starts at the box's corner and its rows are as long as the box is
                    // wide, so both coordinates are shifted before indexing.
                    size_t i = static_cast<size_t>(y - box.y0) * box.Width() + (x - box.x0);
                    EXPECT_EQ(inBox[i], expected) << k << " at " << x << "," << y;
                } else {
                    EXPECT_EQ(expected, 0.0f) << k << ": covered outside its box at " << x << "," << y;
                }
            }
        }
    }
}

TEST(VectorRasterizerTest, SolidRectsGiveTheirColoursAtKnownPixels) {
    Image img = Render(Art(4, {RectShape(0, 0, 2, 4, kRed), RectShape(2, 0, 2, 4, kBlue)}));
    ASSERT_EQ(img.pixels.size(), 16u);
    // Columns 1 and 2 touch the shared edge at x = 2 from either side, so colour leaking across
    // the seam would show here.
    for (int y = 0; y < 4; ++y) {
        EXPECT_EQ(img.pixels[static_cast<size_t>(y) * 4 + 1], PixelFormat::Pack(255, 0, 0, 255)) << y;
        EXPECT_EQ(img.pixels[static_cast<size_t>(y) * 4 + 2], PixelFormat::Pack(0, 0, 255, 255)) << y;
    }
}

TEST(VectorRasterizerTest, ArtIsYUpRowsAreYDown) {
    // The strip covers art y from 3 to 4, the uppermost unit of a picture 4 high.
    Image img = Render(Art(4, {RectShape(0, 3, 4, 1, Color(0, 1, 0, 1))}));
    EXPECT_EQ(img.Alpha(0, 0), 255) << "the top of the art is row 0";
    EXPECT_EQ(img.Channel(2, 0, 1), 255);
    EXPECT_EQ(img.Alpha(0, 3), 0);
}

TEST(VectorRasterizerTest, PartialCoverageIsAntiAliased) {
    // x from 0 to 1.5: pixel 1 is half covered, and keeps the full colour (straight alpha).
    Image img = Render(Art(4, {RectShape(0, 0, 1.5f, 4, kRed)}));
    EXPECT_EQ(img.Alpha(0, 1), 255);
    // Half of 255 is 127.5; the tolerance leaves room for the way coverage is sampled.
    EXPECT_NEAR(img.Alpha(1, 1), 128, 2);
    EXPECT_EQ(img.Channel(1, 1, 0), 255);
    EXPECT_EQ(img.Alpha(2, 1), 0);
    // Horizontal edge at y = 2.25 (art): row 1 covers art y [2, 3], a quarter inside.
    Image top = Render(Art(4, {RectShape(0, 0, 4, 2.25f, kRed)}));
    // A quarter of 255 is about 64.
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
    // Column 1 ends at x = 2, where the disc begins, so it touches the rim without being inside.
    EXPECT_LT(img.Alpha(1, 8), 10);
    // A diagonal rim pixel is partly covered: neither empty nor full.
    int rim = img.Alpha(3, 3);
    // The pixel spans x 3 to 4 and art y 12 to 13. Its inner corner (4, 12) is 5.66 from the
    // centre and its outer corner (3, 13) is 7.07, so the rim at radius 6 passes through it.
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
    // Pixel 1 spans x from 1 to 2 and the path starts at 2.
    EXPECT_EQ(butt.Alpha(1, 3), 0) << "a butt cap stops at the end point";
    line.stroke.roundCaps = true;
    Image round = Render(Art(8, {line}));
    // The cap is a half disc of radius 1 about (2, 4), so it fills about a quarter disc of this
    // pixel: 0.785 of 255, or 200.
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
    // The pixel spans x 2 to 3 and art y 13 to 14, right in the outer corner (2, 14) of the
    // stroke.
    EXPECT_EQ(miter.Alpha(2, 2), 255) << "the outer corner of a miter is square";
    EXPECT_EQ(miter.Alpha(8, 8), 0) << "an outline leaves the inside empty";
    square.stroke.roundJoins = true;
    Image round = Render(Art(16, {square}));
    // A round join keeps within 2 of the corner point (4, 12). This pixel's centre is 2.12 away,
    // so less than half of it is covered.
    EXPECT_LT(round.Alpha(2, 2), 128) << "a round join cuts the corner";
    // Halfway along the left side the band runs from x = 2 to 6, so the choice of join makes no
    // difference there.
    EXPECT_EQ(round.Alpha(3, 8), 255);
}

TEST(VectorRasterizerTest, FillRulesDecideTheStarsMiddle) {
    Shape star;
    star.kind = Shape::Kind::Polygon;
    // A pentagram drawn in one stroke: its centre is wound twice.
    for (int i = 0; i < 5; ++i) {
        // Starts at the top and turns 144 degrees a step, which joins every second corner of a
        // pentagon and makes the lines cross.
        float a = engine::kPi / 2 + static_cast<float>(i) * 4.0f * engine::kPi / 5.0f;
        star.points.push_back(Vec2{20, 20} + Vec2{std::cos(a), std::sin(a)} * 18.0f);
    }
    star.fill = Solid(kRed);
    Image nonzero = Render(Art(40, {star}));
    // A winding count of two is not zero, so the middle is filled; it is even, so the other rule
    // leaves it empty.
    EXPECT_EQ(nonzero.Alpha(20, 20), 255);
    star.evenOdd = true;
    Image evenOdd = Render(Art(40, {star}));
    EXPECT_EQ(evenOdd.Alpha(20, 20), 0);
    // Row 10 is about 9.5 above the centre, beyond the inner pentagon and inside the top arm,
    // where the outline winds once.
    EXPECT_EQ(evenOdd.Alpha(20, 10), 255) << "the points stay filled";
}

TEST(VectorRasterizerTest, OpacityAndOrderComposite) {
    Shape under = RectShape(0, 0, 4, 4, kRed);
    Shape over = RectShape(0, 0, 4, 4, kBlue);
    over.opacity = 0.5f;
    Image img = Render(Art(4, {under, over}));
    EXPECT_EQ(img.Alpha(1, 1), 255);
    // Red keeps 1 * (1 - 0.5) and blue gets 1 * 0.5, both about 128.
    EXPECT_NEAR(img.Channel(1, 1, 0), 128, 1);
    EXPECT_NEAR(img.Channel(1, 1, 2), 128, 1);
    Image alone = Render(Art(4, {over}));
    EXPECT_NEAR(alone.Alpha(1, 1), 128, 1);
    // Opacity lowers the alpha alone; the stored colour is not multiplied by it, so blue stays
    // full.
    EXPECT_EQ(alone.Channel(1, 1, 2), 255);
}

TEST(VectorRasterizerTest, TransparentNeighboursTakeTheShapesColour) {
    Image img = Render(Art(4, {RectShape(0, 0, 2, 4, kBlue)}));
    // Column 2 starts where the rectangle ends, so it has no coverage of its own but lies next to
    // the covered column 1 and takes its blue.
    EXPECT_EQ(img.Alpha(2, 1), 0);
    EXPECT_EQ(img.Channel(2, 1, 2), 255) << "a filtered edge fades to blue, not to black";
}

TEST(VectorRasterizerTest, PixelSizeFollowsResolutionAndCapsTheLongerSide) {
    VectorArt art;
    art.size = {4.0f, 1.0f};
    art.pixelsPerUnit = 100.0f;
    int w = 0, h = 0;
    VectorRasterizer::PixelSize(art, 2044, w, h);
    // 4 units at 100 pixels are 400, under the limit, so the size is not changed.
    EXPECT_EQ(w, 400);
    EXPECT_EQ(h, 100);
    art.size = {40.0f, 10.0f};
    VectorRasterizer::PixelSize(art, 2044, w, h);
    // 40 units would need 4000 pixels, so both sides shrink by 2044 / 4000 = 0.511; the height
    // goes from 1000 to 511 and the 4 to 1 proportion is kept.
    EXPECT_EQ(w, 2044);
    EXPECT_EQ(h, 511);
}

}  // namespace
