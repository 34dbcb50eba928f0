#include "app/FrameLoop.h"

#include <atomic>
#include <chrono>
#include <csignal>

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

FrameLoop::FrameLoop(SDL_Window* w, Limits l) : window(w), limits(l) {}

bool FrameLoop::PumpEvents() {
    if (!window) return true;
    engine::Input& input = engine::Input::Get();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) return false;
        input.HandleEvent(e);
        if (e.type == SDL_WINDOWEVENT) {
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                engine::Application::SetFocused(false);
                engine::Engine::Current().ApplicationPause(true);
            } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                engine::Application::SetFocused(true);
                engine::Engine::Current().ApplicationPause(false);
            }
        }
    }
    if (input.ConsumeFullscreenToggle()) {
        bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
        SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    }
    return true;
}

void FrameLoop::Run() {
    using Clock = std::chrono::steady_clock;
    engine::Engine& engine = engine::Engine::Current();
    auto start = Clock::now();
    auto last = start;
    while (!interrupted && !engine::Application::QuitRequested()) {
        if (limits.frames && stats.frames >= *limits.frames) break;
        if (limits.seconds && engine::Time::timeAsDouble() + 1e-9 >= *limits.seconds) break;
        if (!PumpEvents()) break;

        double dt;
        auto frameStart = Clock::now();
        if (window) {
            dt = std::chrono::duration<double>(frameStart - last).count();
            if (stats.frames == 0) dt = 1.0 / engine::Application::targetFrameRate();
        } else {
            // Headless runs use a fixed frame time so that a run repeats frame for frame.
            dt = 1.0 / engine::Application::targetFrameRate();
        }
        last = frameStart;
        bool lastByFrames = limits.frames && stats.frames + 1 >= *limits.frames;
        bool lastBySeconds = limits.seconds && engine::Time::timeAsDouble() + dt * engine::Time::timeScale() + 1e-9 >= *limits.seconds;
        if ((lastByFrames || lastBySeconds) && beforeLastFrame) beforeLastFrame();
        engine.Frame(dt);
        if (window && engine::Input::Get().ConsumeScreenshotRequest() && onScreenshotRequest) onScreenshotRequest();
        auto frameEnd = Clock::now();
        stats.busySeconds += std::chrono::duration<double>(frameEnd - frameStart).count();
        ++stats.frames;
        if (stopWhen && stopWhen()) break;

        if (window) {
            double budget = 1.0 / engine::Application::targetFrameRate();
            double used = std::chrono::duration<double>(Clock::now() - frameStart).count();
            if (used < budget) SDL_Delay(static_cast<Uint32>((budget - used) * 1000.0));
        }
    }
    stats.gameSeconds = engine::Time::timeAsDouble();
    stats.wallSeconds = std::chrono::duration<double>(Clock::now() - start).count();
}

}  // namespace game
