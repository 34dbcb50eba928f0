// Pointers, keys and pads reaching the interface's buttons.
#include <gtest/gtest.h>

#include <optional>

#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/support/UiTest.h"

using namespace engine;
using testing_support::UiTest;

namespace {

// Counts what a button reports.
struct Counts {
    int press = 0, release = 0, click = 0;
};

class InputTest : public UiTest {
protected:
    // The size and position are in canvas units, with the position measured from the parent's
    // centre and y pointing up. The Image gives the pointer something to hit. The listeners keep a
    // reference to counts, so it has to outlive every event the button can still raise.
    Button& MakeButton(const std::string& name, Vec2 size, Vec2 pos, Counts& counts,
                       Transform* parent = nullptr) {
        RectTransform& rt = Rect(name, size, pos, parent);
        With<Image>(rt);
        Button& b = With<Button>(rt);
        b.onPress.AddListener([&counts] { ++counts.press; });
        b.onRelease.AddListener([&counts] { ++counts.release; });
        b.onClick.AddListener([&counts] { ++counts.click; });
        return b;
    }
    // Takes screen pixels from the top-left corner with y pointing down, unlike MakeButton. On the
    // 1920 × 1080 screen the canvas position {0, 0} is the pixel {960, 540}, and {100, 0} is
    // {1060, 540}. Press and release arrive in one batch, so a click has to register without a
    // frame in between.
    void Click(Vec2 at) { Feed({MouseButton(true, at.x, at.y), MouseButton(false, at.x, at.y)}); }
};

TEST_F(InputTest, TheTopmostRaycastTargetTakesTheClick) {
    Counts below, above;
    MakeButton("below", {400, 400}, {0, 0}, below);
    MakeButton("above", {200, 200}, {100, 0}, above);  // later sibling: drawn on top
    // The upper button spans x 960 to 1160 and the lower one 760 to 1160, so x 1010 is over both.
    Click({960 + 50, 540});                            // inside both
    EXPECT_EQ(above.click, 1);
    EXPECT_EQ(below.click, 0);
    EXPECT_EQ(below.press, 0);
    // x 810 lies left of the upper button's edge at 960 but still inside the lower one.
    Click({960 - 150, 540});  // only the lower one is there
    EXPECT_EQ(below.click, 1);
    EXPECT_EQ(above.click, 1);
}

TEST_F(InputTest, AHigherSortingOrderCanvasIsHitFirstWhateverTheCreationOrder) {
    Counts back, front;
    SceneObject& overlayObject = scene->CreateObject("Overlay");
    auto& overlay = overlayObject.AddComponent<Canvas>();
    overlayObject.AddComponent<CanvasScaler>();
    // The overlay has to win by this number: its button is made first, so creation order alone
    // would put the other one on top.
    overlay.sortingOrder = 5;
    MakeButton("front", {300, 300}, {0, 0}, front, &overlayObject.transform());
    // Made later under the first canvas, but that canvas draws below the overlay.
    MakeButton("back", {300, 300}, {0, 0}, back);
    Click({960, 540});
    EXPECT_EQ(front.click, 1);
    EXPECT_EQ(back.click, 0);
}

TEST_F(InputTest, ANonInteractableButtonGetsNothingAndStillCoversWhatIsBelow) {
    Counts below, disabled;
    MakeButton("below", {400, 400}, {0, 0}, below);
    Button& off = MakeButton("disabled", {400, 400}, {0, 0}, disabled);
    off.SetInteractable(false);
    // The disabled button was made last, so it is still the topmost target: it swallows the press
    // and passes nothing down.
    Click({960, 540});
    EXPECT_EQ(disabled.press + disabled.release + disabled.click, 0);
    EXPECT_EQ(below.press + below.click, 0);
    // Keys bound to it do nothing either.
    off.BindAction(InputAction::Gas);
    // Right is a default key for gas, so this reaches the button through its action instead of the
    // pointer, and the interactable flag has to stop that route as well.
    Feed({KeyEvent(true, SDLK_RIGHT)});
    EXPECT_FALSE(off.IsHeld());
    EXPECT_EQ(disabled.press, 0);
}

TEST_F(InputTest, RaycastFlagsAndGroupsDecideWhatAPointerCanReach) {
    Counts button;
    MakeButton("button", {400, 400}, {0, 0}, button);
    RectTransform& label = Rect("label", {400, 400}, {0, 0});
    With<Image>(label).raycastTarget = false;  // a decoration over the button lets clicks through
    Click({960, 540});
    EXPECT_EQ(button.click, 1);

    RectTransform& panel = Rect("panel", {800, 800}, {0, 0});
    // The panel has no button on it; its Image alone, made after the button and larger than it, is
    // enough to take the click.
    With<Image>(panel);
    auto& group = With<CanvasGroup>(panel);
    Click({960, 540});
    EXPECT_EQ(button.click, 1) << "a panel on top blocks";
    // The Image remains a raycast target here; the group's flag overrides it for the pointer.
    group.blocksRaycasts = false;
    Click({960, 540});
    EXPECT_EQ(button.click, 2) << "a group that does not block lets the click through";
}

TEST_F(InputTest, AGroupThatIsNotInteractableDisablesTheButtonsBelowIt) {
    Counts counts;
    RectTransform& window = Rect("window", {800, 800}, {0, 0});
    auto& group = With<CanvasGroup>(window);
    group.interactable = false;
    // The button's own flag stays on. What disables it is the group on its parent, so
    // IsInteractable has to take the ancestors into account.
    Button& b = MakeButton("ok", {200, 100}, {0, 0}, counts, &window.transform());
    Click({960, 540});
    EXPECT_EQ(counts.press, 0);
    EXPECT_FALSE(b.IsInteractable());
    // Flipping the flag back is enough for the next click; the button needs no call of its own.
    group.interactable = true;
    Click({960, 540});
    EXPECT_EQ(counts.click, 1);
}

TEST_F(InputTest, PressedAndReleasedOutsideReleasesWithoutAClick) {
    Counts counts;
    MakeButton("pause", {200, 200}, {0, 0}, counts);
    Feed({MouseButton(true, 960, 540)});
    EXPECT_EQ(counts.press, 1);
    // The release goes to the button that took the press, wherever the pointer is by then. A click
    // also needs the pointer to be over that button when it is let go.
    Feed({MouseMove(1500, 900), MouseButton(false, 1500, 900)});
    EXPECT_EQ(counts.release, 1);
    EXPECT_EQ(counts.click, 0);
    // Back over the button before letting go is a click.
    Feed({MouseButton(true, 960, 540), MouseMove(1500, 900), MouseMove(965, 545),
          MouseButton(false, 965, 545)});
    EXPECT_EQ(counts.click, 1);
    // Two presses were made and each was released once; sliding off and back in the second one
    // added no release.
    EXPECT_EQ(counts.release, 2);
}

TEST_F(InputTest, AHeldButtonStaysHeldAcrossFramesAndWhenThePointerSlidesOff) {
    Counts gas;
    Button& b = MakeButton("gas", {200, 200}, {700, -400}, gas);
    // The position {700, -400} lies 700 right of and 400 below the centre, which is the pixel
    // {1660, 940}.
    Vec2 at = ScreenCentre(*b.gameObject().GetComponent<RectTransform>());
    Feed({MouseButton(true, at.x, at.y)});
    // No events arrive during these frames, so the hold has to come from remembered state and not
    // from a repeated press.
    Frames(30);
    Feed({MouseMove(100, 100)});  // the thumb slides off the button
    Frames(30);
    EXPECT_TRUE(b.IsHeld());
    EXPECT_EQ(gas.press, 1);
    EXPECT_EQ(gas.release, 0);
    Feed({MouseButton(false, 100, 100)});
    EXPECT_FALSE(b.IsHeld());
    EXPECT_EQ(gas.release, 1);
}

TEST_F(InputTest, TwoFingersHoldTwoButtonsAndLetGoOneByOne) {
    Counts gas, tilt;
    Button& g = MakeButton("gas", {200, 200}, {600, 0}, gas);
    Button& t = MakeButton("tilt", {200, 200}, {-600, 0}, tilt);
    // Fingers come in window fractions: 1560/1920 and 360/1920 across, half-way down.
    Feed({Finger(SDL_FINGERDOWN, 1, 1560.0f / 1920, 0.5f), Finger(SDL_FINGERDOWN, 2, 360.0f / 1920, 0.5f)});
    EXPECT_TRUE(g.IsHeld());
    EXPECT_TRUE(t.IsHeld());
    // Fingers are told apart by their id. Lifting finger 2 ends tilt's press, and as it lifts
    // where it landed that is a click, while finger 1 keeps gas held.
    Feed({Finger(SDL_FINGERUP, 2, 360.0f / 1920, 0.5f)});
    EXPECT_TRUE(g.IsHeld());
    EXPECT_FALSE(t.IsHeld());
    EXPECT_EQ(tilt.click, 1);
    EXPECT_EQ(gas.release, 0);
}

TEST_F(InputTest, MouseEventsMadeFromTouchesDoNotPressASecondTime) {
    Counts counts;
    MakeButton("b", {200, 200}, {0, 0}, counts);
    SDL_Event fake = MouseButton(true, 960, 540);
    // SDL marks the mouse events it makes up from touches with this id. The finger at 0.5, 0.5 and
    // the mouse at 960, 540 are the same point, as in the pair SDL would send for one tap.
    fake.button.which = SDL_TOUCH_MOUSEID;
    Feed({Finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f), fake});
    EXPECT_EQ(counts.press, 1);
}

