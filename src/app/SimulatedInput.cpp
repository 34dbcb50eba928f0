/*
 * Builds SDL key, gamepad and mouse events by hand and gives them straight to the engine's input
 * handler instead of SDL's queue, so each is handed over before the call returns.
 */
#include "app/SimulatedInput.h"

#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenSize.h"

namespace game {

void SimulatedInput::Key(SDL_Keycode code, bool down) {
    // The zeroed event leaves the repeat count at 0, so a press reads as a fresh one, not as a key
    // held down.
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = code;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(code);
    engine::Input::Get().HandleEvent(e);
}

void SimulatedInput::PadButton(SDL_GameControllerButton button, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.which = 0;
    e.cbutton.button = static_cast<Uint8>(button);
    e.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
    engine::Input::Get().HandleEvent(e);
}

void SimulatedInput::Click(const engine::RectTransform& rect) {
    const engine::Rect r = rect.ScreenRect();
    // Mouse events come in output pixels: a narrow window's band lies below a bar.
    const engine::Vec2 at = engine::Engine::Current().Module<engine::ScreenSize>().ToOutput(
        {r.x + r.width * 0.5f, r.y + r.height * 0.5f});
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = SDL_PRESSED;
    e.button.x = static_cast<int>(at.x);
    e.button.y = static_cast<int>(at.y);
    engine::Input::Get().HandleEvent(e);
    // The same event is sent again for the release, so both halves of the click land on the same
    // pixel within one call.
    e.type = SDL_MOUSEBUTTONUP;
    e.button.state = SDL_RELEASED;
    engine::Input::Get().HandleEvent(e);
}

}  // namespace game
