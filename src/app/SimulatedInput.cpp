#include "app/SimulatedInput.h"

#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"

namespace game {

void SimulatedInput::Key(SDL_Keycode code, bool down) {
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
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = SDL_PRESSED;
    e.button.x = static_cast<int>(r.x + r.width * 0.5f);
    e.button.y = static_cast<int>(r.y + r.height * 0.5f);
    engine::Input::Get().HandleEvent(e);
    e.type = SDL_MOUSEBUTTONUP;
    e.button.state = SDL_RELEASED;
    engine::Input::Get().HandleEvent(e);
}

}  // namespace game