struct KeyCase {
    InputAction action;
    SDL_Keycode key;
};

TEST_F(InputTest, EveryKeyOfAnActionPressesAndReleasesItsButton) {
    const KeyCase cases[] = {{InputAction::Gas, SDLK_RIGHT},     {InputAction::Gas, SDLK_d},
                             {InputAction::Turbo, SDLK_SPACE},   {InputAction::Turbo, SDLK_UP},
                             {InputAction::Turbo, SDLK_w},       {InputAction::TiltBack, SDLK_LEFT},
                             {InputAction::TiltBack, SDLK_a},    {InputAction::TiltForward, SDLK_DOWN},
                             {InputAction::TiltForward, SDLK_s}, {InputAction::PauseBack, SDLK_ESCAPE},
                             {InputAction::PauseBack, SDLK_p}};
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(SDL_GetKeyName(c.key));
        Counts counts;
        // Each round has its own button and counts, so a press left over from one key cannot pass
        // for a press by the next.
        Button& b = MakeButton("bound", {100, 100}, {0, 0}, counts);
        b.BindAction(c.action);
        Feed({KeyEvent(true, c.key)});
        EXPECT_TRUE(b.IsHeld());
        EXPECT_TRUE(Input::Get().GetActionDown(c.action));
        Frames(5);
        EXPECT_TRUE(b.IsHeld());
        EXPECT_EQ(counts.release, 0);
        Feed({KeyEvent(false, c.key)});
        EXPECT_FALSE(b.IsHeld());
        EXPECT_EQ(counts.press, 1);
        EXPECT_EQ(counts.release, 1);
        // The button must go before the round ends: its listeners refer to this round's counts,
        // and a button left behind would still be bound to an action that the next round may
        // press.
        engine->DestroyObjectNow(b.gameObject());
    }
}

