// The horizontal scroll view: normalised position, dragging, elastic ends and inertia.
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/support/UiTest.h"

using namespace engine;
using testing_support::UiTest;

namespace {

// Drives a horizontal strip behind a narrower window by setting its position, by mouse drags and
// by wheel events, and checks where the strip comes to rest. SetUp builds the window and strip
// that the tests share, and they read the result from the strip's anchored x: 0 at the start,
// -1200 at the far end. Drag leaves the button held, so a test must call Release before it can see
// what happens after the pointer lets go. Each fed batch runs one frame, which makes the number of
// batches part of a flick's speed.
class ScrollViewTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // A 600-wide window (screen x 660–1260) on a 1800-wide strip that starts at its left edge.
        view = &Rect("view", {600, 300});
        With<Image>(*view);
        scroll = &With<ScrollView>(*view);
        // Anchors and pivot all sit at the left middle, so x is 0 when the left edges meet and
        // falls as the view scrolls right.
        content = &Rect("content", {1800, 300}, {}, &view->transform(), {0, 0.5f}, {0, 0.5f}, {0, 0.5f});
        scroll->content = content;
        canvas->UpdateLayout();
    }
    // Presses at the first x, then gives every later x a frame of its own, so the gaps between
    // them set the speed. The list must hold at least one value, since the first is read
    // unchecked.
    void Drag(std::initializer_list<float> xs) {
        auto it = xs.begin();
        Feed({MouseButton(true, *it, 540)});
        for (++it; it != xs.end(); ++it) Feed({MouseMove(*it, 540)});
    }
    void Release(float x) { Feed({MouseButton(false, x, 540)}); }

    RectTransform* view = nullptr;     // not owning
    RectTransform* content = nullptr;  // not owning
    ScrollView* scroll = nullptr;      // not owning
};

TEST_F(ScrollViewTest, TheNormalisedPositionMapsToTheContentOffset) {
    struct Case {
        float normalised, contentX;
    };
    // 1200 units of the strip are hidden at any time.
    for (Case c : {Case{0, 0}, Case{1, -1200}, Case{0.5f, -600}, Case{0.25f, -300}}) {
        scroll->SetHorizontalNormalizedPosition(c.normalised);
        EXPECT_NEAR(content->anchoredPosition().x, c.contentX, 1e-3f);
        EXPECT_NEAR(scroll->horizontalNormalizedPosition(), c.normalised, 1e-5f);
    }
    content->SetAnchoredPosition({-900, 0});
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.75f, 1e-5f);
    // Past the end reads past 1 (an elastic pull shows as more than 1).
    content->SetAnchoredPosition({-1500, 0});
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 1.25f, 1e-5f);
}

TEST_F(ScrollViewTest, ContentNarrowerThanTheViewRestsAtTheStart) {
    content->SetSizeDelta({400, 300});
    // 400 units of content in a 600-unit view hide nothing, so there is no range to map 0.7 onto
    // and the position must read exactly 0.
    scroll->SetHorizontalNormalizedPosition(0.7f);
    EXPECT_NEAR(content->anchoredPosition().x, 0, 1e-3f);
    EXPECT_EQ(scroll->horizontalNormalizedPosition(), 0.0f);
}

TEST_F(ScrollViewTest, DraggingMovesTheStripWithThePointerOnlyAlongItsAxis) {
    scroll->SetHorizontalNormalizedPosition(0.5f);
    // Both moves arrive in one frame and add up: 1000 to 850 is 150 to the left, while the 100
    // pixels of vertical travel must leave y alone.
    Feed({MouseButton(true, 1000, 540), MouseMove(900, 600), MouseMove(850, 640)});
    EXPECT_NEAR(content->anchoredPosition().x, -600 - 150, 1e-3f);
    EXPECT_NEAR(content->anchoredPosition().y, 0, 1e-3f);
    Release(850);
}

