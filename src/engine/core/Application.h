#pragma once
// Application: program-wide settings the game reads and sets (frame rate, device memory, focus, quit).
#include <string>

namespace engine {

class Application {
public:
    // Frames per second the loop aims for; also the frame time of headless runs (1 / rate).
    static int targetFrameRate() { return frameRate; }
    static void SetTargetFrameRate(int fps) { frameRate = fps > 0 ? fps : 60; }
    // System memory in MB as the device reports it (the command line may override it).
    static int systemMemorySize() { return memoryMB; }
    static void SetSystemMemorySize(int mb) { memoryMB = mb; }
    static bool isFocused() { return focused; }
    static void SetFocused(bool value) { focused = value; }
    static void Quit() { quitRequested = true; }
    static bool QuitRequested() { return quitRequested; }
    static bool isHeadless() { return headless; }
    static void SetHeadless(bool value) { headless = value; }
    static void Reset();

private:
    static inline int frameRate = 60;
    static inline int memoryMB = 4096;
    static inline bool focused = true;
    static inline bool quitRequested = false;
    static inline bool headless = true;
};

}  // namespace engine