TEST_F(InputTest, TwoKeysOfOneActionReleaseOnlyWhenBothAreUp) {
    Counts counts;
    Button& gas = MakeButton("gas", {100, 100}, {0, 0}, counts);
    gas.BindAction(InputAction::Gas);
    // An action is down while at least one of its keys is, so the second key adds no press, and
    // the release waits for the last key up.
    Feed({KeyEvent(true, SDLK_RIGHT), KeyEvent(true, SDLK_d)});
    Feed({KeyEvent(false, SDLK_RIGHT)});
    EXPECT_TRUE(gas.IsHeld());
    Feed({KeyEvent(false, SDLK_d)});
    EXPECT_FALSE(gas.IsHeld());
    EXPECT_EQ(counts.press, 1);
    EXPECT_EQ(counts.release, 1);
}

TEST_F(InputTest, AFingerAndAKeyOnOneButtonReleaseItOnlyWhenBothLetGo) {
    Counts counts;
    Button& gas = MakeButton("gas", {200, 200}, {0, 0}, counts);
    gas.BindAction(InputAction::Gas);
    // The finger holds the button through the pointer and the key holds it through the action.
    // Both holds are tracked, and the release is raised when the last one ends.
    Feed({Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f), KeyEvent(true, SDLK_RIGHT)});
    Feed({KeyEvent(false, SDLK_RIGHT)});
    EXPECT_TRUE(gas.IsHeld());
    EXPECT_EQ(counts.release, 0);
    Feed({Finger(SDL_FINGERUP, 1, 0.5f, 0.5f)});
    EXPECT_EQ(counts.release, 1);
}

