// The desktop window through SDL's own event queue (the dummy video driver gives a real SDL window with
// no screen): a pad plugged in while the game runs is picked up, its buttons drive the controls, and
// pulled out it is let go of; a key held when the window loses focus is not held when it comes back;
// F11 switches to fullscreen and back and the choice is handed on to be kept; a resize reaches the
// screen size in output pixels.
#include <gtest/gtest.h>

#include <vector>

#include "app/FrameLoop.h"
#include "app/GameWindow.h"
#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/FrameRenderer.h"
#include "engine/ui/ScreenSize.h"
#include "support/EngineTest.h"
#include "support/VirtualPad.h"

namespace game {
namespace {

class GameWindowTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Application::SetFocused(true);
        ASSERT_TRUE(window.Open(WindowSettings{}, "")) << SDL_GetError();
        // Whatever SDL queued on opening (shown, exposed, focus) is done with before the test starts.
        Run(2);
    }
    void TearDown() override {
        engine::Application::SetFocused(true);
        EngineTest::TearDown();
    }
    // Frames of the real loop: SDL's queue pumped, each event handed to the input.
    void Run(int frames) {
        FrameLoop loop(&window, {frames, std::nullopt});
        loop.onWindowSettled = [this] { ++settled; };
        loop.Run();
    }
    void Push(SDL_Event e) {
        e.common.timestamp = SDL_GetTicks();
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    void PushKey(bool down, SDL_Keycode key) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.windowID = SDL_GetWindowID(window.Native());
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = key;
        Push(e);
    }
    void PushWindowEvent(SDL_WindowEventID id) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = SDL_GetWindowID(window.Native());
        e.window.event = static_cast<Uint8>(id);
        Push(e);
    }
    engine::Input& Input() { return engine::Input::Get(); }

    GameWindow window;
    int settled = 0;
};

TEST_F(GameWindowTest, APadPluggedInWhileRunningIsPickedUpAndLetGoWhenPulledOut) {
    testing_support::VirtualPad pad;
    ASSERT_TRUE(pad.Started()) << SDL_GetError();
    int lost = 0;
    Input().onControllerLost.AddListener([&] { ++lost; });
    const int before = Input().ControllerCount();

    pad.Plug();
    Run(2);
    ASSERT_EQ(Input().ControllerCount(), before + 1);
    pad.SetButton(SDL_CONTROLLER_BUTTON_A, true);
    pad.SetAxis(SDL_CONTROLLER_AXIS_LEFTX, -30000);
    Run(2);
    EXPECT_TRUE(Input().GetAction(engine::InputAction::Gas));
    EXPECT_TRUE(Input().GetAction(engine::InputAction::TiltBack));

    // Pulled out with the button and the stick still held.
    pad.Unplug();
    Run(2);
    EXPECT_EQ(Input().ControllerCount(), before);
    EXPECT_FALSE(Input().GetAction(engine::InputAction::Gas));
    EXPECT_FALSE(Input().GetAction(engine::InputAction::TiltBack));
    EXPECT_EQ(lost, 1);

    // Plugged in again: picked up again, no restart needed.
    pad.Plug();
    Run(2);
    EXPECT_EQ(Input().ControllerCount(), before + 1);
    pad.SetButton(SDL_CONTROLLER_BUTTON_X, true);
    Run(2);
    EXPECT_TRUE(Input().GetAction(engine::InputAction::Turbo));
}

TEST_F(GameWindowTest, AnAnalogueTriggerIsGas) {
    testing_support::VirtualPad pad;
    ASSERT_TRUE(pad.Started()) << SDL_GetError();
    pad.Plug();
    Run(2);
    // A virtual pad's trigger spans the joystick's whole range: -32768 is let go, 32767 pulled all the way.
    pad.SetAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, -32768);
    Run(2);
    EXPECT_FALSE(Input().GetAction(engine::InputAction::Gas));
    pad.SetAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 28000);
    Run(2);
    EXPECT_TRUE(Input().GetAction(engine::InputAction::Gas));
    pad.SetAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, -32768);
    Run(2);
    EXPECT_FALSE(Input().GetAction(engine::InputAction::Gas));
}

TEST_F(GameWindowTest, AKeyHeldWhenFocusGoesIsNotHeldWhenItComesBack) {
    int focusLost = 0;
    Input().onFocusLost.AddListener([&] { ++focusLost; });
    PushKey(true, SDLK_RIGHT);
    Run(2);
    ASSERT_TRUE(Input().GetAction(engine::InputAction::Gas));
    ASSERT_TRUE(Input().GetKey(SDLK_RIGHT));

    // The player switches away, lets go of the key there, and comes back: no key-up ever reaches us.
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    Run(2);
    EXPECT_FALSE(engine::Application::isFocused());
    EXPECT_EQ(focusLost, 1);
    EXPECT_EQ(settled, 1) << "the window's size is kept when the player goes elsewhere";
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    Run(2);
    EXPECT_TRUE(engine::Application::isFocused());
    EXPECT_FALSE(Input().GetAction(engine::InputAction::Gas));
    EXPECT_FALSE(Input().GetKey(SDLK_RIGHT));
    // The late key-up of the key let go elsewhere changes nothing, and a new press works.
    PushKey(false, SDLK_RIGHT);
    PushKey(true, SDLK_d);
    Run(2);
    EXPECT_TRUE(Input().GetAction(engine::InputAction::Gas));
}

