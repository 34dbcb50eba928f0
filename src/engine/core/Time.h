#pragma once
// Time: the game clock. Scaled and unscaled frame times, the fixed physics step and the time scale.
// Inside FixedUpdate, deltaTime() is the fixed step, as the driving model expects.
#include <cstdint>

namespace engine {

class Time {
public:
    static float timeScale() { return scale; }
    static void SetTimeScale(float value) { scale = value < 0.0f ? 0.0f : value; }

    static float deltaTime() { return inFixed ? fixedDelta : delta; }
    static float unscaledDeltaTime() { return unscaledDelta; }
    static float fixedDeltaTime() { return fixedDelta; }
    static void SetFixedDeltaTime(float value) { fixedDelta = value > 0.0f ? value : fixedDelta; }
    static float maximumDeltaTime() { return maximumDelta; }
    // Seconds of scaled game time since start (advances by the fixed step inside fixed updates).
    static float time() { return static_cast<float>(inFixed ? fixedNow : now); }
    // The frame clock (time at the start of this frame), whatever phase the caller is in.
    static double timeAsDouble() { return now; }
    static float unscaledTime() { return static_cast<float>(unscaledNow); }
    static double unscaledTimeAsDouble() { return unscaledNow; }
    static float fixedTime() { return static_cast<float>(fixedNow); }
    static int64_t frameCount() { return frames; }
    static bool inFixedTimeStep() { return inFixed; }

    // Restores every value to the state at program start; the engine does this when it is made.
    static void Reset();

private:
    friend class Engine;
    static inline float scale = 1.0f;
    static inline float delta = 0.0f;
    static inline float unscaledDelta = 0.0f;
    static inline float fixedDelta = 1.0f / 60.0f;
    static inline float maximumDelta = 1.0f / 3.0f;
    static inline double now = 0.0;
    static inline double unscaledNow = 0.0;
    static inline double fixedNow = 0.0;
    static inline int64_t frames = 0;
    static inline bool inFixed = false;
};

}  // namespace engine
