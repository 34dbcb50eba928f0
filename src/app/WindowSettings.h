#pragma once
// WindowSettings: the window's size and fullscreen choice, kept in the preference store so the game
// opens the way the player left it. The command line (--window, --fullscreen) wins over what is stored.
#include <string_view>

#include "app/AppOptions.h"
#include "engine/prefs/Preferences.h"

namespace game {

struct WindowSettings {
    static constexpr std::string_view kWidthKey = "windowWidth";
    static constexpr std::string_view kHeightKey = "windowHeight";
    static constexpr std::string_view kFullscreenKey = "windowFullscreen";
    // A stored size outside these bounds (pixels) is no size a desktop gives: the default is used.
    static constexpr int kMinSide = 320;
    static constexpr int kMaxSide = 16384;

    int width = 1280;  // the windowed size, also while fullscreen
    int height = 720;
    bool fullscreen = false;

    // The options' size and choice, where the command line does not give them, from the store.
    static WindowSettings Resolve(const AppOptions& options, const engine::Preferences& store);
    // Writes whatever differs from the store.
    void Store(engine::Preferences& store) const;
};

}  // namespace game