TEST_F(GameWindowTest, F11SwitchesFullscreenAndBackAndTheChoiceIsHandedOn) {
    ASSERT_FALSE(window.IsFullscreen());
    PushKey(true, SDLK_F11);
    PushKey(false, SDLK_F11);
    Run(3);
    EXPECT_TRUE(window.IsFullscreen());
    EXPECT_TRUE(SDL_GetWindowFlags(window.Native()) & SDL_WINDOW_FULLSCREEN_DESKTOP);
    EXPECT_EQ(settled, 1);
    EXPECT_TRUE(window.Settings().fullscreen);
    EXPECT_EQ(window.Settings().width, 1280) << "the windowed size to come back to is kept";

    SDL_Event alt{};
    alt.type = SDL_KEYDOWN;
    alt.key.windowID = SDL_GetWindowID(window.Native());
    alt.key.keysym.sym = SDLK_RETURN;
    alt.key.keysym.mod = KMOD_LALT;
    Push(alt);
    Run(3);
    EXPECT_FALSE(window.IsFullscreen());
    EXPECT_FALSE(SDL_GetWindowFlags(window.Native()) & SDL_WINDOW_FULLSCREEN_DESKTOP);
    EXPECT_EQ(settled, 2);
}

TEST_F(GameWindowTest, AResizeReachesTheScreenSizeInOutputPixelsAndIsKept) {
    SDL_SetWindowSize(window.Native(), 1024, 600);
    Run(2);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(window.Renderer(), &w, &h);
    EXPECT_EQ(engine->Module<engine::ScreenSize>().Size(),
              (engine::Vec2{static_cast<float>(w), static_cast<float>(h)}));
    EXPECT_EQ(window.Settings().width, 1024);
    EXPECT_EQ(window.Settings().height, 600);
    EXPECT_FLOAT_EQ(window.PixelRatio(), static_cast<float>(w) / 1024.0f);
}


// In a window the wall clock says how many frames are due, never how long one is: a frame that took long
// is followed by frames that catch up, each of them the same 1/60 s of the game's clock, so a run does
// not depend on how fast the machine drew it.
TEST_F(GameWindowTest, EveryFrameAdvancesTheGameByTheSameTimeHoweverLongTheLastOneTook) {
    std::vector<float> steps;
    const int record = engine->AddStageHook(engine::Engine::Stage::EndOfFrame, [&] {
        steps.push_back(engine::Time::unscaledDeltaTime());
        if (steps.size() == 3) SDL_Delay(80);
    });
    const int64_t before = engine::Time::frameCount();
    Run(12);
    engine->RemoveStageHook(record);
    EXPECT_EQ(engine::Time::frameCount() - before, 12);
    ASSERT_EQ(steps.size(), 12u);
    for (float dt : steps) EXPECT_EQ(dt, 1.0f / 60.0f);
}

TEST_F(GameWindowTest, AnEventTheLoopHandsAwayReachesNothingElseAndAHeldClockRunsNoFrame) {
    FrameLoop loop(&window, {100, std::nullopt});
    int taken = 0, idle = 0;
    loop.takeEvent = [&taken](const SDL_Event& e) {
        if (e.type != SDL_KEYDOWN && e.type != SDL_KEYUP) return false;
        ++taken;
        return true;
    };
    loop.speed = [] { return 0.0; };
    loop.onIdle = [&idle] {
        if (++idle == 3) engine::Application::Quit();
    };
    PushKey(true, SDLK_RIGHT);
    const int64_t before = engine::Time::frameCount();
    loop.Run();
    EXPECT_EQ(taken, 1);
    EXPECT_FALSE(Input().GetKey(SDLK_RIGHT)) << "the key never reached the game";
    EXPECT_EQ(idle, 3);
    EXPECT_EQ(engine::Time::frameCount(), before) << "no frame while the game clock is held";
}

TEST_F(GameWindowTest, ASkipRunsFramesWithoutDrawingThemAndDrawsWhereItStopped) {
    FrameLoop loop(&window, {40, std::nullopt});
    auto& drawer = engine->Module<engine::FrameRenderer>();
    std::vector<bool> drawn;
    const int record = engine->AddStageHook(engine::Engine::Stage::Draw, [&] { drawn.push_back(drawer.enabled); });
    const int64_t start = engine::Time::frameCount();
    loop.fastForward = [&] { return engine::Time::frameCount() - start < 30; };
    loop.Run();
    engine->RemoveStageHook(record);
    ASSERT_EQ(drawn.size(), 40u);
    for (size_t i = 0; i < 30; ++i) EXPECT_FALSE(drawn[i]) << "frame " << i + 1 << " of the skip was drawn";
    EXPECT_TRUE(drawn.back()) << "afterwards frames are drawn again";
}

}  // namespace
}  // namespace game
