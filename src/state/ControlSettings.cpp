/*
 * Keeps the input mapping and the stored controlBindings text in step while the player's controls
 * are loaded, rebound or reset. No copy of the bindings is held here: the engine's Input owns the
 * ones in use, and the methods read or replace them there. A rebind arms a capture whose callback
 * edits a copy of the bindings, puts it into use, stores it as text and then reports the result.
 * Load applies bindings without storing them.
 */
#include "state/ControlSettings.h"

#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/prefs/Preferences.h"

namespace game {
namespace {

// Arms one capture, and arms itself again when the input came from the wrong device. The callback
// is moved along from wait to wait, which is why the lambda is mutable.
void Wait(ControlSettings::Slot slot, std::function<void(const ControlSettings::RebindResult&)> done) {
    engine::Input::Get().CaptureNext(
        [slot, done = std::move(done)](const engine::Input::Captured& got) mutable {
            ControlSettings::RebindResult result{slot, got.Cancelled(), std::nullopt};
            if (result.cancelled) {
                if (done) done(result);
                return;
            }
            // A copy is edited, so the bindings in use stay whole until SetBindings takes the
            // finished set.
            engine::ControlBindings next = ControlSettings::Bindings();
            std::optional<engine::ControlBindings::Change> change;
            const bool keyboard = slot.device == engine::ControlBindings::Device::Keyboard;
            if (keyboard && got.key) change = next.BindKey(slot.action, slot.slot, *got.key);
            if (!keyboard && got.pad) change = next.BindPad(slot.action, slot.slot, *got.pad);
            if (!change) {
                // A pad button while a key is awaited (or the other way round): keep waiting.
                Wait(slot, std::move(done));
                return;
            }
            result.swappedFrom = change->swappedFrom;
            engine::Input::Get().SetBindings(next);
            engine::Preferences::Current().SetString(ControlSettings::kBindingsKey, next.ToText());
            if (done) done(result);
        });
}

}  // namespace

void ControlSettings::Load() {
    const engine::Preferences& store = engine::Preferences::Current();
    if (!store.HasKey(kBindingsKey)) {
        // The defaults are applied but not stored, so the key stays absent.
        Apply(engine::ControlBindings::Defaults());
        return;
    }
    std::string problem;
    engine::ControlBindings read = engine::ControlBindings::FromText(store.GetString(kBindingsKey), &problem);
    if (!problem.empty())
        engine::Log::Warning("Stored controlBindings: {}; those controls take their defaults", problem);
    Apply(read);
}

const engine::ControlBindings& ControlSettings::Bindings() { return engine::Input::Get().Bindings(); }

void ControlSettings::StartRebind(Slot slot, std::function<void(const RebindResult&)> done) {
    Wait(slot, std::move(done));
}

void ControlSettings::CancelRebind() { engine::Input::Get().CancelCapture(); }

bool ControlSettings::IsWaiting() { return engine::Input::Get().IsCapturing(); }

void ControlSettings::ResetToDefaults() {
    // A capture still pending would otherwise bind the next input over the fresh defaults.
    CancelRebind();
    Apply(engine::ControlBindings::Defaults());
    engine::Preferences::Current().SetString(kBindingsKey, Bindings().ToText());
}

void ControlSettings::StoreIfMissing() {
    // No key reads as the defaults, so only other bindings need writing.
    engine::Preferences& store = engine::Preferences::Current();
    if (!store.HasKey(kBindingsKey) && Bindings() != engine::ControlBindings::Defaults())
        store.SetString(kBindingsKey, Bindings().ToText());
}

void ControlSettings::Apply(const engine::ControlBindings& bindings) {
    engine::Input::Get().SetBindings(bindings);
}

}  // namespace game
