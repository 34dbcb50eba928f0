// Keyboard and gamepad focus over the canvases: which buttons it can reach (those a tap would press),
// where an arrow takes it, pressing and the back key, the ring, and scrolling a strip to the focused one.
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "app/SimulatedInput.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenSize.h"
#include "engine/ui/ScrollView.h"
#include "support/EngineTest.h"

namespace {

using engine::Button;
using engine::FocusNavigator;
using Direction = FocusNavigator::Direction;

// Lays out buttons on a canvas of known size, sends simulated keys, pad buttons and mouse motion
// through the engine's input, and checks which button holds the focus, what was clicked and where
// the ring stands. The ring lives on a canvas of its own with a higher sorting order. Button
// listeners append names to a shared list and the back callback raises a counter, so a test sees
// the results of its input there. Layout and input take effect as frames run, so the tests run a
// frame after building the buttons and before asking about them.
class FocusNavigatorTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // One pixel per canvas unit.
        engine->Module<engine::ScreenSize>().Set(1920, 1080);
        canvas = &AddCanvas("Canvas", 0);
        engine::SceneObject& ringCanvas = AddCanvas("RingCanvas", 10);
        ring = &scene->CreateObject("Ring", &ringCanvas.transform()).AddComponent<engine::RectTransform>();
        // Starts hidden, so a ring seen later was shown by the navigator.
        ring->gameObject().SetActive(false);
        navigator = &scene->CreateObject("Focus").AddComponent<FocusNavigator>();
        navigator->ring = *ring;
        navigator->onBack = [this] { ++backs; };
    }
    engine::SceneObject& AddCanvas(const char* name, int order) {
        engine::SceneObject& object = scene->CreateObject(name);
        object.AddComponent<engine::RectTransform>();
        object.AddComponent<engine::Canvas>().sortingOrder = order;
        object.AddComponent<engine::CanvasScaler>();
        return object;
    }
    // A 200 × 100 button centred at (x, y), canvas units from the bottom-left; its clicks are counted.
    Button& AddButton(const std::string& name, float x, float y, engine::Transform* parent = nullptr) {
        engine::SceneObject& object = scene->CreateObject(name, parent ? parent : &canvas->transform());
        auto& rect = object.AddComponent<engine::RectTransform>();
        // Both anchors sit on the parent's bottom-left corner, which makes the size delta the full
        // size and the anchored position an offset from that corner. With anchors apart, the size
        // would also depend on the parent.
        rect.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
        rect.SetSizeDelta({200.0f, 100.0f});
        rect.SetAnchoredPosition({x, y});
        object.AddComponent<engine::Image>();
        auto& button = object.AddComponent<Button>();
        // The name is captured by value, because the listener runs long after the caller's string
        // may be gone.
        button.onClick.AddListener([this, name] { clicks.push_back(name); });
        return button;
    }
    // A full-screen see-through catcher over everything built so far.
    engine::SceneObject& AddCover() {
        // Created as the last child of the canvas, so it lies over the earlier buttons, while a
        // button added afterwards lies over it. Tests depend on this order of calls.
        engine::SceneObject& object = scene->CreateObject("Cover", &canvas->transform());
        object.AddComponent<engine::RectTransform>().Stretch();
        // Alpha 0 makes it invisible, yet it must still catch taps.
        object.AddComponent<engine::Image>().SetColor({0, 0, 0, 0});
        return object;
    }
    // Press and release get a frame each, so the navigator sees both states and the next tap of
    // the same key counts as a new press. Two calls therefore mean two actions.
    void KeyTap(SDL_Keycode key) {
        game::SimulatedInput::Key(key, true);
        Frames(1);
        game::SimulatedInput::Key(key, false);
        Frames(1);
    }
    void PadTap(SDL_GameControllerButton button) {
        game::SimulatedInput::PadButton(button, true);
        Frames(1);
        game::SimulatedInput::PadButton(button, false);
        Frames(1);
    }
    std::vector<std::string> Names(const std::vector<Button*>& buttons) {
        std::vector<std::string> out;
        for (Button* b : buttons) out.push_back(b->gameObject().name);
        return out;
    }

    engine::SceneObject* canvas = nullptr;  // not owning
    engine::RectTransform* ring = nullptr;  // not owning
    FocusNavigator* navigator = nullptr;    // not owning
    std::vector<std::string> clicks;
    int backs = 0;
};

