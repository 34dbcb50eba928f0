// Watching a replay: the viewer's keys set the speed (1–4, ← and →, never past the ends), pause it, skip
// to the end of the recorded run (and un-pause for it) and close the window; every key, click and focus
// change stays the viewer's, so nothing reaches the run, while the window's own keys (F11, F12) and its
// resizes go on to the window.
#include <gtest/gtest.h>

#include "app/ReplayPlayer.h"
#include "app/ReplayViewer.h"
#include "engine/core/Application.h"
#include "engine/core/SceneObject.h"
#include "support/EngineTest.h"

namespace {

using game::ReplayViewer;

SDL_Event Key(SDL_Keycode key, bool down = true) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = key;
    return e;
}

SDL_Event Window(SDL_WindowEventID id) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = static_cast<Uint8>(id);
    return e;
}

class ReplayViewerTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::SceneObject& object = engine->PersistentScene().CreateObject("ReplayPlayer");
        player = &object.AddComponent<game::ReplayPlayer>();
        viewer = &object.AddComponent<ReplayViewer>();
        viewer->player = *player;
    }
    game::ReplayPlayer* player = nullptr;  // not owning
    ReplayViewer* viewer = nullptr;        // not owning
};

TEST_F(ReplayViewerTest, KeysSetTheSpeedPauseAndSkip) {
    EXPECT_EQ(viewer->Speed(), 1.0);
    EXPECT_TRUE(viewer->TakeEvent(Key(SDLK_4)));
    EXPECT_EQ(viewer->Speed(), 4.0);
    viewer->TakeEvent(Key(SDLK_RIGHT));
    EXPECT_EQ(viewer->Speed(), 4.0) << "no faster than 4×";
    viewer->TakeEvent(Key(SDLK_1));
    viewer->TakeEvent(Key(SDLK_LEFT));
    EXPECT_EQ(viewer->Speed(), 0.5) << "no slower than 0.5×";
    viewer->TakeEvent(Key(SDLK_RIGHT));
    viewer->TakeEvent(Key(SDLK_RIGHT));
    EXPECT_EQ(viewer->Speed(), 2.0);

    viewer->TakeEvent(Key(SDLK_SPACE));
    EXPECT_EQ(viewer->Speed(), 0.0) << "paused";
    SDL_Event held = Key(SDLK_SPACE);
    held.key.repeat = 1;
    viewer->TakeEvent(held);
    EXPECT_EQ(viewer->Speed(), 0.0) << "a key held down pauses once";
    viewer->TakeEvent(Key(SDLK_p));
    EXPECT_EQ(viewer->Speed(), 2.0);

    viewer->TakeEvent(Key(SDLK_SPACE));
    EXPECT_FALSE(viewer->FastForward());
    viewer->TakeEvent(Key(SDLK_END));
    EXPECT_TRUE(viewer->FastForward()) << "skipping while the recorded frames last";
    EXPECT_GT(viewer->Speed(), 0.0) << "a skip un-pauses";

    EXPECT_FALSE(engine::Application::QuitRequested());
    viewer->TakeEvent(Key(SDLK_ESCAPE));
    EXPECT_TRUE(engine::Application::QuitRequested());
}

TEST_F(ReplayViewerTest, TheRunHearsNothingButTheWindowKeepsItsOwn) {
    SDL_Event click{};
    click.type = SDL_MOUSEBUTTONDOWN;
    EXPECT_TRUE(viewer->TakeEvent(click));
    EXPECT_TRUE(viewer->TakeEvent(Key(SDLK_RIGHT, false)));
    EXPECT_TRUE(viewer->TakeEvent(Key(SDLK_d))) << "even the run's own gas key";
    EXPECT_TRUE(viewer->TakeEvent(Window(SDL_WINDOWEVENT_FOCUS_LOST))) << "leaving the window pauses no run";
    EXPECT_FALSE(viewer->TakeEvent(Window(SDL_WINDOWEVENT_SIZE_CHANGED)));
    EXPECT_FALSE(viewer->TakeEvent(Key(SDLK_F11)));
    EXPECT_FALSE(viewer->TakeEvent(Key(SDLK_F12, false)));
}

}  // namespace
