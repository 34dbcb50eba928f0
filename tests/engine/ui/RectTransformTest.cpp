// Where rectangles land on the screen for different anchors, pivots, scaler matches and screens.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/support/UiTest.h"

using namespace engine;
using testing_support::UiTest;

namespace {

// Checks rectangle placement by running a table of anchor and pivot settings against a table of
// screen sizes and scaler matches. Each scaler row fixes the canvas size in units, and each
// placement row computes its expected rectangle from that size. Results are compared in canvas
// units, with y up from the bottom-left, and in screen pixels, with y down from the top. Separate
// tests cover screen changes, outside moves, nesting, rotation and point conversion. UpdateLayout
// has to follow a change of screen, match or size before rectangles are read.
struct ScalerCase {
    int screenW, screenH;
    float match;
    float scale;  // expected pixels per canvas unit
};

// The expected rectangle is a plain function pointer, so the lambdas in the table must not capture
// anything.
struct PlacementCase {
    const char* name;
    Vec2 anchorMin, anchorMax, pivot, sizeDelta, position;
    // Expected rectangle in canvas units from the canvas's bottom-left, as a function of the canvas
    // size (W, H): left, bottom, width, height.
    Rect (*expected)(float W, float H);
};

// Match 0 takes the width ratio and match 1 the height ratio against 1920 × 1080. For 1024 × 768
// these are 0.5333 and 0.7111, and the square root of their product is 0.6158.
const ScalerCase kScalers[] = {
    {1920, 1080, 0.0f, 1.0f},
    {1920, 1080, 1.0f, 1.0f},
    {1024, 768, 0.0f, 1024.0f / 1920.0f},
    {1024, 768, 1.0f, 768.0f / 1080.0f},
    // Halfway on the log scale: the geometric mean of the two ratios.
    {1024, 768, 0.5f, 0.615840f},
};

// For point anchors, an edge is the anchor's share of the canvas plus the position minus the
// pivot's share of the size. Where the anchors differ, the size delta is added to the distance
// between them.
const PlacementCase kPlacements[] = {
    {"centre",
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {200, 100},
     {100, 50},
     [](float W, float H) {
         // Both pivot shares, 0.5 × 200 and 0.5 × 100, happen to cancel the position.
         return Rect{W / 2 + 100 - 100, H / 2 + 50 - 50, 200, 100};
     }},
    {"top-left corner",
     {0, 1},
     {0, 1},
     {0, 1},
     {300, 80},
     {20, -20},
     [](float, float H) {
         return Rect{20, H - 20 - 80, 300, 80};
     }},
    {"stretched with margins",
     {0, 0},
     {1, 1},
     {0.5f, 0.5f},
     {-40, -40},
     {0, 0},
     [](float W, float H) {
         // A delta of −40 shrinks the full span by 40, and the centred pivot splits that into 20
         // on each side.
         return Rect{20, 20, W - 40, H - 40};
     }},
    {"bottom-right corner",
     {1, 0},
     {1, 0},
     {1, 0},
     {100, 100},
     {-10, 10},
     [](float W, float) {
         return Rect{W - 110, 10, 100, 100};
     }},
    {"wide strip above the middle",
     {0, 0.5f},
     {1, 0.5f},
     {0.5f, 0},
     {-100, 60},
     {0, 30},
     [](float W, float H) {
         // With pivot y 0 the position gives the bottom edge, 30 above the middle; the width loses
         // 100, 50 at each end.
         return Rect{50, H / 2 + 30, W - 100, 60};
     }},
    {"pivot off centre",
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0.25f, 0.75f},
     {400, 200},
     {0, 0},
     [](float W, float H) {
         // The pivot lies 0.25 × 400 = 100 from the left edge and 0.75 × 200 = 150 above the
         // bottom.
         return Rect{W / 2 - 100, H / 2 - 150, 400, 200};
     }},
};

class RectPlacementTest : public UiTest {};

TEST_F(RectPlacementTest, EveryAnchorAndPivotLandsWhereTheCanvasSizeSays) {
    for (const ScalerCase& s : kScalers) {
        SetScreen(s.screenW, s.screenH);
        scaler->SetMatchWidthOrHeight(s.match);
        canvas->UpdateLayout();
        // Stops the test on a mismatch, because the expected sizes below are derived from this
        // scale.
        ASSERT_NEAR(canvas->ScaleFactor(), s.scale, 1e-4f)
            << s.screenW << "x" << s.screenH << " match " << s.match;
        // At 1024 × 768 with match 0 this gives a canvas of 1920 × 1440 units.
        const float W = s.screenW / s.scale, H = s.screenH / s.scale;
        EXPECT_NEAR(canvas->Size().x, W, 0.05f);
        EXPECT_NEAR(canvas->Size().y, H, 0.05f);

        for (const PlacementCase& p : kPlacements) {
            SCOPED_TRACE(testing::Message()
                         << p.name << " on " << s.screenW << "x" << s.screenH << " match " << s.match);
            RectTransform& rt =
                Rect(p.name, p.sizeDelta, p.position, nullptr, p.anchorMin, p.anchorMax, p.pivot);
            canvas->UpdateLayout();
            // Inside the fixture the plain name Rect means the helper that creates rectangles, so
            // the type needs its namespace.
            engine::Rect want = p.expected(W, H);
            engine::Rect got = rt.CanvasRect();
            EXPECT_NEAR(got.x, want.x, 0.05f);
            EXPECT_NEAR(got.y, want.y, 0.05f);
            EXPECT_NEAR(got.width, want.width, 0.05f);
            EXPECT_NEAR(got.height, want.height, 0.05f);
            // The same rectangle in screen pixels: scaled, y flipped.
            engine::Rect px = rt.ScreenRect();
            EXPECT_NEAR(px.x, want.x * s.scale, 0.05f);
            // The top edge in canvas units becomes the screen y. For the top-left case at 1920 ×
            // 1080 that is 1080 − (980 + 80) = 20.
            EXPECT_NEAR(px.y, s.screenH - (want.y + want.height) * s.scale, 0.05f);
            EXPECT_NEAR(px.width, want.width * s.scale, 0.05f);
            EXPECT_NEAR(px.height, want.height * s.scale, 0.05f);
            EXPECT_NEAR(rt.rect().width, want.width, 0.05f);
            EXPECT_EQ(rt.anchoredPosition(), p.position);
            // Destroyed at once, so the next case starts without it and the names can be used
            // again for the next scaler row.
            engine->DestroyObjectNow(rt.gameObject());
        }
    }
}