// The buttons are created in a different order from the one expected: the upper row from left to
// right, then the lower one.
TEST_F(FocusNavigatorTest, ReachesWhatATapWouldPressInScreenOrder) {
    AddButton("TopRight", 1500, 900);
    AddButton("TopLeft", 300, 900);
    AddButton("Bottom", 900, 200);
    Button& off = AddButton("Disabled", 900, 600);
    off.SetInteractable(false);
    AddButton("Hidden", 900, 400).gameObject().SetActive(false);
    Frames(1);
    EXPECT_EQ(Names(FocusNavigator::Reachable()), (std::vector<std::string>{"TopLeft", "TopRight", "Bottom"}));

    // A catcher over the screen hides them, as from a tap; a button on it is reachable.
    AddCover();
    // Added after the cover, hence above it; the three buttons found before are now all beneath
    // the cover.
    AddButton("Yes", 900, 540);
    Frames(1);
    EXPECT_EQ(Names(FocusNavigator::Reachable()), (std::vector<std::string>{"Yes"}));
}

// From the centre, Right is 440 units across and 20 up, and FarRightInLine is 840 across and
// exactly level. The nearer one must win over the better aligned one.
TEST_F(FocusNavigatorTest, AnArrowGoesToTheNearestButtonInItsDirection) {
    Button& centre = AddButton("Centre", 960, 540);
    AddButton("Right", 1400, 560);
    AddButton("FarRightInLine", 1800, 540);
    AddButton("UpRight", 1300, 900);
    AddButton("Left", 400, 540);
    AddButton("Down", 900, 150);
    Frames(1);
    const std::vector<Button*> all = FocusNavigator::Reachable();
    struct Case {
        Direction direction;
        const char* expected;
    };
    // Up must give UpRight, 340 across and 360 up, and not Right, which is only 20 units higher
    // and mostly sideways.
    const Case cases[] = {{Direction::Right, "Right"}, {Direction::Left, "Left"}, {Direction::Up, "UpRight"},
                          {Direction::Down, "Down"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        Button* next = FocusNavigator::Nearest(all, centre, c.direction);
        ASSERT_NE(next, nullptr);
        EXPECT_EQ(next->gameObject().name, c.expected);
    }
    Button& left = *FocusNavigator::Nearest(all, centre, Direction::Left);
    // Left has the smallest x of all the buttons, so there is no candidate and the result is null,
    // with no wrap to the far side. Callers must check for it.
    EXPECT_EQ(FocusNavigator::Nearest(all, left, Direction::Left), nullptr) << "nothing beyond the edge";
}

TEST_F(FocusNavigatorTest, TheFirstKeyShowsTheFocusThenArrowsMoveItAndEnterPresses) {
    Button& play = AddButton("Play", 1600, 300);
    AddButton("Map", 300, 300);
    // Play is on the right, so a first left key that moved at once would end on Map and fail the
    // next check.
    navigator->defaultButton = play;
    Frames(1);
    KeyTap(SDLK_LEFT);
    EXPECT_EQ(navigator->focused(), &play) << "the first key only shows where the focus starts";
    EXPECT_TRUE(navigator->RingShown());
    EXPECT_TRUE(clicks.empty());
    KeyTap(SDLK_LEFT);
    ASSERT_NE(navigator->focused(), nullptr);
    EXPECT_EQ(navigator->focused()->gameObject().name, "Map");
    // The ring stands 20 units outside the button on every side.
    EXPECT_EQ(ring->sizeDelta(), (engine::Vec2{240.0f, 140.0f}));
    EXPECT_EQ(ring->anchoredPosition(), (engine::Vec2{300.0f, 300.0f}));
    KeyTap(SDLK_RETURN);
    // Enter and space both press, and the focus stays on Map after a press, so the same name is
    // listed twice.
    KeyTap(SDLK_SPACE);
    EXPECT_EQ(clicks, (std::vector<std::string>{"Map", "Map"}));
}

// No default button is set here, so the navigator has to choose a starting point by itself.
TEST_F(FocusNavigatorTest, APadMovesWithTheDpadPressesWithAAndGoesBackWithB) {
    AddButton("Left", 300, 300);
    AddButton("Right", 1600, 300);
    Frames(1);
    PadTap(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);  // shows the focus
    PadTap(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    ASSERT_NE(navigator->focused(), nullptr);
    EXPECT_EQ(navigator->focused()->gameObject().name, "Right");
    PadTap(SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(clicks, (std::vector<std::string>{"Right"}));
    PadTap(SDL_CONTROLLER_BUTTON_B);
    KeyTap(SDLK_ESCAPE);
    // One from the pad's B and one from Escape: both lead to the same callback.
    EXPECT_EQ(backs, 2);
}

TEST_F(FocusNavigatorTest, WhenTheFocusedButtonIsCoveredTheNextKeyFindsTheNearestReachableOne) {
    AddButton("Garage", 300, 300);
    Frames(1);
    // The first key gives the focus to Garage, the one button there is.
    KeyTap(SDLK_RIGHT);
    ASSERT_NE(navigator->focused(), nullptr);
    // A window opens over the garage.
    AddCover();
    AddButton("No", 1100, 500);
    // From Garage at (300, 300), Yes is about 447 units away and No about 825, so the focus should
    // land on Yes.
    AddButton("Yes", 700, 500);
    Frames(1);
    // This Enter is spent on moving the focus away from the covered button. It must press neither
    // the old one nor the new one, or a player could confirm a window without having seen the
    // focus there.
    KeyTap(SDLK_RETURN);
    EXPECT_TRUE(clicks.empty()) << "the covered button is not pressed";
    ASSERT_NE(navigator->focused(), nullptr);
    EXPECT_EQ(navigator->focused()->gameObject().name, "Yes");
    KeyTap(SDLK_RETURN);
    EXPECT_EQ(clicks, (std::vector<std::string>{"Yes"}));
}

TEST_F(FocusNavigatorTest, TheMouseHidesTheRing) {
    AddButton("Play", 900, 500);
    Frames(1);
    KeyTap(SDLK_DOWN);
    ASSERT_TRUE(navigator->RingShown());
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = 10;
    e.motion.y = 10;
    // The motion goes straight to the input module; the navigator reacts to it in the frame that
    // follows.
    engine::Input::Get().HandleEvent(e);
    Frames(1);
    EXPECT_FALSE(navigator->RingShown());
}

TEST_F(FocusNavigatorTest, AButtonOfAScrolledStripIsReachedAndScrolledIntoView) {
    // A 600-unit view over a 2000-unit strip of buttons every 400 units.
    engine::SceneObject& viewObject = scene->CreateObject("View", &canvas->transform());
    auto& view = viewObject.AddComponent<engine::RectTransform>();
    view.SetAnchors({0, 0}, {0, 0});
    view.SetPivot({0, 0});
    view.SetSizeDelta({600, 300});
    view.SetAnchoredPosition({200, 200});
    viewObject.AddComponent<engine::Image>();
    // The mask limits what is visible to the view, 600 units wide, so most of the strip is cut off
    // before any scrolling.
    viewObject.AddComponent<engine::RectMask>();
    auto& scroll = viewObject.AddComponent<engine::ScrollView>();
    engine::SceneObject& contentObject = scene->CreateObject("Content", &viewObject.transform());
    auto& content = contentObject.AddComponent<engine::RectTransform>();
    // The anchors span the view's height but share its left edge, so the content is as tall as the
    // view and exactly 2000 wide.
    content.SetAnchors({0, 0}, {0, 1});
    content.SetPivot({0, 0});
    content.SetSizeDelta({2000, 0});
    scroll.content = content;
    scroll.movementType = engine::ScrollView::Movement::Clamped;
    for (int i = 0; i < 5; ++i) {
        // The centres are at 200, 600, 1000, 1400 and 1800 in the strip. At the start the first is
        // whole, the second is cut in half at 600, and the other three are out of sight.
        AddButton("Checkpoint" + std::to_string(i), 200.0f + 400.0f * static_cast<float>(i), 150.0f,
                  &contentObject.transform());
    }
    Frames(1);
    std::vector<std::string> reachable = Names(FocusNavigator::Reachable());
    EXPECT_EQ(reachable.size(), 5u) << "those out of sight too";

    // Checkpoint4 covers 1700 to 1900 in the strip. Its right edge fits the view once the strip
    // has moved by 1300, within the 1400 that clamping allows.
    navigator->Focus(*contentObject.transform().Find("Checkpoint4")->Owner().GetComponent<Button>());
    Frames(1);
    const engine::Rect v = view.ScreenRect();
    const engine::Rect b = engine::RectTransform::Of(navigator->focused()->gameObject())->ScreenRect();
    EXPECT_GE(b.x, v.x);
    EXPECT_LE(b.xMax(), v.xMax());
    // Focus called from code sets the button without showing the ring, so the first Enter is used
    // up on that and the second one clicks. One click is expected from two taps.
    KeyTap(SDLK_RETURN);  // shows the ring
    KeyTap(SDLK_RETURN);
    EXPECT_EQ(clicks, (std::vector<std::string>{"Checkpoint4"}));
}

}  // namespace
