#pragma once
// FrameLoop: drives the engine frame by frame, on the wall clock in a window and on a fixed frame time
// headless, and keeps the figures --stats prints.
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

    static void InstallInterruptHandler();

private:
    bool PumpEvents();

    GameWindow* window;  // not owning; null headless
    Limits limits;
    Stats stats;
};

}  // namespace game
