// The result screen drawn over a real level by the software renderer at 1280 × 720, in English and in
// Simplified Chinese, and written as PNGs for people to look at ($DFR_SCREENSHOT_DIR, else the temp
// folder): in the middle of the count, with the final figures, and with the double-coins flight. What
// a machine can judge is checked: the window and its pieces lie on the screen and keep clear of one
// another, the level is dimmed around the window, and the texts are the language's own.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/prefs/Preferences.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/PixelFormat.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SdlRenderer2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenSize.h"
#include "level/LevelAdController.h"
#include "level/LevelController.h"
#include "level/LevelTextController.h"
#include "level/LevelScreenshotFixture.h"
#include "level/ui/LevelUIController.h"
#include "level/ui/ResultScreen.h"
#include "level/ui/ResultScreenBuilder.h"
#include "localization/TextManager.h"
#include "menu/CoinAnimator.h"
#include "scenes/LevelScene.h"
#include "scenes/SceneList.h"
#include "services/SDKManager.h"
#include "state/CoinManager.h"
#include "state/GameDataManager.h"
#include "state/StateTestSupport.h"
#include "vehicle/CarController.h"
#include "vehicle/CarLoader.h"

namespace {

namespace fs = std::filesystem;
using engine::Color;
using engine::Rect;
using level_test::kChineseS;
using level_test::kEnglish;

class ResultScreenScreenshotTest : public level_test::LevelScreenshotFixture {
protected:
    void SetUp() override {
        ResetStore(false);
        engine::Scene& scene = LoadLevel("lvl_1_1");
        game::LevelUIController* ui = scene.Find("LevelCanvas")->GetComponent<game::LevelUIController>();
        result.screen = ui->resultScreen;
        result.offer = result.screen->adController;
        result.coinAnimator = result.offer->coinAnimator;
        level = scene.Find("LevelController")->GetComponent<game::LevelController>();
        engine::SceneObject& gateway = engine::SceneManager::activeScene().CreateObject("Gateway");
        gateway.AddComponent<game::SDKManager>();  // no platform: a video succeeds at once
        Frames(140);                               // the level comes out of black
        Draw();
        ASSERT_TRUE(screen->ReadPixels(levelPixels));
    }
    std::string Name(const std::string& what) const {
        return "result-" + what + (GetParam() == kEnglish ? "-en" : "-zh") + ".png";
    }
    Color At(int x, int y) const {
        return engine::PixelFormat::Unpack(pixels[static_cast<size_t>(y * kWidth + x)]);
    }
    static Rect RectOf(const engine::Ref<engine::RichText>& label) {
        return label->rectTransform().ScreenRect();
    }
    static bool OnScreen(const Rect& r) {
        return r.x >= 0 && r.y >= 0 && r.xMax() <= kWidth && r.yMax() <= kHeight;
    }

    // The end of a lost run of 1-1 with a few zombies, measured and shown by the level controller: a
    // run that got a good way, not as far as the best, as many zombies as the best, faster.
    void EndRun() {
        const float length = level->levelUIController->sectionLength;
        game::GameDataManager& state = *game::GameDataManager::I;
        state.SetBestDistance(0.8f * length, 1, 1);
        state.SetMostZombiesHit(12.0f, 1, 1);
        state.SetBestAvgSpeed(36.0f, 1, 1);
        LevelController::I->run.zombiesHit = 12;
        LevelController::I->run.zombieCoins = 37;
        const float distance = 0.62f * length;
        // The run ends where the car stands (the start marker moved back behind it, so the view stays as
        // it was), in the time that gives it 42.5 km/h on average.
        const float carX = level->carController->transform().Position().x;
        engine::Transform& start = level->startPosition->transform();
        const engine::Vec3 at = start.Position();
        start.SetPosition({carX - distance, at.y, at.z});
        level->run.time = distance * LevelController::kSpeedFactor / 42.5f;
        level->secondChance = false;
        level->GameLost();
    }
    using LevelController = game::LevelController;

