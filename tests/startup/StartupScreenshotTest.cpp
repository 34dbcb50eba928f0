// The splash at its brightest and a loading scene half way, drawn by the software renderer at 1280 × 720
// and written as PNGs for people to look at ($DFR_SCREENSHOT_DIR, else the temp folder). What a machine
// can judge is checked here: the pieces of each screen keep clear of one another, the splash text and
// the lettering show in their colours, and the bar is filled as far as the loader says.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/render/FrameRenderer.h"
#include "engine/render/PixelFormat.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SdlRenderer2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "startup/SplashLoader.h"
#include "startup/StartupTestSupport.h"

namespace {

namespace fs = std::filesystem;
using engine::Color;
using engine::Rect;
using startup_test::StartupTest;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

class StartupScreenshotTest : public StartupTest {
protected:
    void SetUp() override {
        StartupTest::SetUp();
        engine->SetRenderer(screen.get());
        engine->Module<engine::FrameRenderer>();
        const char* dir = std::getenv("DFR_SCREENSHOT_DIR");
        outDir = dir && *dir ? fs::path(dir) : fs::temp_directory_path();
    }

    void Capture(const std::string& name) {
        ASSERT_TRUE(screen->ReadPixels(pixels));
        ASSERT_EQ(pixels.size(), static_cast<size_t>(kWidth * kHeight));
        EXPECT_TRUE(engine::Screenshot::WritePng(*screen, (outDir / name).string()));
    }
    // Screen pixels (y down) of a named object of the active scene.
    static Rect ScreenRectOf(const char* objectName) {
        engine::SceneObject* o = Active().Find(objectName);
        EXPECT_NE(o, nullptr) << objectName;
        return o ? o->GetComponent<engine::RectTransform>()->ScreenRect() : Rect{};
    }
    Color At(int x, int y) const {
        return engine::PixelFormat::Unpack(pixels[static_cast<size_t>(y * kWidth + x)]);
    }
    // Pixels within `tolerance` of `colour` (per channel) inside a screen rectangle.
    int CountNear(const Rect& r, Color colour, float tolerance) const {
        int n = 0;
        for (int y = std::max(0, static_cast<int>(r.y)); y < std::min(kHeight, static_cast<int>(r.yMax()));
             ++y) {
            for (int x = std::max(0, static_cast<int>(r.x)); x < std::min(kWidth, static_cast<int>(r.xMax()));
                 ++x) {
                Color c = At(x, y);
                if (std::abs(c.r - colour.r) <= tolerance && std::abs(c.g - colour.g) <= tolerance &&
                    std::abs(c.b - colour.b) <= tolerance) {
                    ++n;
                }
            }
        }
        return n;
    }

    std::unique_ptr<engine::SdlRenderer2D> screen = engine::SdlRenderer2D::CreateOffscreen(kWidth, kHeight);
    fs::path outDir;
    std::vector<uint32_t> pixels;
};

TEST_F(StartupScreenshotTest, SplashAtItsBrightest) {
    ASSERT_NE(screen, nullptr);
    engine->LoadNow("splash");
    Frames(121);  // the start, then the 2 s fade-in
    game::SplashLoader* splash = nullptr;
    for (const auto& o : Active().Objects()) {
        if (auto* s = o->GetComponent<game::SplashLoader>()) splash = s;
    }
    ASSERT_NE(splash, nullptr);
    ASSERT_FLOAT_EQ(splash->text->GetComponent<engine::RichText>()->color().a, 1.0f);
    Capture("startup-splash-brightest.png");

    const Rect logo = ScreenRectOf("Logo");
    const Rect text = ScreenRectOf("SplashText");
    const Rect screenRect{0, 0, kWidth, kHeight};
    for (const Rect& r : {logo, text}) {
        EXPECT_TRUE(screenRect.Contains({r.x, r.y}) && screenRect.Contains({r.xMax(), r.yMax()}));
    }
    EXPECT_FALSE(text.Overlaps(logo)) << "the splash text sits under the logo";

    // The logo's warm lettering stands out of the dusk sky, and the splash text shows in its ivory.
    int lettering = 0;
    for (int y = static_cast<int>(logo.y); y < static_cast<int>(logo.yMax()); ++y) {
        for (int x = static_cast<int>(logo.x); x < static_cast<int>(logo.xMax()); ++x) {
            Color c = At(x, y);
            if (c.r > 0.9f && c.g > 0.5f && c.b < 0.35f) ++lettering;
        }
    }
    EXPECT_GT(lettering, 5000);
    EXPECT_GT(CountNear(text, Color::FromHex(0xfff1d6), 0.08f), 2000);
}

TEST_F(StartupScreenshotTest, LoadingSceneHalfWay) {
    ASSERT_NE(screen, nullptr);
    RegisterStandIn("lvl_4_2", 40);
    RegisterStandIn("menu", 1);
    engine->LoadNow("menu");
    game::SceneController::LoadScene("lvl_4_2", game::SceneController::LoadingScene::MenuToGame);
    ASSERT_TRUE(RunUntil([] {
        game::SceneLoader* l = Loader();
        return l && l->progressBar && l->progressBar->fillAmount() >= 0.45f;
    }));
    game::SceneLoader& loader = *Loader();
    const float fill = loader.progressBar->fillAmount();
    ASSERT_LT(fill, 0.6f);
    ASSERT_FLOAT_EQ(loader.fadeOverlay->color().a, 0.0f) << "the screen has cleared";
    Capture("startup-loading-half-way.png");

    const Rect icon = ScreenRectOf("LoadingIcon");
    const Rect text = ScreenRectOf("LoadingText");
    const Rect bar = ScreenRectOf("ProgressBar");
    EXPECT_FALSE(icon.Overlaps(text));
    EXPECT_FALSE(text.Overlaps(bar));
    EXPECT_FALSE(icon.Overlaps(bar));

    // Along the middle of the bar the bright fill reaches as far as the fill amount: from the left
    // end of the bar's inside to about `fill` of the bar, dark after it.
    const Rect fillRect = ScreenRectOf("Fill");
    const int row = static_cast<int>(fillRect.y + fillRect.height * 0.5f);
    int firstLit = -1, lastLit = -1;
    for (int x = static_cast<int>(fillRect.x); x < static_cast<int>(fillRect.xMax()); ++x) {
        Color c = At(x, row);
        if (std::max({c.r, c.g, c.b}) > 0.55f) {
            if (firstLit < 0) firstLit = x;
            lastLit = x;
        }
    }
    ASSERT_GE(firstLit, 0) << "no fill drawn";
    EXPECT_LT(firstLit - fillRect.x, fillRect.width * 0.05f);
    EXPECT_NEAR((static_cast<float>(lastLit) - fillRect.x) / fillRect.width, fill, 0.03f);
    EXPECT_GT(CountNear(text, Color::FromHex(0xf3e6cc), 0.08f), 800) << "LOADING is readable";
}

}  // namespace
