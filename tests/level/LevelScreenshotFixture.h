#pragma once
// LevelScreenshotFixture: a real level scene on a 1280 × 720 offscreen screen, in the language the test's
// parameter names (a languageIdx), for the interface screenshot tests. Frames run undrawn to save time;
// Draw renders one and Capture writes it as a PNG ($DFR_SCREENSHOT_DIR, else the temp folder).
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
#include "engine/render/Screenshot.h"
#include "engine/render/SdlRenderer2D.h"
#include "engine/ui/ScreenSize.h"
#include "localization/TextManager.h"
#include "scenes/LevelScene.h"
#include "scenes/SceneList.h"
#include "state/GameDataManager.h"
#include "state/PrefArrayCodec.h"
#include "state/StateTestSupport.h"
#include "vehicle/CarLoader.h"

namespace level_test {

// The two languages the screenshots are taken in (their languageIdx).
inline constexpr int kEnglish = 2;
inline constexpr int kChineseS = 0;

class LevelScreenshotFixture : public ::testing::TestWithParam<int> {
protected:
    static constexpr int kWidth = 1280;
    static constexpr int kHeight = 720;
    static constexpr double kStep = 1.0 / 60.0;

    // A fresh store with the tutorial pending or done; anything else a test stores goes in after this.
    void ResetStore(bool showTutorial) {
        state_test::ResetClassWideValues(*store);
        game::PrefArrayCodec::SetBool(game::GameDataManager::kShowTutorialKey, showTutorial);
        game::GameDataManager::LoadTutorial();
    }
    // The level in the parameter's language, with a car loader built first so the level controller finds it.
    engine::Scene& LoadLevel(const std::string& scene) {
        game::TextManager::languageIdx = GetParam();
        game::TextManager::ChangeLanguage(GetParam());
        const char* dir = std::getenv("DFR_SCREENSHOT_DIR");
        outDir = dir && *dir ? std::filesystem::path(dir) : std::filesystem::temp_directory_path();
        engine = std::make_unique<engine::Engine>();
        // The screen's size, whether or not a frame is drawn.
        engine->Module<engine::ScreenSize>().Set(kWidth, kHeight);
        engine->Module<engine::FrameRenderer>();
        game::LevelScene::AddBuildStep("shotCar", [](engine::Scene& s, game::LevelSceneParts&) {
            s.CreateObject("CarLoader").AddComponent<game::CarLoader>();
        });
        game::SceneList::Register();
        return engine->LoadNow(scene);
    }
    void TearDown() override {
        engine.reset();
        game::LevelScene::RemoveBuildStep("shotCar");
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->Frame(kStep);
    }
    void Draw() {
        engine->SetRenderer(screen.get());
        engine->Frame(kStep);
        engine->SetRenderer(nullptr);
    }
    // Draws a frame, keeps its pixels and writes it under the name.
    void Capture(const std::string& name) {
        Draw();
        ASSERT_TRUE(screen->ReadPixels(pixels));
        ASSERT_EQ(pixels.size(), static_cast<size_t>(kWidth * kHeight));
        EXPECT_TRUE(engine::Screenshot::WritePng(*screen, (outDir / name).string()));
    }

    std::unique_ptr<engine::Preferences> store = engine::Preferences::InMemory();
    state_test::CurrentStore current{*store};
    std::unique_ptr<engine::SdlRenderer2D> screen = engine::SdlRenderer2D::CreateOffscreen(kWidth, kHeight);
    std::unique_ptr<engine::Engine> engine;
    std::filesystem::path outDir;
    std::vector<uint32_t> pixels;
};

}  // namespace level_test