TEST_F(InputTest, PadButtonsAndSticksDriveTheActions) {
    Counts gasCounts, turboCounts, backCounts, forwardCounts;
    Button& gas = MakeButton("gas", {50, 50}, {-300, 0}, gasCounts);
    Button& turbo = MakeButton("turbo", {50, 50}, {-100, 0}, turboCounts);
    Button& back = MakeButton("tiltBack", {50, 50}, {100, 0}, backCounts);
    Button& forward = MakeButton("tiltForward", {50, 50}, {300, 0}, forwardCounts);
    gas.BindAction(InputAction::Gas);
    turbo.BindAction(InputAction::Turbo);
    back.BindAction(InputAction::TiltBack);
    forward.BindAction(InputAction::TiltForward);

    Feed({PadButton(true, SDL_CONTROLLER_BUTTON_A), PadButton(true, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER)});
    EXPECT_TRUE(gas.IsHeld());
    EXPECT_TRUE(turbo.IsHeld());
    Feed({PadButton(false, SDL_CONTROLLER_BUTTON_A), PadButton(false, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER)});
    EXPECT_FALSE(gas.IsHeld());
    EXPECT_FALSE(turbo.IsHeld());

    // SDL reports a trigger from 0 to 32767, so an axis needs thresholds to act as a button; 30000
    // is past the press point.
    Feed({PadAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 30000)});
    EXPECT_TRUE(gas.IsHeld());
    Feed({PadAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0)});
    EXPECT_FALSE(gas.IsHeld());

    // Each direction of the stick is an input of its own: negative x drives tilt back and positive
    // x drives tilt forward.
    Feed({PadAxis(SDL_CONTROLLER_AXIS_LEFTX, -30000)});
    EXPECT_TRUE(back.IsHeld());
    EXPECT_FALSE(forward.IsHeld());
    // Within the dead band between press and release thresholds nothing changes.
    Feed({PadAxis(SDL_CONTROLLER_AXIS_LEFTX, -14000)});
    EXPECT_TRUE(back.IsHeld());
    // One event carries the stick from one side to the other, so it has to release the old
    // direction as well as press the new one.
    Feed({PadAxis(SDL_CONTROLLER_AXIS_LEFTX, 30000)});
    EXPECT_FALSE(back.IsHeld());
    EXPECT_TRUE(forward.IsHeld());
    // The move to -14000 added neither a press nor a release; the single release comes from the
    // swing to the right.
    EXPECT_EQ(backCounts.press, 1);
    EXPECT_EQ(backCounts.release, 1);
}