TEST_F(ScrollViewTest, AnElasticEndGivesWayLessThanThePullAndSpringsBack) {
    Drag({700, 800, 900, 1000});  // 300 units past the left end
    float pulled = content->anchoredPosition().x;
    EXPECT_GT(pulled, 0.0f);
    // The end must swallow more than half of the pull: the pointer went 300 units, the strip fewer
    // than 150.
    EXPECT_LT(pulled, 300.0f * 0.5f);
    Release(1000);
    // The spring works over frames, so the strip gets 60 of them to come back within half a unit
    // of the end.
    Frames(60);
    EXPECT_NEAR(content->anchoredPosition().x, 0.0f, 0.5f);
}

TEST_F(ScrollViewTest, AClampedViewNeverPassesItsEnds) {
    scroll->movementType = ScrollView::Movement::Clamped;
    Drag({700, 900, 1100});
    EXPECT_NEAR(content->anchoredPosition().x, 0.0f, 1e-3f);
    Release(1100);
    // Starts at 1250, just inside the window's right edge at 1260, to have room for a pull longer
    // than the 1200 hidden units; the last 50 must be lost.
    Drag({1250, 600, 300, 0});  // 1250 units: past the right end
    EXPECT_NEAR(content->anchoredPosition().x, -1200.0f, 1e-3f);
    Release(0);
}

TEST_F(ScrollViewTest, AFlickGlidesOnAndSlowsDown) {
    scroll->SetHorizontalNormalizedPosition(0.5f);
    Drag({1100, 1060, 1020, 980});  // 40 units a frame to the left
    Release(980);
    // Sampled after the release, so any further movement comes from inertia and not from the
    // pointer.
    float a = content->anchoredPosition().x;
    Frames(1);
    float b = content->anchoredPosition().x;
    Frames(1);
    float c = content->anchoredPosition().x;
    EXPECT_LT(b, a);
    EXPECT_LT(c, b);
    // Compares the distance of two successive frames; the small slack absorbs float rounding.
    EXPECT_LT(b - c, a - b + 1e-3f) << "slower each frame";
    Frames(600);
    EXPECT_LT(std::fabs(scroll->velocity().x), 1.0f);
    // The same kind of flick without inertia must leave the strip where the release left it.
    scroll->inertia = false;
    scroll->SetHorizontalNormalizedPosition(0.5f);
    Drag({1100, 1000});
    Release(1000);
    float still = content->anchoredPosition().x;
    Frames(5);
    EXPECT_NEAR(content->anchoredPosition().x, still, 1e-3f);
}

TEST_F(ScrollViewTest, TheMouseWheelOverTheViewScrollsTheStripWithinItsEnds) {
    auto wheel = [](float x, float y, int dx, int dy) {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.x = dx;
        e.wheel.y = dy;
        e.wheel.mouseX = static_cast<Sint32>(x);
        e.wheel.mouseY = static_cast<Sint32>(y);
        return e;
    };
    // One wheel step moves 100 units, so from -600 two steps towards the player end at -800. Five
    // steps back from -100 would reach 400 and stop at 0.
    scroll->scrollSensitivity = 100;
    struct Case {
        const char* name;
        float startX;
        int dx, dy;
        float endX;
    };
    const Case cases[] = {
        {"towards the player moves on to the right", -600, 0, -2, -800},
        {"away from the player goes back", -600, 0, 3, -300},
        {"a sideways tilt right moves on too", -600, 1, 0, -700},
        {"never past the left end", -100, 0, 5, 0},
        {"never past the right end", -1150, 0, -2, -1200},
    };
    for (const Case& c : cases) {
        // Each case sets its own start, so the order of the table does not matter.
        content->SetAnchoredPosition({c.startX, 0});
        // The pointer stands over the view, as SDL tells with the motion before the wheel.
        Feed({MouseMove(960, 540), wheel(960, 540, c.dx, c.dy)});
        EXPECT_NEAR(content->anchoredPosition().x, c.endX, 1e-3f) << c.name;
    }
    // Over nothing of the view, the wheel does nothing.
    content->SetAnchoredPosition({-600, 0});
    // x 100 lies left of the window, which begins at 660.
    Feed({MouseMove(100, 100), wheel(100, 100, 0, -2)});
    EXPECT_NEAR(content->anchoredPosition().x, -600, 1e-3f);
}

}  // namespace
