// The interface helpers: normalising with the parameters in the game's order, and the anchored position
// that shows an element at the same point under another parent.
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenSize.h"
#include "menu/Utilities.h"
#include "support/EngineTest.h"

namespace {

using game::Utilities;

// Checks two pieces of interface arithmetic: scaling a value between two bounds, and re-expressing
// an element's position under another parent. The first is a plain table of numbers. The second
// builds a small canvas, asks the helper for a position, places a new element there and compares
// world positions, so it tests the visible result and not the returned number.
TEST(UtilitiesTest, NormalizeValueTakesMaxBeforeMinAndWorksEitherWayRound) {
    struct Case {
        float val, max, min, expected;
    };
    // The results follow (val - min) / (max - min). With max 0 and min 10, 2 gives (2 - 10) / (0 -
    // 10) = 0.8, where swapped parameters would give 0.2. The last row gives (15 - 5) / (10 - 5) =
    // 2, so the result is not clamped to 1.
    const Case cases[] = {{5.0f, 10.0f, 0.0f, 0.5f}, {5.0f, 0.0f, 10.0f, 0.5f}, {2.0f, 10.0f, 0.0f, 0.2f},
                          {2.0f, 0.0f, 10.0f, 0.8f}, {15.0f, 10.0f, 5.0f, 2.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.val << " " << c.max << " " << c.min);
        EXPECT_FLOAT_EQ(Utilities::NormalizeValue(c.val, c.max, c.min), c.expected);
    }
}

class AnchoredPositionTest : public testing_support::EngineTest {};

TEST_F(AnchoredPositionTest, AnElementPlacedUnderTheNewParentShowsWhereTheOldOneDid) {
    // A 1280 × 720 screen: the canvas is 1920 × 1080 units at 2/3 pixel per unit.
    engine->Module<engine::ScreenSize>().Set(1280, 720);
    engine::SceneObject& canvasObject = scene->CreateObject("Canvas");
    canvasObject.AddComponent<engine::RectTransform>();
    auto& canvas = canvasObject.AddComponent<engine::Canvas>();
    // 1280/1920 and 720/1080 are both 2/3, so matching width or height gives the same scale.
    canvasObject.AddComponent<engine::CanvasScaler>().SetMatchWidthOrHeight(0.5f);
    auto rect = [&](const char* name, engine::Transform& parent, engine::Vec2 anchor, engine::Vec2 position,
                    engine::Vec2 size, engine::Vec2 pivot) -> engine::RectTransform& {
        auto& r = scene->CreateObject(name, &parent).AddComponent<engine::RectTransform>();
        r.SetAnchors(anchor, anchor);
        r.SetPivot(pivot);
        r.SetSizeDelta(size);
        r.SetAnchoredPosition(position);
        return r;
    };
    engine::RectTransform& card = rect("Card", canvasObject.transform(), {0.0f, 0.5f}, {300.0f, 40.0f},
                                       {600.0f, 800.0f}, {0.5f, 0.5f});
    engine::RectTransform& marker =
        rect("Marker", card.transform(), {0.5f, 0.5f}, {-120.0f, 200.0f}, {20.0f, 20.0f}, {0.5f, 0.5f});
    engine::RectTransform& parent = rect("Checkpoints", canvasObject.transform(), {0.5f, 0.5f}, {100.0f, -50.0f},
                                         {1400.0f, 900.0f}, {0.25f, 0.5f});
    canvas.UpdateLayout();

    // In canvas units from the centre, the marker is at (-660 - 120, 40 + 200) = (-780, 240). The
    // new parent's pivot is at (100, -50), and its pivot of 0.25 puts its middle 350 further
    // right, at (450, -50). The position is therefore (-1230, 290).
    const engine::Vec2 placed = Utilities::GetAnchoredPositionInNewParent(marker, parent, canvas, nullptr);
    // An anchored position only has meaning with its anchor, so the checkpoint takes the marker's.
    engine::RectTransform& checkpoint =
        rect("Checkpoint", parent.transform(), marker.anchorMax(), placed, {20.0f, 20.0f}, {0.5f, 0.5f});
    canvas.UpdateLayout();
    const engine::Vec2 want = marker.LocalToWorld({0.0f, 0.0f});
    const engine::Vec2 got = checkpoint.LocalToWorld({0.0f, 0.0f});
    EXPECT_NEAR(got.x, want.x, 0.01f);
    EXPECT_NEAR(got.y, want.y, 0.01f);
}

}  // namespace
