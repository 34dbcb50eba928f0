// The menu's window and fader motions: where they end, when the object is switched on and off, and that
// a moved-out window's completion action has run by the time it goes inactive.
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "menu/UIAnimation.h"
#include "support/EngineTest.h"

namespace {

using game::UIAnimation;

// Runs the window and fader motions on bare scene objects, frame by frame, and samples position,
// alpha and the active flag at chosen moments. Window() and Fader() build the objects in the state
// a motion starts from, and Seconds() turns a time into whole frames, so checks near an end leave
// about 0.05 s of margin. Flags set inside the completion actions record the order in which an
// action and the switching off happen.
class UIAnimationTest : public testing_support::EngineTest {
protected:
    // The window starts at y = 900, the tests' out position. Move-in tests pass false, so that any
    // activation comes from the motion; move-out tests pass true and then put the window at the
    // origin.
    engine::RectTransform& Window(bool active) {
        engine::SceneObject& object = scene->CreateObject("Window");
        auto& rect = object.AddComponent<engine::RectTransform>();
        rect.SetAnchoredPosition({0.0f, 900.0f});
        object.SetActive(active);
        return rect;
    }
    engine::Image& Fader() {
        engine::SceneObject& object = scene->CreateObject("Fader");
        auto& image = object.AddComponent<engine::Image>();
        object.SetActive(false);
        return image;
    }
    // Frames of 1/60 s for this many seconds.
    void Seconds(double s) { Frames(static_cast<int>(s * 60.0 + 0.5)); }
};

TEST_F(UIAnimationTest, FadeInReachesTheAlphaAskedForWhateverTheColoursOwnAlpha) {
    engine::Image& fader = Fader();
    // The colour's alpha (0.85) differs from the target (0.65), so the final check tells which of
    // the two the fade uses.
    UIAnimation::FadeInImage(fader, engine::Color{0.1f, 0.2f, 0.3f, 0.85f}, 0.0f, 0.65f);
    // No frame has run yet, so the call itself must set the alpha to zero.
    EXPECT_FLOAT_EQ(fader.color().a, 0.0f) << "it starts from nothing at once";
    Seconds(UIAnimation::kDuration / 2);
    EXPECT_TRUE(fader.gameObject().activeSelf());
    EXPECT_GT(fader.color().a, 0.0f);
    EXPECT_LT(fader.color().a, 0.65f);
    // The extra 0.05 s is three frames, which covers the rounding of the two halves to whole
    // frames.
    Seconds(UIAnimation::kDuration / 2 + 0.05);
    EXPECT_FLOAT_EQ(fader.color().a, 0.65f);
    EXPECT_FLOAT_EQ(fader.color().r, 0.1f);
    EXPECT_FLOAT_EQ(fader.color().b, 0.3f);
}

TEST_F(UIAnimationTest, FadeOutEndsSeeThroughAndInactiveBeforeItsEndAction) {
    engine::Image& fader = Fader();
    fader.gameObject().SetActive(true);
    fader.SetColor({0.0f, 0.0f, 0.0f, 1.0f});
    // Starts true, so a false at the end proves both that the action ran and that the fader was
    // already off.
    bool activeAtEnd = true;
    UIAnimation::FadeOutImage(fader, fader.color(), 0.2f,
                              [&] { activeAtEnd = fader.gameObject().activeSelf(); });
    Seconds(0.2 + UIAnimation::kDuration + 0.05);
    EXPECT_FLOAT_EQ(fader.color().a, 0.0f);
    EXPECT_FALSE(fader.gameObject().activeSelf());
    EXPECT_FALSE(activeAtEnd) << "the fader is switched off, then the end action runs";
}

TEST_F(UIAnimationTest, AMovedOutWindowRunsItsCompletionActionThenGoesInactive) {
    engine::RectTransform& window = Window(true);
    window.SetAnchoredPosition({0.0f, 0.0f});
    // Starts false, the opposite of the fader test, because here the action must find the window
    // still active.
    bool activeDuringAction = false;
    int actions = 0;
    UIAnimation::MoveOutRect({0.0f, 900.0f}, window, 0.0f, [&] {
        ++actions;
        activeDuringAction = window.gameObject().activeSelf();
    });
    EXPECT_TRUE(UIAnimation::IsTweening(window));
    Seconds(UIAnimation::kDuration / 2);
    EXPECT_TRUE(window.gameObject().activeSelf()) << "still on its way out";
    Seconds(UIAnimation::kDuration / 2 + 0.05);
    EXPECT_EQ(actions, 1);
    EXPECT_TRUE(activeDuringAction);
    EXPECT_FALSE(window.gameObject().activeSelf());
    EXPECT_EQ(window.anchoredPosition(), (engine::Vec2{0.0f, 900.0f}));
    EXPECT_FALSE(UIAnimation::IsTweening(window));
}

TEST_F(UIAnimationTest, ADelayedMoveInWaitsInactiveUntilItsDelayHasPassed) {
    engine::RectTransform& window = Window(false);
    UIAnimation::MoveInRect(window, {0.0f, 0.0f}, 0.45f);
    // 0.4 s is 24 frames, three short of the 27 that make 0.45 s.
    Seconds(0.4);
    EXPECT_FALSE(window.gameObject().activeSelf()) << "0.4 s into a 0.45 s delay";
    EXPECT_EQ(window.anchoredPosition(), (engine::Vec2{0.0f, 900.0f}));
    EXPECT_TRUE(UIAnimation::IsTweening(window)) << "a waiting motion counts as moving";
    // Six more frames bring the total to 0.5 s, just past the delay.
    Seconds(0.1);
    EXPECT_TRUE(window.gameObject().activeSelf());
    Seconds(UIAnimation::kDuration);
    EXPECT_EQ(window.anchoredPosition(), (engine::Vec2{0.0f, 0.0f}));
}

TEST_F(UIAnimationTest, MovingInOvershootsAndMovingOutWindsUpFirst) {
    // Out-back easing passes its target before it settles; in-back easing first moves away from it.
    engine::RectTransform& in = Window(false);
    // Moving in runs from 900 down to 0 and moving out from 0 up to 900, so the overshoot of one
    // and the wind-up of the other both show as y below 0.
    UIAnimation::MoveInRect(in, {0.0f, 0.0f}, 0.0f);
    engine::RectTransform& out = Window(true);
    out.SetAnchoredPosition({0.0f, 0.0f});
    UIAnimation::MoveOutRect({0.0f, 900.0f}, out, 0.0f);
    float lowestIn = 900.0f;
    float lowestOut = 0.0f;
    // The extremes last only a few frames, so the position is sampled after each of 30 frames, 0.5
    // s in all.
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        lowestIn = std::min(lowestIn, in.anchoredPosition().y);
        lowestOut = std::min(lowestOut, out.anchoredPosition().y);
    }
    EXPECT_LT(lowestIn, 0.0f);
    EXPECT_LT(lowestOut, 0.0f);
}

}  // namespace
