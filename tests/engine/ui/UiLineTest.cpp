// UiLine: triangles of a thick polyline.
#include <gtest/gtest.h>

#include "engine/ui/UiLine.h"
#include "engine/ui/support/UiTest.h"

using namespace engine;
using testing_support::RecordingRenderer;
using testing_support::UiTest;

namespace {

// Checks the geometry that a polyline produces, both as triangles recorded from a drawn canvas and
// as vertices read straight from its mesh. The first test counts triangles over a table of point
// lists, and the other two pin down vertex positions, drawing order, length and hit testing. The
// line is the only thing under the canvas that draws, so every recorded triangle is its own.
class UiLineTest : public UiTest {};

TEST_F(UiLineTest, EachSegmentIsTwoTrianglesAndOnlySharpCornersAddABevel) {
    UiLine& line = With<UiLine>(Rect("road", {1000, 600}));
    line.thickness = 20;
    struct Case {
        const char* name;
        // Three segments give 3 * 2 = 6 triangles; the hairpin's two give 4 and its bevel one
        // more. Repeated points are skipped, as a segment without length has no direction.
        std::vector<Vec2> points;
        int triangles;
    };
    const Case cases[] = {
        {"empty", {}, 0},
        {"one point", {{0, 0}}, 0},
        {"one segment", {{0, 0}, {100, 0}}, 2},
        {"gentle road through checkpoints", {{0, 0}, {100, 20}, {200, -10}, {300, 30}}, 6},
        {"right angle (miter 1.41 half-widths)", {{0, 0}, {100, 0}, {100, 100}}, 4},
        {"hairpin gets a bevel", {{0, 0}, {100, 0}, {0, 10}}, 5},
        {"repeated points make no segment", {{0, 0}, {0, 0}, {100, 0}, {100, 0}}, 2},
    };
    for (const Case& c : cases) {
        line.SetPoints(c.points);
        // A new recorder for each case, so that counts do not add up across the table.
        RecordingRenderer r;
        Draw(r);
        EXPECT_EQ(r.Triangles(), c.triangles) << c.name;
    }
}

TEST_F(UiLineTest, TheStripHasTheThicknessAndJoinsWithoutGaps) {
    UiLine& line = With<UiLine>(Rect("road", {1000, 600}));
    line.thickness = 20;
    line.SetPoints({{-100, 0}, {0, 0}, {0, 100}});
    UiMesh mesh;
    line.Populate(mesh, {});
    const auto& v = mesh.Vertices();
    ASSERT_EQ(v.size(), 8u);
    // First segment: edges at y = ±10; the mitred corner is shared by both segments.
    EXPECT_NEAR(v[0].position.y, 10, 1e-4f);
    EXPECT_NEAR(v[2].position.y, -10, 1e-4f);
    // Four vertices a segment, in the order start and end of one edge, then start and end of the
    // other. The shared corners are (-10, 10) and (10, -10), half the thickness off both segments.
    EXPECT_EQ(v[1].position, v[4].position);
    EXPECT_EQ(v[3].position, v[6].position);
    EXPECT_NEAR(v[1].position.x, -10, 1e-4f);
    EXPECT_NEAR(v[3].position.x, 10, 1e-4f);
    EXPECT_NEAR(line.Length(), 200.0f, 1e-4f);
    EXPECT_TRUE(line.HitTest({0, 50}));
    // Half the thickness is 10, so 9 off the centre line hits and 30 misses.
    EXPECT_TRUE(line.HitTest({-50, 9}));
    EXPECT_FALSE(line.HitTest({-50, 30}));
}

TEST_F(UiLineTest, AnOutlineIsTheSameRoadDrawnWiderBeneathInItsOwnColour) {
    UiLine& line = With<UiLine>(Rect("road", {1000, 600}));
    line.thickness = 24;
    line.SetColor(Color::FromHex(0xf2c27a));
    line.outlineThickness = 38;
    line.outlineColor = Color::FromHex(0x1c1a24);
    line.SetPoints({{0, 0}, {100, 0}});
    UiMesh mesh;
    line.Populate(mesh, {});
    const auto& v = mesh.Vertices();
    ASSERT_EQ(v.size(), 8u) << "two strips of one segment";
    // The outline comes first, so the surface draws over it.
    EXPECT_EQ(v[0].color, line.outlineColor);
    EXPECT_NEAR(v[0].position.y, 19, 1e-4f);
    EXPECT_EQ(v[4].color, line.color());
    EXPECT_NEAR(v[4].position.y, 12, 1e-4f);
    // 18 lies beyond the surface's half width of 12 but within the outline's 19.
    EXPECT_TRUE(line.HitTest({50, 18})) << "the outline is part of the road";

    // An outline no wider than the line adds nothing.
    line.outlineThickness = 24;
    UiMesh plain;
    line.Populate(plain, {});
    EXPECT_EQ(plain.Vertices().size(), 4u);
}

}  // namespace
