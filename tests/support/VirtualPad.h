#pragma once
// VirtualPad: a game controller made by SDL itself (its virtual joystick driver), plugged in and pulled
// out on demand, so tests see the same device events a real pad gives. Needs the game controller
// subsystem, which the pad starts and stops with itself.
#include <SDL.h>
#include <gtest/gtest.h>

namespace testing_support {

class VirtualPad {
public:
    VirtualPad() {
        // SDL passes pad buttons on only to a focused window; the dummy driver's window never has focus.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        started = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    }
    ~VirtualPad() {
        Unplug();
        if (started) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        SDL_ResetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS);
    }
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;

    bool Started() const { return started; }
    // Plugs the pad in; SDL queues its added events.
    void Plug() {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "Test Pad";
        index = SDL_JoystickAttachVirtualEx(&desc);
        ASSERT_GE(index, 0) << SDL_GetError();
        instance = SDL_JoystickGetDeviceInstanceID(index);
        // Opened here too, to set its buttons; SDL counts opens, so the game's own open is separate.
        joystick = SDL_JoystickOpen(index);
        ASSERT_NE(joystick, nullptr) << SDL_GetError();
    }
    void Unplug() {
        if (!joystick) return;
        SDL_JoystickClose(joystick);
        joystick = nullptr;
        for (int i = 0; i < SDL_NumJoysticks(); ++i) {
            if (SDL_JoystickGetDeviceInstanceID(i) == instance) SDL_JoystickDetachVirtual(i);
        }
    }
    // Queued as events at SDL's next pump.
    void SetButton(SDL_GameControllerButton button, bool down) {
        SDL_JoystickSetVirtualButton(joystick, button, down ? 1 : 0);
    }
    void SetAxis(SDL_GameControllerAxis axis, Sint16 value) {
        SDL_JoystickSetVirtualAxis(joystick, axis, value);
    }
    SDL_JoystickID Instance() const { return instance; }

private:
    bool started = false;
    int index = -1;
    SDL_JoystickID instance = -1;
    SDL_Joystick* joystick = nullptr;  // owned through SDL
};

}  // namespace testing_support
