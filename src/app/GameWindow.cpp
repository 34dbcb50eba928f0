#include "app/GameWindow.h"

#include <stdlib.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/input/ControllerMappings.h"

namespace game {

GameWindow::~GameWindow() {
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
}

bool GameWindow::Open(const WindowSettings& s, const std::string& dataDir) {
    settings = s;
    // The window's class (X11) and app id (Wayland) are the desktop entry's id, so the desktop shows the
    // entry's name and icon for it; a class the player set in the environment stays.
    setenv("SDL_VIDEO_X11_WMCLASS", DFR_APP_ID, 0);
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", DFR_APP_ID, 0);
    // Pads plugged in before the start are announced by SDL as added too, after this.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) != 0) return false;
    videoStarted = true;
    engine::ControllerMappings::Load(engine::ControllerMappings::Candidates(dataDir));
    Uint32 flags = SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window = SDL_CreateWindow("Dustfang Rally", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              settings.width, settings.height, flags);
    if (!window) return false;
    SDL_SetWindowMinimumSize(window, WindowSettings::kMinSide, WindowSettings::kMinSide * 9 / 16);
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) return false;
    UpdatePixelRatio();
    return true;
}

void GameWindow::UpdatePixelRatio() {
    int points = 0, pixels = 0, h = 0;
    SDL_GetWindowSize(window, &points, &h);
    SDL_GetRendererOutputSize(renderer, &pixels, &h);
    pixelRatio = points > 0 && pixels > 0 ? static_cast<float>(pixels) / static_cast<float>(points) : 1.0f;
}

void GameWindow::Translate(SDL_Event& e) {
    auto scale = [this](Sint32& v) {
        v = static_cast<Sint32>(std::lround(static_cast<float>(v) * pixelRatio));
    };
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            scale(e.button.x);
            scale(e.button.y);
            break;
        case SDL_MOUSEMOTION:
            scale(e.motion.x);
            scale(e.motion.y);
            scale(e.motion.xrel);
            scale(e.motion.yrel);
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event != SDL_WINDOWEVENT_SIZE_CHANGED || !window) break;
            // Fullscreen takes the desktop's size; the size to come back to is the windowed one.
            if (!settings.fullscreen && e.window.data1 > 0 && e.window.data2 > 0) {
                settings.width = e.window.data1;
                settings.height = e.window.data2;
            }
            UpdatePixelRatio();
            SDL_GetRendererOutputSize(renderer, &e.window.data1, &e.window.data2);
            break;
        default:
            break;
    }
}

void GameWindow::ToggleFullscreen() {
    if (!window) return;
    const bool full = !settings.fullscreen;
    if (SDL_SetWindowFullscreen(window, full ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        engine::Log::Warning("Fullscreen switch failed: {}", SDL_GetError());
        return;
    }
    settings.fullscreen = full;
}

}  // namespace game
