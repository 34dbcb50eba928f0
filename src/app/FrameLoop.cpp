#include "app/FrameLoop.h"

#include <atomic>
#include <chrono>
#include <csignal>

#include "app/GameWindow.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace game {
namespace {
std::atomic<bool> interrupted{false};
void OnInterrupt(int) { interrupted = true; }
}  // namespace

void FrameLoop::InstallInterruptHandler() {
    std::signal(SIGINT, OnInterrupt);
    std::signal(SIGTERM, OnInterrupt);
}

FrameLoop::FrameLoop(GameWindow* w, Limits l) : window(w), limits(l) {}

bool FrameLoop::PumpEvents() {
    if (!window) return true;
    engine::Input& input = engine::Input::Get();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) return false;
        window->Translate(e);
        input.HandleEvent(e);
        if (e.type == SDL_WINDOWEVENT) {
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                engine::Application::SetFocused(false);
                engine::Engine::Current().ApplicationPause(true);
                if (onWindowSettled) onWindowSettled();
            } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                engine::Application::SetFocused(true);
                engine::Engine::Current().ApplicationPause(false);
            }
        }
    }
    if (input.ConsumeFullscreenToggle()) {
        window->ToggleFullscreen();
        if (onWindowSettled) onWindowSettled();
    }
    return true;
}

void FrameLoop::Run() {
    using Clock = std::chrono::steady_clock;
    engine::Engine& engine = engine::Engine::Current();
    auto start = Clock::now();
    auto last = start;
    auto nextDelta = [&](Clock::time_point frameStart) {
        // Headless runs use a fixed frame time so that a run repeats frame for frame.
        if (!window || stats.frames == 0) return 1.0 / engine::Application::targetFrameRate();
        return std::chrono::duration<double>(frameStart - last).count();
    };
    auto step = [&](Clock::time_point frameStart, double dt) {
        last = frameStart;
        engine.Frame(dt);
        if (window && engine::Input::Get().ConsumeScreenshotRequest() && onScreenshotRequest)
            onScreenshotRequest();
        const auto frameEnd = Clock::now();
        const double busy = std::chrono::duration<double>(frameEnd - frameStart).count();
        stats.busySeconds += busy;
        stats.frameTimes.Add(busy * 1000.0);
        if (stats.frames == 0)
            stats.firstFrameSeconds = std::chrono::duration<double>(frameEnd - programStart).count();
        ++stats.frames;
    };
    bool ended = false;          // a limit or the stop condition ended the run
    bool lastWasHooked = false;  // beforeLastFrame ran before the frame just finished
    while (!interrupted && !engine::Application::QuitRequested()) {
        if ((limits.frames && stats.frames >= *limits.frames) ||
            (limits.seconds && engine::Time::timeAsDouble() + 1e-9 >= *limits.seconds)) {
            ended = true;
            break;
        }
        if (!PumpEvents()) break;

        auto frameStart = Clock::now();
        double dt = nextDelta(frameStart);
        bool lastByFrames = limits.frames && stats.frames + 1 >= *limits.frames;
        bool lastBySeconds =
            limits.seconds &&
            engine::Time::timeAsDouble() + dt * engine::Time::timeScale() + 1e-9 >= *limits.seconds;
        lastWasHooked = (lastByFrames || lastBySeconds) && beforeLastFrame;
        if (lastWasHooked) beforeLastFrame();
        step(frameStart, dt);
        if (stopWhen && stopWhen()) {
            ended = true;
            break;
        }

        if (window) {
            double budget = 1.0 / engine::Application::targetFrameRate();
            double used = std::chrono::duration<double>(Clock::now() - frameStart).count();
            if (used < budget) SDL_Delay(static_cast<Uint32>((budget - used) * 1000.0));
        }
    }
    // The stop condition cannot be foreseen, and the game clock can pass the seconds limit a frame early
    // (the time scale changes inside a frame, a long frame is clamped): one more frame, announced, so the
    // last frame drawn is always the one beforeLastFrame prepared for.
    if (ended && beforeLastFrame && !lastWasHooked) {
        beforeLastFrame();
        auto frameStart = Clock::now();
        step(frameStart, nextDelta(frameStart));
    }
    stats.gameSeconds = engine::Time::timeAsDouble();
    stats.wallSeconds = std::chrono::duration<double>(Clock::now() - start).count();
}

}  // namespace game
