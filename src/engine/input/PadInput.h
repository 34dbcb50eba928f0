#pragma once
// PadInput: one thing on a gamepad that can drive a control: a button, or one direction of an axis (a
// trigger pulled, a stick pushed left or right). Named in SDL's own controller vocabulary ("a",
// "rightshoulder"; "+righttrigger", "-leftx" for axis directions), which is how bindings are stored.
#include <SDL.h>

#include <optional>
#include <string>

namespace engine {

struct PadInput {
    enum class Kind { Button = 0, AxisPositive = 1, AxisNegative = 2 };
    Kind kind = Kind::Button;
    int code = SDL_CONTROLLER_BUTTON_INVALID;  // SDL_GameControllerButton, or SDL_GameControllerAxis

    static PadInput Button(SDL_GameControllerButton b) { return {Kind::Button, b}; }
    static PadInput AxisUp(SDL_GameControllerAxis a) { return {Kind::AxisPositive, a}; }
    static PadInput AxisDown(SDL_GameControllerAxis a) { return {Kind::AxisNegative, a}; }

    bool IsAxis() const { return kind != Kind::Button; }
    // Triggers rest at 0 and only pull one way; sticks rest in the middle.
    bool IsTrigger() const {
        return IsAxis() &&
               (code == SDL_CONTROLLER_AXIS_TRIGGERLEFT || code == SDL_CONTROLLER_AXIS_TRIGGERRIGHT);
    }
    std::string Name() const;
    // Nullopt for a name SDL does not know.
    static std::optional<PadInput> FromName(const std::string& name);

    bool operator==(const PadInput&) const = default;
};

}  // namespace engine
