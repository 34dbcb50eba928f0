#pragma once
// AwayPause: a run pauses when its player is gone: the window lost focus, or a game controller was
// disconnected. It pauses exactly as the pause button does, and only when that button could be pressed
// (a run going on, not already paused, no window of the level over it), so nothing else changes.
namespace game {

class AwayPause {
public:
    // Listens to the current engine's input for the rest of its life.
    static void Install();
    // Presses the running level's pause button; false when there is no run it could pause.
    static bool PauseRun();
};

}  // namespace game
