// The window opens as it was left: the stored size and fullscreen choice, unless the command line says
// otherwise; a stored size no desktop gives falls back to the default; only changes are written.
#include <gtest/gtest.h>

#include "app/WindowSettings.h"
#include "engine/prefs/Preferences.h"

namespace game {
namespace {

// Resolve turns the command line's options and the preference store into one window size and
// fullscreen flag, and Store writes them back. Each case or test makes its own in-memory store, so
// nothing reaches the disk and the tests can run in any order.
struct ResolveCase {
    const char* name;
    bool sizeGiven, fullscreenGiven;                  // on the command line (1024 x 576, --fullscreen)
    int storedWidth, storedHeight, storedFullscreen;  // 0 x 0: nothing stored
    int width, height;
    bool fullscreen;
};

TEST(WindowSettingsTest, TheCommandLineWinsOverTheStoreWhichWinsOverTheDefaults) {
    // A bad stored size is dropped as a pair: 100 x 900 gives 1280 x 720, not 1280 x 900.
    const ResolveCase cases[] = {
        {"nothing stored", false, false, 0, 0, 0, 1280, 720, false},
        {"stored", false, false, 1600, 900, 1, 1600, 900, true},
        {"size given", true, false, 1600, 900, 0, 1024, 576, false},
        {"fullscreen given", false, true, 1600, 900, 0, 1600, 900, true},
        {"too small", false, false, 100, 900, 0, 1280, 720, false},
        {"too large", false, false, 1600, 90000, 0, 1280, 720, false},
    };
    for (const ResolveCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto store = engine::Preferences::InMemory();
        // A zero width leaves all three keys unset, so the first row tests missing keys, not
        // stored zeros.
        if (c.storedWidth) {
            store->SetInt(WindowSettings::kWidthKey, c.storedWidth);
            store->SetInt(WindowSettings::kHeightKey, c.storedHeight);
            store->SetInt(WindowSettings::kFullscreenKey, c.storedFullscreen);
        }
        AppOptions o;
        if (c.sizeGiven) {
            o.windowWidth = 1024;
            o.windowHeight = 576;
            o.windowSizeGiven = true;
        }
        // False here means "not given", not "windowed": the "stored" row passes false and still
        // expects the stored fullscreen.
        o.fullscreen = c.fullscreenGiven;
        const WindowSettings s = WindowSettings::Resolve(o, *store);
        EXPECT_EQ(s.width, c.width);
        EXPECT_EQ(s.height, c.height);
        EXPECT_EQ(s.fullscreen, c.fullscreen);
    }
}

TEST(WindowSettingsTest, AStoredValueOfAnotherTypeIsIgnored) {
    auto store = engine::Preferences::InMemory();
    // The text "1600" would be a good width as an integer, but its type rules it out and the
    // default 1280 is used.
    store->SetString(WindowSettings::kWidthKey, "1600");
    store->SetInt(WindowSettings::kHeightKey, 900);
    store->SetFloat(WindowSettings::kFullscreenKey, 1.0f);
    const WindowSettings s = WindowSettings::Resolve(AppOptions{}, *store);
    EXPECT_EQ(s.width, 1280);
    EXPECT_FALSE(s.fullscreen);
}

TEST(WindowSettingsTest, StoredAndReadBack) {
    auto store = engine::Preferences::InMemory();
    WindowSettings{1366, 768, true}.Store(*store);
    const WindowSettings s = WindowSettings::Resolve(AppOptions{}, *store);
    EXPECT_EQ(s.width, 1366);
    EXPECT_EQ(s.height, 768);
    EXPECT_TRUE(s.fullscreen);
    // The flag must be stored as an integer, since a float 1 is ignored on reading, as the test
    // above shows.
    EXPECT_EQ(store->GetInt(WindowSettings::kFullscreenKey), 1);
}

}  // namespace
}  // namespace game