    game::ResultScreenParts result;
    game::LevelController* level = nullptr;  // not owning
    std::vector<uint32_t> levelPixels;  // the level as it was before the run ended
};

TEST_P(ResultScreenScreenshotTest, MidCountFinalFiguresAndTheDoubleCoinsFlight) {
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(level, nullptr);
    game::ResultScreen& rs = *result.screen;
    EndRun();
    for (int i = 0; i < 600 && !rs.canSkip; ++i) Frames(1);
    ASSERT_TRUE(rs.canSkip);
    const double start = engine::Time::unscaledTimeAsDouble();
    while (engine::Time::unscaledTimeAsDouble() - start <
           2.0 * rs.distBarfillAmount + 0.5 + 0.4 * rs.distBarfillAmount) {
        Frames(1);
    }
    Capture(Name("mid-count"));

    // Mid count: the distance row is done, the zombies row is counting, the speed row waits.
    using Unit = game::ResultScreen::Unit;
    EXPECT_EQ(rs.resScrn_averageSpeedText->text(), game::ResultScreen::FigureText(Unit::Speed, 0));
    EXPECT_NE(rs.resScrn_distanceText->text(), game::ResultScreen::FigureText(Unit::Metres, 0));
    const Rect window = rs.resultScreenWindow->ScreenRect();
    EXPECT_TRUE(OnScreen(window)) << window.x << "," << window.y << " " << window.width << "x"
                                  << window.height;
    // The level around the window is dimmed to a quarter: a strip left of the window, against the level
    // as it was.
    for (int y = 20; y < 700; y += 40) {
        const int x = static_cast<int>(window.x) / 2;
        const Color now = At(x, y);
        const Color before = engine::PixelFormat::Unpack(levelPixels[static_cast<size_t>(y * kWidth + x)]);
        EXPECT_NEAR(now.r, before.r * 0.25f, 0.03f) << x << "," << y;
        EXPECT_NEAR(now.g, before.g * 0.25f, 0.03f) << x << "," << y;
    }

    rs.SkipResultScreenAnimation();
    Frames(2);
    Capture(Name("final"));
    const std::vector<engine::Ref<engine::RichText>> labels = {
        rs.resScrn_headerText,           rs.resScrn_distanceText,
        rs.resScrn_distanceDiffText,     rs.resScrn_distanceCoinsText,
        rs.resScrn_zombiesHitText,       rs.resScrn_zombiesHitDiffText,
        rs.resScrn_zombiesHitCoinsText,  rs.resScrn_averageSpeedText,
        rs.resScrn_averageSpeedDiffText, rs.resScrn_averageSpeedCoinsText,
        rs.resScrn_totalCoinsText,       rs.resScrn_garageButtonText,
        result.offer->adButtonText};
    for (size_t i = 0; i < labels.size(); ++i) {
        EXPECT_TRUE(OnScreen(RectOf(labels[i]))) << labels[i]->gameObject().name;
        for (size_t j = i + 1; j < labels.size(); ++j) {
            EXPECT_FALSE(RectOf(labels[i]).Overlaps(RectOf(labels[j])))
                << labels[i]->gameObject().name << " / " << labels[j]->gameObject().name;
        }
    }
    EXPECT_EQ(rs.resScrn_headerText->text(), game::TextManager::stageText + " 1-1");
    EXPECT_FALSE(game::TextManager::distanceText.empty());

    result.offer->adButton->onClick.Invoke();
    Frames(30);  // half a second: coins in the air
    ASSERT_TRUE(result.coinAnimator->IsFlying());
    Capture(Name("double-coins"));
    Frames(60);
    EXPECT_EQ(rs.resScrn_totalCoinsText->text(), game::CoinAnimator::CoinText(2 * rs.totalCoins));
}

INSTANTIATE_TEST_SUITE_P(Languages, ResultScreenScreenshotTest, ::testing::Values(kEnglish, kChineseS),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return info.param == kEnglish ? "English" : "SimplifiedChinese";
                         });

}  // namespace
