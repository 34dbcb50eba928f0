/*
 * Turns a pad input into the text its binding is stored as and back again, with a leading sign
 * marking an axis direction and no sign marking a button.
 */
#include "engine/input/PadInput.h"

namespace engine {

std::string PadInput::Name() const {
    if (kind == Kind::Button) {
        const char* s = SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(code));
        return s ? s : std::string();
    }
    const char* s = SDL_GameControllerGetStringForAxis(static_cast<SDL_GameControllerAxis>(code));
    // Tested before the sign is added, so an unknown axis gives an empty string, which FromName
    // answers with nullopt.
    if (!s) return {};
    return (kind == Kind::AxisPositive ? "+" : "-") + std::string(s);
}

std::optional<PadInput> PadInput::FromName(const std::string& name) {
    if (name.empty()) return std::nullopt;
    if (name[0] == '+' || name[0] == '-') {
        SDL_GameControllerAxis axis = SDL_GameControllerGetAxisFromString(name.c_str() + 1);
        if (axis == SDL_CONTROLLER_AXIS_INVALID) return std::nullopt;
        return name[0] == '+' ? AxisUp(axis) : AxisDown(axis);
    }
    SDL_GameControllerButton button = SDL_GameControllerGetButtonFromString(name.c_str());
    if (button == SDL_CONTROLLER_BUTTON_INVALID) return std::nullopt;
    return Button(button);
}

}  // namespace engine