TEST_F(InputTest, TheBackKeyIsPressedForOneFrameFromKeysAndPads) {
    int backs = 0;
    Input::Get().onBack.AddListener([&] { ++backs; });
    Feed({KeyEvent(true, SDLK_ESCAPE)});
    EXPECT_TRUE(Input::Get().GetBackPressed());
    // The flag lasts for the frame of the press, although Esc is still down here.
    Frames(1);
    EXPECT_FALSE(Input::Get().GetBackPressed());
    // Esc going up raises nothing; B going down in the same batch is a new back press.
    Feed({KeyEvent(false, SDLK_ESCAPE), PadButton(true, SDL_CONTROLLER_BUTTON_B)});
    EXPECT_TRUE(Input::Get().GetBackPressed());
    Feed({PadButton(false, SDL_CONTROLLER_BUTTON_B), PadButton(true, SDL_CONTROLLER_BUTTON_START)});
    // Esc, B and Start each raised onBack once, on the way down.
    EXPECT_EQ(backs, 3);
}

TEST_F(InputTest, KeyRepeatsDoNotPressAgain) {
    Counts counts;
    Button& b = MakeButton("b", {10, 10}, {0, 0}, counts);
    b.BindAction(InputAction::Turbo);
    SDL_Event repeat = KeyEvent(true, SDLK_SPACE);
    // SDL sets this field on the key-down events that a held key keeps sending.
    repeat.key.repeat = 1;
    Feed({KeyEvent(true, SDLK_SPACE), repeat, repeat});
    EXPECT_EQ(counts.press, 1);
}

TEST_F(InputTest, WindowKeysRaiseRequestsOnce) {
    Input& input = Input::Get();
    Feed({KeyEvent(true, SDLK_RETURN)});
    EXPECT_FALSE(input.ConsumeFullscreenToggle()) << "Enter alone is no toggle";
    // The same key counts as the toggle once the event carries an Alt modifier.
    Feed({KeyEvent(true, SDLK_RETURN, KMOD_LALT)});
    EXPECT_TRUE(input.ConsumeFullscreenToggle());
    // Consuming a request also clears it, so one key press toggles once however often the caller
    // asks.
    EXPECT_FALSE(input.ConsumeFullscreenToggle());
    Feed({KeyEvent(true, SDLK_F11)});
    EXPECT_TRUE(input.ConsumeFullscreenToggle());
    // The two requests are kept apart: F11 leaves no screenshot pending.
    EXPECT_FALSE(input.ConsumeScreenshotRequest());
    Feed({KeyEvent(true, SDLK_F12)});
    EXPECT_TRUE(input.ConsumeScreenshotRequest());
    EXPECT_FALSE(input.ConsumeScreenshotRequest());
}

TEST_F(InputTest, LosingFocusOrHidingAHeldButtonLetsGo) {
    Counts gasCounts, turboCounts;
    Button& gas = MakeButton("gas", {200, 200}, {0, 0}, gasCounts);
    Button& turbo = MakeButton("turbo", {100, 100}, {500, 0}, turboCounts);
    turbo.BindAction(InputAction::Turbo);
    // Gas is held by the mouse and turbo by a key, so the loss of focus has to clear both kinds of
    // hold.
    Feed({MouseButton(true, 960, 540), KeyEvent(true, SDLK_SPACE)});
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    // Once the window has lost focus, the matching up events may go elsewhere, so waiting for them
    // could leave a control stuck down.
    Feed({focus});
    EXPECT_FALSE(gas.IsHeld());
    EXPECT_FALSE(turbo.IsHeld());
    EXPECT_FALSE(Input::Get().GetAction(InputAction::Turbo));
    // The pointer was still over the button, yet a forced release is no click.
    EXPECT_EQ(gasCounts.click, 0);

    Feed({MouseButton(true, 960, 540)});
    EXPECT_TRUE(gas.IsHeld());
    // No frame runs between this line and the checks, so hiding the button has to release it at
    // once.
    gas.gameObject().SetActive(false);  // the run ends and the controls are hidden
    // One release came from losing focus and one from being hidden.
    EXPECT_EQ(gasCounts.release, 2);
    EXPECT_FALSE(gas.IsHeld());
}

