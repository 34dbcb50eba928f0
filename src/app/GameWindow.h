#pragma once
// GameWindow: the game's desktop window and its renderer. Resizable; F11 / Alt+Enter switch to the
// desktop's size without a border and back; drawn at the output's own pixel size, so a high-DPI screen
// gets sharp pictures (window events are turned into output pixels before the input sees them); the
// size and the fullscreen choice are remembered in the save store. Opening it also brings up the game
// controller subsystem with the mapping databases (pads come and go through SDL's events).
#include <SDL.h>

#include <string>

#include "app/WindowSettings.h"

namespace game {

class GameWindow {
public:
    GameWindow() = default;
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // False (SDL_GetError says why) when there is no window to be had. `dataDir` is searched for a
    // controller mapping database.
    bool Open(const WindowSettings& settings, const std::string& dataDir);
    SDL_Window* Native() const { return window; }
    SDL_Renderer* Renderer() const { return renderer; }

    // Turns window coordinates (SDL's points) in `event` into output pixels: mouse positions and the
    // size of a resized window; keeps the windowed size to remember. Call for every event of the window.
    void Translate(SDL_Event& event);
    void ToggleFullscreen();
    bool IsFullscreen() const { return settings.fullscreen; }
    // Output pixels per window point (2 on a doubled high-DPI screen).
    float PixelRatio() const { return pixelRatio; }
    const WindowSettings& Settings() const { return settings; }

private:
    void UpdatePixelRatio();

    SDL_Window* window = nullptr;      // owned through SDL
    SDL_Renderer* renderer = nullptr;  // owned through SDL
    bool videoStarted = false;
    WindowSettings settings;
    float pixelRatio = 1.0f;
};

}  // namespace game
