#pragma once
// InputAction: the named controls of the game that keys and gamepad buttons map to. A Button bound
// to an action is pressed and released by them exactly as by a pointer.
namespace engine {

enum class InputAction { Gas = 0, Turbo = 1, TiltBack = 2, TiltForward = 3, PauseBack = 4 };

inline constexpr int kInputActionCount = 5;

}  // namespace engine