TEST_F(InputTest, ADragInsideAScrollViewTakesThePressFromTheCard) {
    RectTransform& view = Rect("view", {600, 300}, {0, 0});
    With<Image>(view);
    With<RectMask>(view);
    auto& scroll = With<ScrollView>(view);
    RectTransform& content =
        Rect("content", {1800, 300}, {0, 0}, &view.transform(), {0, 0.5f}, {0, 0.5f}, {0, 0.5f});
    scroll.content = &content;
    Counts card;
    // The content spans x 660 to 2460 with its centre at 1560, so the card is centred on 960 and
    // spans 710 to 1210; the press at 900 lands on it.
    MakeButton("card", {500, 250}, {-600, 0}, card, &content.transform());
    canvas->UpdateLayout();
    float startX = content.anchoredPosition().x;
    // Press on the card (content starts at the view's left edge, x 660 on the screen).
    Feed({MouseButton(true, 900, 540)});
    EXPECT_EQ(card.press, 1);
    // The drag takes over from the card: the card is released while the mouse button is still
    // down, so letting go later cannot click it.
    Feed({MouseMove(880, 540), MouseMove(800, 540)});
    EXPECT_EQ(card.release, 1);
    EXPECT_TRUE(scroll.IsDragging());
    // The content follows the whole way from the press point, 900 to 800, with no part lost to
    // recognising the drag. The canvas scale is 1 here, so pixels and units agree.
    EXPECT_NEAR(content.anchoredPosition().x, startX - 100.0f, 1e-3f);
    Feed({MouseButton(false, 800, 540)});
    EXPECT_EQ(card.click, 0);
    EXPECT_FALSE(scroll.IsDragging());
}

TEST_F(InputTest, APadThatGoesAwayLetsGoOfWhatItHeld) {
    Counts counts;
    Button& gas = MakeButton("gas", {100, 100}, {0, 0}, counts);
    gas.BindAction(InputAction::Gas);
    // The 3 is the pad's id, which the removal event below has to match for its button to be let
    // go.
    Feed({PadButton(true, SDL_CONTROLLER_BUTTON_A, 3), KeyEvent(true, SDLK_d)});
    SDL_Event removed{};
    removed.type = SDL_CONTROLLERDEVICEREMOVED;
    // In a removal event SDL puts the instance id of the pad here; in the added event further down
    // the same field is a device index.
    removed.cdevice.which = 3;
    Feed({removed});
    EXPECT_TRUE(gas.IsHeld()) << "the key still holds it";
    Feed({KeyEvent(false, SDLK_d)});
    EXPECT_FALSE(gas.IsHeld());
    EXPECT_EQ(counts.release, 1);
    // A device event with nothing behind it (no controller subsystem here) opens nothing.
    SDL_Event added{};
    added.type = SDL_CONTROLLERDEVICEADDED;
    added.cdevice.which = 0;
    Feed({added});
    EXPECT_EQ(Input::Get().ControllerCount(), 0);
}

TEST_F(InputTest, AResizedWindowResizesTheCanvasAndTouchMapping) {
    SDL_Event resized{};
    resized.type = SDL_WINDOWEVENT;
    resized.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    resized.window.data1 = 1024;
    resized.window.data2 = 768;
    Feed({resized});
    EXPECT_EQ(engine->Module<ScreenSize>().Size(), (Vec2{1024, 768}));
    // The canvas matches the window's width here: a scale of 1024 / 1920, about 0.533, makes the
    // 768 pixels of height 1440 units.
    EXPECT_NEAR(canvas->ScaleFactor(), 1024.0f / 1920.0f, 1e-5f);
    Counts counts;
    MakeButton("corner", {200, 200}, {-860, 620}, counts);  // top-left of the 1920 × 1440 canvas
    // The fractions apply to the new size: 0.05 of 1024 × 768 is the pixel {51.2, 38.4}, or 96
    // units from the left and 72 from the top. The button covers the first 200 units both ways.
    Feed({Finger(SDL_FINGERDOWN, 1, 0.05f, 0.05f), Finger(SDL_FINGERUP, 1, 0.05f, 0.05f)});
    EXPECT_EQ(counts.click, 1);
}

