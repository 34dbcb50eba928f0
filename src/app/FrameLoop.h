#pragma once
// FrameLoop: drives the engine frame by frame and keeps the figures --stats prints. Every frame advances
// the game by the same time, 1 / the target frame rate, headless and in a window alike, so what a run does
// depends on its input alone and never on how fast the machine draws: that is what lets a recorded run
// replay exactly. Headless runs go as fast as they can; in a window the wall clock decides how many frames
// are due (none, one, or several to catch up after a slow one), and only the last of them is drawn.
#include <SDL.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>

#include "app/FrameTimes.h"

namespace game {

class GameWindow;

class FrameLoop {
public:
    struct Limits {
        std::optional<long> frames;
        std::optional<double> seconds;  // of scaled game time
    };
    struct Stats {
        int64_t frames = 0;
        double gameSeconds = 0.0;
        double wallSeconds = 0.0;
        double busySeconds = 0.0;        // time spent inside frames
        FrameTimes frameTimes;           // each frame's time inside it
        double firstFrameSeconds = 0.0;  // from programStart to the end of the first frame
    };

    // window is null headless (not owning).
    FrameLoop(GameWindow* window, Limits limits);
    // Runs until a limit, a quit request or the window closes.
    void Run();
    const Stats& GetStats() const { return stats; }
    // Called just before the last frame of a run that a limit or stopWhen ends (to capture it, for
    // example); when the end was not foreseen, the loop draws one more frame after this call.
    std::function<void()> beforeLastFrame;
    // Checked after every frame; true ends the loop (--until-end).
    std::function<bool()> stopWhen;
    // Called after a frame for which the player asked for a screenshot (F12).
    std::function<void()> onScreenshotRequest;
    // When the program started, for the time to its first frame (the loop's construction by default).
    std::chrono::steady_clock::time_point programStart = std::chrono::steady_clock::now();
    // Called when the window's size or fullscreen choice is worth keeping: after a fullscreen switch and
    // when the window loses focus (a resize is kept then, or at the end, not at every step of a drag).
    std::function<void()> onWindowSettled;

    // --- In a window only ---
    // Sees every event first; an event it takes goes nowhere else (a replay's viewer keeps the keys, and
    // the focus, away from the game it shows).
    std::function<bool(const SDL_Event&)> takeEvent;
    // Game frames per wall-clock second as a share of the frame rate (a replay watched at 2×); 0 holds
    // the game still. Unset: 1.
    std::function<double()> speed;
    // While true, frames run as fast as they can, the window drawn a few times a second (a replay's skip to
    // its end).
    std::function<bool()> fastForward;
    // Called for a pass of the loop in which no frame was due (a paused replay draws its overlay here).
    std::function<void()> onIdle;
    // Passes of the loop per second at most, so a fast game clock does not draw more often than the screen
    // shows; 0: the target frame rate.
    int displayRate = 0;

    static void InstallInterruptHandler();

private:
    bool PumpEvents();

    GameWindow* window;  // not owning; null headless
    Limits limits;
    Stats stats;
};

}  // namespace game
