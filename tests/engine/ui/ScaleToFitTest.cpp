// ScaleToFit: a panel of fixed units scaled down, never up, to fit its parent, centred there.
#include <gtest/gtest.h>

#include "engine/ui/ScaleToFit.h"
#include "engine/ui/support/UiTest.h"

using namespace engine;
using testing_support::UiTest;

namespace {

// Runs a table of room sizes through the layout, each with a fresh room and panel under the
// fixture's canvas, and checks that the panel's size stays fixed while one uniform scale and its
// position follow the room.
class ScaleToFitTest : public UiTest {};

TEST_F(ScaleToFitTest, ThePanelKeepsItsUnitsAndShrinksToTheShorterSideOfItsRoom) {
    struct Case {
        const char* name;
        Vec2 room;
        float scale;
    };
    const Case cases[] = {
        {"room to spare: never larger", {2400, 1200}, 1.0f},
        {"short of height", {1920, 686}, 686.0f / 830.0f},
        {"short of width", {960, 830}, 0.5f},
        {"short of both: the tighter one", {1500, 500}, 500.0f / 830.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RectTransform& room = Rect("room", c.room, {100, -40});
        // Starts with the wrong size and off centre, so the checks hold only if the fit itself
        // sets both.
        RectTransform& panel = Rect("panel", {10, 10}, {300, 300}, &room.transform());
        auto& fit = With<ScaleToFit>(panel);
        fit.size = {1920, 830};
        canvas->UpdateLayout();
        EXPECT_EQ(panel.sizeDelta(), (Vec2{1920, 830})) << "its own units stay";
        // The scale is the least of 1 and the two side ratios: for {1500, 500} the width gives
        // 0.78 and the height 0.60, so both axes take 0.60.
        EXPECT_FLOAT_EQ(panel.transform().LocalScale().x, c.scale);
        EXPECT_FLOAT_EQ(panel.transform().LocalScale().y, c.scale);
        // Centred in the room: its middle shows at the room's middle.
        const Vec2 middle = panel.LocalToWorld({0, 0}), roomMiddle = room.LocalToWorld({0, 0});
        EXPECT_NEAR(middle.x, roomMiddle.x, 1e-3f);
        EXPECT_NEAR(middle.y, roomMiddle.y, 1e-3f);
        Destroy(room.gameObject());
        Frames(1);
    }
}

}  // namespace
