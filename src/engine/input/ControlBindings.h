#pragma once
// ControlBindings: which keys and gamepad inputs drive each control (InputAction). Every control has a
// few key slots and pad slots; a slot holds one key or pad input, or nothing. One key (or pad input)
// drives at most one control: binding it to a slot takes it from wherever it was, and that slot gets
// what the new slot held before (a swap), so no control is ever left holding a key twice.
// Esc (and the system back key) is not among the slots: it is always the back key (it cancels a
// rebind, closes windows, pauses), and F11, Alt+Enter and F12 stay the window's keys.
#include <SDL.h>

#include <array>
#include <optional>
#include <string>

#include "engine/input/InputAction.h"
#include "engine/input/PadInput.h"

namespace engine {

class ControlBindings {
public:
    static constexpr int kKeySlots = 3;  // turbo has three keys by default (Space, Up, W)
    static constexpr int kPadSlots = 2;
    using KeySlots = std::array<std::optional<SDL_Keycode>, kKeySlots>;
    using PadSlots = std::array<std::optional<PadInput>, kPadSlots>;

    // Where a binding sits: a control, keys or pad, and the slot.
    enum class Device { Keyboard, Pad };
    struct Slot {
        InputAction action;
        Device device;
        int slot;
        bool operator==(const Slot&) const = default;
    };
    // What a Bind changed: the slot bound, and the slot the input was taken from (given the slot's old
    // binding, possibly nothing), when it was bound elsewhere.
    struct Change {
        Slot bound;
        std::optional<Slot> swappedFrom;
    };

    // The game's default controls: gas → or D, right trigger or A; turbo Space, ↑ or W, X or right
    // shoulder; tilt back ← or A, left stick left; tilt forward ↓ or S, left stick right; pause P,
    // Start or B (and Esc, always).
    static ControlBindings Defaults();

    const KeySlots& Keys(InputAction a) const { return keys[Index(a)]; }
    const PadSlots& Pads(InputAction a) const { return pads[Index(a)]; }
    std::optional<InputAction> ActionForKey(SDL_Keycode key) const;
    std::optional<InputAction> ActionForPad(PadInput input) const;

    // Keys that no slot can take (the back key, the window's keys).
    static bool IsReservedKey(SDL_Keycode key);
    // Binds `key` to a slot (false for a reserved key or a slot out of range: nothing changes).
    std::optional<Change> BindKey(InputAction action, int slot, SDL_Keycode key);
    std::optional<Change> BindPad(InputAction action, int slot, PadInput input);
    // Empties a slot.
    void Clear(Slot slot);

    // The stored form: {"gas":{"keys":[1073741903,100],"pad":["+righttrigger","a"]},...}, keys as SDL key
    // codes (the same on every keyboard layout's map), pad inputs by SDL's names, empty slots as null.
    std::string ToText() const;
    // Reads the stored form. A control that is missing or malformed keeps its defaults, as does every
    // control when the text is no JSON at all; `problem` (when given) says what was wrong, else stays empty.
    static ControlBindings FromText(const std::string& text, std::string* problem = nullptr);
    // The name a control has in the stored form ("gas", "turbo", "tiltBack", "tiltForward", "pause").
    static const char* StoredName(InputAction action);

    bool operator==(const ControlBindings&) const = default;

private:
    static size_t Index(InputAction a) { return static_cast<size_t>(a); }

    std::array<KeySlots, kInputActionCount> keys{};
    std::array<PadSlots, kInputActionCount> pads{};
};

}  // namespace engine
