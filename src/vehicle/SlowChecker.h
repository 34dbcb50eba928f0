#pragma once
// SlowChecker: the too-slow watch of the car. Started by the physics step when the car is slow, it runs
// its first pass at once and then one pass per frame; it ends as soon as the car is fast again or the
// player gives gas or rotates, and a car left slow without input for more than 2.5 s of play loses the
// run (never during the tutorial, where it prompts for gas instead). A plain state machine, not a
// coroutine, so starting it allocates nothing.
#include <cstdint>

namespace game {

class CarController;

// SlowChecker: counts the time a car stays slow without input and ends the run after 2.5 s.
class SlowChecker {
public:
    // Seconds of slow driving without input after which the run is lost.
    static constexpr float kSlowTimeLimit = 2.5f;

    // Starts a check and runs its first pass.
    void Start(CarController& car);
    // Called once a frame; runs a pass unless the check is not running or started this frame.
    void FramePass(CarController& car);
    // Sets the stop flag: the check ends on its next pass.
    void Stop() { stopFlag = true; }
    bool IsRunning() const { return running; }
    float Timer() const { return timer; }

private:
    void Pass(CarController& car);
    void End(CarController& car);

    bool running = false;
    bool stopFlag = false;
    float timer = 0.0f;  // seconds of play (scaled frame time)
    int64_t startFrame = -1;
};

}  // namespace game
