#pragma once
// SimulatedInput: key presses and mouse clicks queued exactly as the window's event loop hands them to
// the input, so that a driver program (the autopilot, a script) goes through the same controls and the
// same canvas hit tests as a player.
#include <SDL.h>

namespace engine {
class RectTransform;
}

namespace game {

// SimulatedInput: the kinds of event the drivers send.
struct SimulatedInput {
    static void Key(SDL_Keycode code, bool down);
    // A button of the first game controller (as SDL reports an opened pad's buttons).
    static void PadButton(SDL_GameControllerButton button, bool down);
    // Press and release of the left button in the middle of the rectangle.
    static void Click(const engine::RectTransform& rect);
};

}  // namespace game