TEST_F(InputTest, ThePointerPositionIsKeptInPixelsAndConvertsToCanvasUnits) {
    SetScreen(1024, 768);
    // Matching the height gives a scale of 768 / 1080, about 0.711, and so a canvas of 1440 × 1080
    // units.
    scaler->SetMatchWidthOrHeight(1.0f);
    canvas->UpdateLayout();
    Feed({MouseMove(512, 384)});
    EXPECT_EQ(Input::Get().PointerPosition(), (Vec2{512, 384}));
    Vec2 c = Input::Get().PointerCanvasPosition(*canvas);
    // 512 / 0.711 is 720 and 384 / 0.711 is 540. That is the middle of the canvas, so the result
    // is measured from a corner and not from the centre as button positions are.
    EXPECT_NEAR(c.x, 720.0f, 0.01f);
    EXPECT_NEAR(c.y, 540.0f, 0.01f);
}

TEST_F(InputTest, ReboundKeysAndPadInputsDriveTheirNewControl) {
    Counts gasCounts, turboCounts;
    Button& gas = MakeButton("gas", {50, 50}, {-300, 0}, gasCounts);
    Button& turbo = MakeButton("turbo", {50, 50}, {300, 0}, turboCounts);
    gas.BindAction(InputAction::Gas);
    turbo.BindAction(InputAction::Turbo);
    ControlBindings b = ControlBindings::Defaults();
    b.BindKey(InputAction::Turbo, 0, SDLK_d);  // gas gets Space in exchange
    // The left trigger is unbound by default, so nothing is swapped, and the X button that held
    // this slot becomes free.
    b.BindPad(InputAction::Turbo, 0, PadInput::AxisUp(SDL_CONTROLLER_AXIS_TRIGGERLEFT));
    // Whatever was held under the old bindings is let go when they change.
    Feed({KeyEvent(true, SDLK_RIGHT)});
    // Right still belongs to gas in the new bindings, yet the hold ends: a change of bindings lets
    // go of everything held and does not carry over what matches.
    Input::Get().SetBindings(b);
    Frames(1);
    EXPECT_FALSE(gas.IsHeld());

    Feed({KeyEvent(true, SDLK_d)});
    EXPECT_TRUE(turbo.IsHeld());
    EXPECT_FALSE(gas.IsHeld());
    // Space moved to gas when D took its slot, so this batch hands over from turbo to gas.
    Feed({KeyEvent(false, SDLK_d), KeyEvent(true, SDLK_SPACE)});
    EXPECT_FALSE(turbo.IsHeld());
    EXPECT_TRUE(gas.IsHeld());
    Feed({KeyEvent(false, SDLK_SPACE), PadAxis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 30000)});
    EXPECT_TRUE(turbo.IsHeld()) << "an analogue trigger pulled past its press point holds its control";
    // The press and release points are apart, so a trigger hovering near one value does not
    // flicker: 14000 is too low to have started the hold, but not low enough to end it.
    Feed({PadAxis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 14000)});
    EXPECT_TRUE(turbo.IsHeld()) << "between the press and release points nothing changes";
    Feed({PadAxis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 2000)});
    EXPECT_FALSE(turbo.IsHeld());
    Feed({PadButton(true, SDL_CONTROLLER_BUTTON_X)});
    EXPECT_FALSE(turbo.IsHeld()) << "X was turbo's first pad slot, now the left trigger's";
}

// One event and the answer expected from it: a key, a pad input, or neither when the capture is
// cancelled.
struct CaptureCase {
    const char* name;
    SDL_Event event;
    std::optional<SDL_Keycode> key;
    std::optional<PadInput> pad;
};

