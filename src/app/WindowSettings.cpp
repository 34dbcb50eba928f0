/*
 * Settles the window's size and mode from the command line and the preference store, and writes
 * them back. Resolve starts from the options and lets stored values replace only what was not
 * given; Store touches only entries that changed.
 */
#include "app/WindowSettings.h"

#include "engine/core/Log.h"

namespace game {

WindowSettings WindowSettings::Resolve(const AppOptions& o, const engine::Preferences& store) {
    WindowSettings s{o.windowWidth, o.windowHeight, o.fullscreen};
    using Type = engine::Preferences::Type;
    if (!o.windowSizeGiven && store.HasKey(kWidthKey) && store.HasKey(kHeightKey)) {
        // A wrong type leaves both sides at 0, which the range check turns down. Width and height
        // are taken together or not at all: 1280 x 200 is dropped whole, as 200 is below 320.
        const bool ints = store.TypeOf(kWidthKey) == Type::Int && store.TypeOf(kHeightKey) == Type::Int;
        const int w = ints ? store.GetInt(kWidthKey) : 0, h = ints ? store.GetInt(kHeightKey) : 0;
        if (w >= kMinSide && w <= kMaxSide && h >= kMinSide && h <= kMaxSide) {
            s.width = w;
            s.height = h;
        } else {
            engine::Log::Warning("Stored window size is no usable size; opening at {} x {}", s.width,
                                 s.height);
        }
    }
    if (!o.fullscreen && store.HasKey(kFullscreenKey) && store.TypeOf(kFullscreenKey) == Type::Int)
        s.fullscreen = store.GetInt(kFullscreenKey) == 1;
    return s;
}

void WindowSettings::Store(engine::Preferences& store) const {
    auto put = [&store](std::string_view key, int value) {
        if (!store.HasKey(key) || store.TypeOf(key) != engine::Preferences::Type::Int ||
            store.GetInt(key) != value)
            store.SetInt(key, value);
    };
    put(kWidthKey, width);
    put(kHeightKey, height);
    put(kFullscreenKey, fullscreen ? 1 : 0);
}

}  // namespace game
