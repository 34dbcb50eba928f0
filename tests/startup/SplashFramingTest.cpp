// The splash on windows of every shape: its picture keeps the 16:9 shape it was drawn in and covers the
// whole window (cropped on 4:3 and 21:9, never stretched, so wheels and sun stay round; a portrait
// window shows the game in a 4:3 band), the loading screen under it does the same, and the logo and the
// tagline stay whole on the screen.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenSize.h"
#include "startup/StartupTestSupport.h"

namespace {

using engine::Rect;
using startup_test::StartupTest;

struct Window {
    int width;
    int height;
};

class SplashFramingTest : public StartupTest, public ::testing::WithParamInterface<Window> {
protected:
    static Rect ScreenRectOf(const char* name) {
        engine::SceneObject* o = Active().Find(name);
        EXPECT_NE(o, nullptr) << name;
        return o ? o->GetComponent<engine::RectTransform>()->ScreenRect() : Rect{};
    }
};

TEST_P(SplashFramingTest, PicturesAreCroppedToTheWindowNeverStretched) {
    const Window w = GetParam();
    engine->Module<engine::ScreenSize>().Set(w.width, w.height);
    engine->LoadNow("splash");
    Frames(2);
    // The game's screen: the whole window, or for a window narrower than 4:3 its 4:3 band.
    const engine::Vec2 band = engine->Module<engine::ScreenSize>().Size();
    const Rect screen{0.0f, 0.0f, band.x, band.y};
    constexpr float kPixel = 1.0f;

    for (const char* name : {"SplashPicture", "Background"}) {
        SCOPED_TRACE(name);
        const Rect picture = ScreenRectOf(name);
        EXPECT_NEAR(picture.width / picture.height, 16.0f / 9.0f, 0.005f) << "the picture keeps its shape";
        EXPECT_LE(picture.x, kPixel);
        EXPECT_LE(picture.y, kPixel);
        EXPECT_GE(picture.xMax(), screen.xMax() - kPixel);
        EXPECT_GE(picture.yMax(), screen.yMax() - kPixel);
        // Just large enough: one pair of its edges meets the window's.
        const bool widthFits = std::abs(picture.width - screen.width) <= kPixel;
        const bool heightFits = std::abs(picture.height - screen.height) <= kPixel;
        EXPECT_TRUE(widthFits || heightFits) << picture.width << " x " << picture.height;
    }
    for (const char* name : {"Logo", "SplashText"}) {
        const Rect r = ScreenRectOf(name);
        EXPECT_TRUE(screen.Contains({r.x + kPixel, r.y + kPixel}) &&
                    screen.Contains({r.xMax() - kPixel, r.yMax() - kPixel}))
            << name << " leaves the window";
    }
    EXPECT_FALSE(ScreenRectOf("Logo").Overlaps(ScreenRectOf("SplashText")));
}

INSTANTIATE_TEST_SUITE_P(Shapes, SplashFramingTest,
                         ::testing::Values(Window{1280, 720}, Window{1024, 768}, Window{2560, 1080},
                                           Window{720, 1280}),
                         [](const ::testing::TestParamInfo<Window>& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

}  // namespace
