// The pause menu drawn over a real level by the software renderer at 1280 × 720, in English and in
// Simplified Chinese, and written as a PNG for people to look at ($DFR_SCREENSHOT_DIR, else the temp
// folder). Checked by machine: the window and its buttons lie on the screen and keep clear of one
// another, the level behind is dimmed, the labels are the language's own texts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/prefs/Preferences.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/PixelFormat.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SdlRenderer2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/ScreenSize.h"
#include "level/LevelScreenshotFixture.h"
#include "level/LevelTextController.h"
#include "level/ui/LevelUIController.h"
#include "level/ui/PauseMenu.h"
#include "level/ui/PauseMenuBuilder.h"
#include "localization/TextManager.h"
#include "scenes/LevelScene.h"
#include "scenes/SceneList.h"
#include "state/GameDataManager.h"
#include "state/StateTestSupport.h"
#include "vehicle/CarLoader.h"

namespace {

namespace fs = std::filesystem;
using engine::Color;
using engine::Rect;
using level_test::kChineseS;
using level_test::kEnglish;

class PauseMenuScreenshotTest : public level_test::LevelScreenshotFixture {
protected:
    void SetUp() override {
        ResetStore(false);
        engine::Scene& scene = LoadLevel("lvl_3_1");
        ui = scene.Find("LevelCanvas")->GetComponent<game::LevelUIController>();
        menu = ui->pauseMenu.Get();
        Frames(140);  // the level comes out of black
        Draw();
        ASSERT_TRUE(screen->ReadPixels(levelPixels));
    }
    Color At(const std::vector<uint32_t>& p, int x, int y) const {
        return engine::PixelFormat::Unpack(p[static_cast<size_t>(y * kWidth + x)]);
    }
    static bool OnScreen(const Rect& r) {
        return r.x >= 0 && r.y >= 0 && r.xMax() <= kWidth && r.yMax() <= kHeight;
    }

    game::LevelUIController* ui = nullptr;  // not owning
    game::PauseMenu* menu = nullptr;        // not owning
    std::vector<uint32_t> levelPixels;
};

TEST_P(PauseMenuScreenshotTest, PauseWindowOverTheDimmedLevel) {
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(menu, nullptr);
    const Rect pauseButton = engine::RectTransform::Of(menu->pauseButton->gameObject())->ScreenRect();
    EXPECT_TRUE(OnScreen(pauseButton));
    menu->pauseButton->onClick.Invoke();
    Frames(30);
    Capture(std::string("pause-menu") + (GetParam() == kEnglish ? "-en" : "-zh") + ".png");

    const Rect window = menu->pauseWindow->ScreenRect();
    EXPECT_TRUE(OnScreen(window));
    std::vector<Rect> buttons;
    for (const auto& b : {menu->resumeButton, menu->restartButton, menu->garageButton, menu->musicButton,
                          menu->soundButton}) {
        buttons.push_back(engine::RectTransform::Of(b->gameObject())->ScreenRect());
        EXPECT_TRUE(window.Contains({buttons.back().x, buttons.back().y}) &&
                    window.Contains({buttons.back().xMax(), buttons.back().yMax()}))
            << b->gameObject().name;
    }
    for (size_t i = 0; i < buttons.size(); ++i) {
        for (size_t j = i + 1; j < buttons.size(); ++j)
            EXPECT_FALSE(buttons[i].Overlaps(buttons[j])) << i << " " << j;
    }
    // Dimmed to a quarter beside the window.
    for (int y = 40; y < 700; y += 60) {
        const int x = static_cast<int>(window.x) / 2;
        EXPECT_NEAR(At(pixels, x, y).g, At(levelPixels, x, y).g * 0.25f, 0.03f) << x << "," << y;
    }
    // The labels carry the language's texts (filled by the level texts at set-up).
    auto labelOf = [](engine::Transform& t, const char* child) {
        return t.Find(child)->Owner().GetComponent<engine::RichText>()->text();
    };
    ASSERT_FALSE(game::TextManager::pauseText.empty());
    EXPECT_EQ(labelOf(menu->pauseWindow->transform(), "Title"), game::TextManager::pauseText);
    EXPECT_EQ(labelOf(menu->resumeButton->transform(), "Label"), game::TextManager::resumeText);
    EXPECT_EQ(labelOf(menu->restartButton->transform(), "Label"), game::TextManager::restartText);
    EXPECT_EQ(labelOf(menu->garageButton->transform(), "Label"), game::TextManager::garageText);
}

INSTANTIATE_TEST_SUITE_P(Languages, PauseMenuScreenshotTest, ::testing::Values(kEnglish, kChineseS),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return info.param == kEnglish ? "English" : "SimplifiedChinese";
                         });

}  // namespace