TEST_F(InputTest, ACaptureTakesTheNextInputInsteadOfItsControl) {
    const CaptureCase cases[] = {
        {"key", KeyEvent(true, SDLK_q), SDLK_q, std::nullopt},
        {"bound key", KeyEvent(true, SDLK_RIGHT), SDLK_RIGHT, std::nullopt},
        {"pad button", PadButton(true, SDL_CONTROLLER_BUTTON_Y), std::nullopt,
         PadInput::Button(SDL_CONTROLLER_BUTTON_Y)},
        {"trigger", PadAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 30000), std::nullopt,
         PadInput::AxisUp(SDL_CONTROLLER_AXIS_TRIGGERRIGHT)},
        {"stick left", PadAxis(SDL_CONTROLLER_AXIS_RIGHTX, -30000), std::nullopt,
         PadInput::AxisDown(SDL_CONTROLLER_AXIS_RIGHTX)},
        {"Esc", KeyEvent(true, SDLK_ESCAPE), std::nullopt, std::nullopt},
    };
    Counts gasCounts;
    Button& gas = MakeButton("gas", {50, 50}, {0, 0}, gasCounts);
    // Right and the right trigger, both among the cases, drive gas by default, so a captured input
    // that leaked through would show up on this button.
    gas.BindAction(InputAction::Gas);
    int backs = 0;
    Input::Get().onBack.AddListener([&] { ++backs; });
    for (const CaptureCase& c : cases) {
        SCOPED_TRACE(c.name);
        int calls = 0;
        Input::Captured got;
        // The callback refers to this round's locals, so it has to run before the round ends; the
        // call count below checks that it does.
        Input::Get().CaptureNext([&](const Input::Captured& r) {
            ++calls;
            got = r;
        });
        // A stick resting near its middle and a key repeat are no answer.
        SDL_Event repeat = KeyEvent(true, SDLK_q);
        repeat.key.repeat = 1;
        // Neither event may use up the capture, or the real answer that follows would go to its
        // control instead.
        Feed({PadAxis(SDL_CONTROLLER_AXIS_LEFTY, 3000), repeat});
        EXPECT_EQ(calls, 0);
        Feed({c.event});
        EXPECT_EQ(calls, 1);
        // An answer has one of the two fields set; for Esc both stay empty.
        EXPECT_EQ(got.key, c.key);
        EXPECT_EQ(got.pad, c.pad);
        EXPECT_FALSE(Input::Get().IsCapturing());
        EXPECT_FALSE(gas.IsHeld()) << "the captured input drives nothing";
        EXPECT_EQ(gasCounts.press, 0);
        EXPECT_EQ(backs, 0) << "Esc backs out of the capture only";
        // No round sends the matching up event, so this lets go of what is still down before the
        // next capture starts.
        Input::Get().ReleaseAll();
    }
    // The axis captured counts as held: let go, it drives gas (its default) only when pushed again.
    Feed({PadAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0), PadAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 30000)});
    EXPECT_TRUE(gas.IsHeld());
}

TEST_F(InputTest, WindowKeysWorkWhileACaptureWaitsAndACancelEndsIt) {
    int calls = 0;
    bool cancelled = false;
    Input::Get().CaptureNext([&](const Input::Captured& r) {
        ++calls;
        cancelled = r.Cancelled();
    });
    // F11 is reserved for the window: it does its usual work and the capture goes on waiting.
    Feed({KeyEvent(true, SDLK_F11)});
    EXPECT_TRUE(Input::Get().ConsumeFullscreenToggle());
    EXPECT_EQ(calls, 0);
    // A mouse click still reaches the window's buttons.
    Counts close;
    MakeButton("close", {200, 200}, {0, 0}, close);
    // Mouse buttons are no answer to a capture, which keeps a dialog's close button usable while
    // one waits.
    Click({960, 540});
    EXPECT_EQ(close.click, 1);
    EXPECT_TRUE(Input::Get().IsCapturing());
    // The callback runs inside this call, without a frame in between, and gets a result that
    // reports itself as cancelled.
    Input::Get().CancelCapture();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(cancelled);
    // The capture ended with the first cancel, so its callback has run exactly once and is not
    // called again.
    Input::Get().CancelCapture();
    EXPECT_EQ(calls, 1) << "nothing left to cancel";
}

}  // namespace