TEST_F(RectPlacementTest, AnchoredPositionSurvivesAScreenChange) {
    RectTransform& corner = Rect("corner", {100, 50}, {30, -40}, nullptr, {0, 1}, {0, 1}, {0, 1});
    canvas->UpdateLayout();
    SetScreen(1024, 768);
    canvas->UpdateLayout();
    EXPECT_EQ(corner.anchoredPosition(), (Vec2{30, -40}));
    engine::Rect r = corner.CanvasRect();
    EXPECT_NEAR(r.x, 30.0f, 0.01f);
    // Measured from the new canvas height, because the anchor at the top has to follow the
    // canvas's edge.
    EXPECT_NEAR(r.yMax(), canvas->Size().y - 40.0f, 0.01f);
}

TEST_F(RectPlacementTest, ATransformMovedFromOutsideBecomesTheAnchoredPosition) {
    RectTransform& coin = Rect("coin", {40, 40}, {0, 0});
    canvas->UpdateLayout();
    // A tween or a coin flight moves the Transform in world space (screen pixels, y up).
    coin.transform().SetPosition({500, 300, 0});
    // The centre anchor sits at (960, 540), giving (−460, −240). It is read before the layout
    // pass, so the getter has to notice the outside move itself.
    EXPECT_EQ(coin.anchoredPosition(), (Vec2{500 - 960, 300 - 540}));
    canvas->UpdateLayout();  // the layout pass keeps it there instead of snapping back
    EXPECT_NEAR(coin.transform().Position().x, 500.0f, 1e-3f);
    EXPECT_NEAR(coin.transform().Position().y, 300.0f, 1e-3f);
}

TEST_F(RectPlacementTest, NestedRectanglesFollowTheirParent) {
    RectTransform& panel = Rect("panel", {400, 300}, {-200, 100});
    RectTransform& child = Rect("child", {-20, -20}, {}, &panel.transform(), {0, 0}, {1, 1});
    canvas->UpdateLayout();
    engine::Rect r = child.CanvasRect();
    // The panel's left edge is 960 − 200 − 200 = 560, and the child's delta of −20 leaves a margin
    // of 10 on each side.
    EXPECT_NEAR(r.x, 960 - 200 - 200 + 10, 1e-3f);
    EXPECT_NEAR(r.y, 540 + 100 - 150 + 10, 1e-3f);
    EXPECT_NEAR(r.width, 380, 1e-3f);
    panel.SetSizeDelta({600, 300});
    canvas->UpdateLayout();
    EXPECT_NEAR(child.rect().width, 580, 1e-3f);
}

TEST_F(RectPlacementTest, RotationAndScaleOfTheTransformMoveTheCornersAndTheHitArea) {
    // The pivot is the middle of the left end, so the needle turns and grows from there rather
    // than around its centre.
    RectTransform& needle = Rect("needle", {200, 20}, {0, 0}, nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0.5f});
    needle.transform().SetLocalRotation(90.0f);
    needle.transform().SetLocalScale({2, 1, 1});
    canvas->UpdateLayout();
    auto corners = needle.GetWorldCorners();
    // Pivot at the screen centre; the 400-pixel long needle now points straight up.
    EXPECT_NEAR(corners[0].x, 960 + 10, 1e-3f);
    // Corner 2 is the far end: 200 × 2 = 400 above the pivot in world space, where y points up.
    EXPECT_NEAR(corners[2].y, 540 + 400, 1e-3f);
    // Screen y points down, so a point near the raised tip has a smaller y. The second point would
    // be inside if the rotation were ignored.
    EXPECT_TRUE(needle.ContainsScreenPoint({960, 540 - 390}));
    EXPECT_FALSE(needle.ContainsScreenPoint({960 + 300, 540}));
}

TEST_F(RectPlacementTest, ScreenAndCanvasPointsConvertBothWays) {
    SetScreen(1024, 768);
    scaler->SetMatchWidthOrHeight(1.0f);
    canvas->UpdateLayout();
    // The scale is 768 / 1080 = 0.7111, so 512 pixels are 720 units, and the screen's top row is
    // the canvas's full height of 1080.
    Vec2 c = canvas->ScreenToCanvas({512, 0});
    EXPECT_NEAR(c.x, 720.0f, 0.01f);
    EXPECT_NEAR(c.y, 1080.0f, 0.01f);
    Vec2 back = canvas->CanvasToScreen(c);
    EXPECT_NEAR(back.x, 512.0f, 0.01f);
    EXPECT_NEAR(back.y, 0.0f, 0.01f);
}

}  // namespace
