// The menu's windows drawn by the software renderer in English, Simplified Chinese, German and Russian
// at 1280 × 720 and 1024 × 768, written as PNGs for people to look at ($DFR_SCREENSHOT_DIR, else the temp
// folder): settings, quit, reset, game finished (which only the map's end-of-game animation opens in play)
// and rate us. Checked by machine: each window lies on the screen, its buttons inside it and clear of one
// another, and the garage behind it is dimmed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/render/PixelFormat.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SdlRenderer2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenSize.h"
#include "menu/MenuTestSupport.h"
#include "menu/RateUsWindow.h"
#include "scenes/menu/MenuUiStyle.h"

namespace {

namespace fs = std::filesystem;
using engine::Rect;
using menu_test::MenuSceneTest;

struct Shot {
    int language;
    const char* code;
    int width, height;
};

class MenuScreenshotTest : public MenuSceneTest, public testing::WithParamInterface<Shot> {
protected:
    void SetUp() override {
        MenuSceneTest::SetUp();
        const char* dir = std::getenv("DFR_SCREENSHOT_DIR");
        outDir = dir && *dir ? fs::path(dir) : fs::temp_directory_path();
        screen = engine::SdlRenderer2D::CreateOffscreen(GetParam().width, GetParam().height);
        engine->Module<engine::ScreenSize>().Set(GetParam().width, GetParam().height);
    }
    void TearDown() override {
        engine->SetRenderer(nullptr);
        MenuSceneTest::TearDown();
    }
    std::vector<uint32_t> Draw() {
        engine->SetRenderer(screen.get());
        Frames(1);
        engine->SetRenderer(nullptr);
        std::vector<uint32_t> pixels;
        EXPECT_TRUE(screen->ReadPixels(pixels));
        return pixels;
    }
    bool OnScreen(const Rect& r) const {
        return r.x >= 0 && r.y >= 0 && r.xMax() <= static_cast<float>(GetParam().width) + 0.5f &&
               r.yMax() <= static_cast<float>(GetParam().height) + 0.5f;
    }
    float Green(const std::vector<uint32_t>& p, int x, int y) const {
        return engine::PixelFormat::Unpack(p[static_cast<size_t>(y * GetParam().width + x)]).g;
    }
    // Opens a window, checks and draws it, closes it again.
    void Look(const char* name, engine::RectTransform& window, const std::function<void()>& open,
              const std::function<void()>& close) {
        SCOPED_TRACE(name);
        open();
        Settle();
        const std::vector<uint32_t> pixels = Draw();
        const std::string file =
            (outDir / (std::string("menu-") + name + "-" + GetParam().code + "-" +
                       std::to_string(GetParam().width) + "x" + std::to_string(GetParam().height) + ".png"))
                .string();
        EXPECT_TRUE(engine::Screenshot::WritePng(*screen, file));
        const Rect w = window.ScreenRect();
        EXPECT_TRUE(OnScreen(w));
        std::vector<Rect> buttons;
        for (engine::Button* b : window.gameObject().GetComponentsInChildren<engine::Button>()) {
            const Rect r = engine::RectTransform::Of(b->gameObject())->ScreenRect();
            EXPECT_TRUE(w.Contains({r.x, r.y}) && w.Contains({r.xMax(), r.yMax()})) << b->gameObject().name;
            for (const Rect& other : buttons) EXPECT_FALSE(r.Overlaps(other)) << b->gameObject().name;
            buttons.push_back(r);
        }
        EXPECT_GE(buttons.size(), 1u);
        // Beside the window, the garage shows through the fader behind it at 0.65.
        const int x = static_cast<int>(w.x) / 2;
        const int y = static_cast<int>(w.y + w.height * 0.5f);
        const float a = game::MenuController::kWindowFaderAlpha;
        EXPECT_NEAR(Green(pixels, x, y), Green(garage, x, y) * (1.0f - a) + game::MenuUiStyle::kFaderColour.g * a,
                    0.03f);
        close();
        Settle();
        EXPECT_FALSE(Shown(engine::Ref<engine::RectTransform>(window)));
    }

    std::unique_ptr<engine::SdlRenderer2D> screen;
    fs::path outDir;
    std::vector<uint32_t> garage;
};

TEST_P(MenuScreenshotTest, EveryWindowOnTheDimmedGarage) {
    ASSERT_NE(screen, nullptr);
    StoreProgress(8, 3, 7, true);  // a finished game: the reset button can be pressed
    OpenMenu(false, GetParam().language);
    garage = Draw();
    game::MenuController& m = Menu();
    auto closeAction = [&] { m.CloseActualWindow(); };
    Look("settings", *m.settingsWindow, [&] { m.SettingsWindowIn(); }, closeAction);
    Look("quit", *m.quitWindow, [&] { m.QuitWindowIn(); }, closeAction);
    Look("reset", *m.resetWindow, [&] { m.ResetWindowIn(0.0f); }, [&] { m.ResetWindowOut(0.0f); });
    Look("game-finished", *m.gameFinishedWindow, [&] { m.GameFinishedWindowIn(0.0f); }, closeAction);
    Look("rate-us", *game::RateUsWindow::I->window, [] { game::RateUsWindow::I->ShowRateUs(0.0f); },
         closeAction);
}

INSTANTIATE_TEST_SUITE_P(Languages, MenuScreenshotTest,
                         testing::Values(Shot{2, "en", 1280, 720}, Shot{2, "en", 1024, 768},
                                         Shot{0, "zh", 1280, 720}, Shot{0, "zh", 1024, 768},
                                         Shot{3, "de", 1280, 720}, Shot{3, "de", 1024, 768},
                                         Shot{8, "ru", 1280, 720}, Shot{8, "ru", 1024, 768}),
                         [](const testing::TestParamInfo<Shot>& info) {
                             return std::string(info.param.code) + "_" + std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

}  // namespace
