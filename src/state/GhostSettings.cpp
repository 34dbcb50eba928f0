/*
 * Turns one integer preference into an on/off switch that falls back to on whenever no usable
 * number is stored.
 */
#include "state/GhostSettings.h"

#include "engine/core/Log.h"
#include "engine/prefs/Preferences.h"

namespace game {

bool GhostSettings::IsEnabled() {
    if (!engine::Preferences::HasCurrent()) return true;
    const engine::Preferences& prefs = engine::Preferences::Current();
    if (!prefs.HasKey(kGhostKey)) return true;
    if (prefs.TypeOf(kGhostKey) != engine::Preferences::Type::Int) {
        engine::Log::Warning("{}: not a whole number; the ghost stays on", kGhostKey);
        return true;
    }
    // Any nonzero number counts as on, so a stored 2 reads true.
    return prefs.GetInt(kGhostKey, 1) != 0;
}

bool GhostSettings::SetEnabled(bool enabled) {
    // Without a store the choice is dropped, reported like a refused write.
    if (!engine::Preferences::HasCurrent()) return false;
    return engine::Preferences::Current().SetInt(kGhostKey, enabled ? 1 : 0);
}

}  // namespace game
