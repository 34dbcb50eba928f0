#include "app/FrameLoop.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <csignal>

#include "app/GameWindow.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/FrameRenderer.h"

namespace game {
namespace {
std::atomic<bool> interrupted{false};
void OnInterrupt(int) { interrupted = true; }

using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// Wall time a skip to the end spends on frames before it draws one, so the window keeps answering.
constexpr double kFastForwardSlice = 0.1;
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
        if (takeEvent && takeEvent(e)) continue;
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
    engine::Engine& engine = engine::Engine::Current();
    const auto start = Clock::now();
    // One frame of the game clock: the same for every frame, whatever the wall clock says.
    const auto frameSeconds = [] { return 1.0 / engine::Application::targetFrameRate(); };

    bool ended = false;          // a limit or the stop condition ended the run
    bool lastWasHooked = false;  // beforeLastFrame ran before the frame just finished
    // One frame; false when the run is over (a limit reached before it, or the stop condition after it).
    // `draw` is heard in a window only: headless, the program decides what is drawn.
    const auto frame = [&](bool draw) {
        if ((limits.frames && stats.frames >= *limits.frames) ||
            (limits.seconds && engine::Time::timeAsDouble() + 1e-9 >= *limits.seconds)) {
            ended = true;
            return false;
        }
        const double dt = frameSeconds();
        const bool lastByFrames = limits.frames && stats.frames + 1 >= *limits.frames;
        const bool lastBySeconds =
            limits.seconds &&
            engine::Time::timeAsDouble() + dt * engine::Time::timeScale() + 1e-9 >= *limits.seconds;
        lastWasHooked = (lastByFrames || lastBySeconds) && beforeLastFrame;
        if (lastWasHooked) beforeLastFrame();
        engine::FrameRenderer* drawer = window ? engine.FindModule<engine::FrameRenderer>() : nullptr;
        if (drawer) drawer->enabled = draw || lastWasHooked;
        const auto frameStart = Clock::now();
        engine.Frame(dt);
        if (drawer) drawer->enabled = true;
        if (window && engine::Input::Get().ConsumeScreenshotRequest() && onScreenshotRequest)
            onScreenshotRequest();
        const auto frameEnd = Clock::now();
        const double busy = Seconds(frameEnd - frameStart);
        stats.busySeconds += busy;
        stats.frameTimes.Add(busy * 1000.0);
        if (stats.frames == 0) stats.firstFrameSeconds = Seconds(frameEnd - programStart);
        ++stats.frames;
        if (stopWhen && stopWhen()) {
            ended = true;
            return false;
        }
        return true;
    };

    if (!window) {
        while (!interrupted && !engine::Application::QuitRequested() && frame(true)) {
        }
    } else {
        // Game time owed to the wall clock, in seconds of the game clock at its current speed.
        double owed = 0.0;
        auto last = Clock::now();
        bool running = true;
        while (running && !interrupted && !engine::Application::QuitRequested()) {
            const auto passStart = Clock::now();
            const double rate = speed ? std::max(speed(), 0.0) : 1.0;
            owed += Seconds(passStart - last) * rate;
            last = passStart;
            if (!PumpEvents()) break;

            const double dt = frameSeconds();
            if (fastForward && fastForward()) {
                owed = 0.0;
                const auto sliceEnd = passStart + std::chrono::duration_cast<Clock::duration>(
                                                      std::chrono::duration<double>(kFastForwardSlice));
                while (running && fastForward() && Clock::now() < sliceEnd) running = frame(false);
                // The frame the skip stopped on, drawn.
                if (running) engine.Module<engine::FrameRenderer>().DrawFrame();
                continue;
            }
            // The frames due now; after a hitch of more than the longest frame, the rest is dropped and
            // the game slows down rather than catch up without end.
            const double maxOwed = engine::Time::maximumDeltaTime() * std::max(rate, 1.0);
            if (owed > maxOwed) owed = maxOwed;
            int due = static_cast<int>(std::floor(owed / dt + 1e-6));
            owed = std::max(owed - due * dt, 0.0);
            for (int i = 0; i < due && running; ++i) running = frame(i + 1 == due);
            if (due == 0 && onIdle) onIdle();

            // Sleep until the next frame is due, but pass at most displayRate times a second.
            const int passes = displayRate > 0 ? displayRate : engine::Application::targetFrameRate();
            const double untilDue = rate > 0.0 ? (dt - owed) / rate : 1.0 / passes;
            const double wait =
                std::max(untilDue, 1.0 / passes) - Seconds(Clock::now() - passStart);
            if (wait > 0.0) SDL_Delay(static_cast<Uint32>(wait * 1000.0));
        }
    }
    // The stop condition cannot be foreseen, and the game clock can pass the seconds limit a frame early
    // (the time scale changes inside a frame): one more frame, announced, so the last frame drawn is
    // always the one beforeLastFrame prepared for.
    if (ended && beforeLastFrame && !lastWasHooked) {
        beforeLastFrame();
        engine.Frame(frameSeconds());
        ++stats.frames;
    }
    stats.gameSeconds = engine::Time::timeAsDouble();
    stats.wallSeconds = Seconds(Clock::now() - start);
}

}  // namespace game
