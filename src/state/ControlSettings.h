#pragma once
// ControlSettings: the player's controls, kept in the preference store ("controlBindings") and handed
// to the input mapping every key and pad goes through. This is what the Controls window drives: it
// lists Bindings(), starts a rebind of one slot (the next key or pad input is bound there, swapping
// with the slot that had it; Esc cancels), and resets all to the defaults. Every change is stored at
// once and read back at the next start. Class-wide, for the whole program run.
#include <functional>
#include <optional>
#include <string_view>

#include "engine/input/ControlBindings.h"

namespace game {

// ControlSettings: static load, rebind, reset and store of the control bindings.
class ControlSettings {
public:
    static constexpr std::string_view kBindingsKey = "controlBindings";

    using Slot = engine::ControlBindings::Slot;
    struct RebindResult {
        Slot slot;
        bool cancelled = false;
        // The slot the new input was taken from (it now holds what `slot` held), when it was bound.
        std::optional<Slot> swappedFrom;
    };

    // Start-up: the stored bindings, or the defaults when none are stored (a damaged value is logged
    // and its bad controls take their defaults).
    static void Load();
    // What the input mapping uses now.
    static const engine::ControlBindings& Bindings();

    // Waits for the next key (a keyboard slot) or pad button or axis (a pad slot) and binds it there;
    // an input of the other kind is passed over and the wait goes on. Esc or CancelRebind end the
    // wait with nothing changed. `done` hears how it ended, after the change is stored.
    static void StartRebind(Slot slot, std::function<void(const RebindResult&)> done);
    static void CancelRebind();
    static bool IsWaiting();

    // Every control back to the defaults (stored).
    static void ResetToDefaults();
    // Writes the bindings in use when the store does not hold them already (a store emptied meanwhile,
    // as the first start's fresh starts do, gets them back).
    static void StoreIfMissing();

private:
    static void Apply(const engine::ControlBindings& bindings);
};

}  // namespace game
