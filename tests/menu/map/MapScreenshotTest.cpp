// The progress map drawn by the software renderer in English and Simplified Chinese at 1280 × 720 and
// 1024 × 768, written as PNGs for people to look at ($DFR_SCREENSHOT_DIR, else the temp folder): at the
// start of the game, mid-game, three moments of the unlock after 2-3 (the checkpoint opening, the marker
// on its way, the level 3 car coming out from under its sheet) and after the end of the game. Checked by
// machine: the strip and the garage button below it lie on the screen, no checkpoint lies under the
// button, the current checkpoint is in view, and the new checkpoint's picture changes as it opens.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/PixelFormat.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SdlRenderer2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenSize.h"
#include "engine/ui/ScrollView.h"
#include "menu/garage/CarUIObject.h"
#include "menu/map/MapCardUIObject.h"
#include "menu/map/MapTestSupport.h"
#include "state/PrefArrayCodec.h"

namespace {

namespace fs = std::filesystem;
using engine::Rect;
using map_test::MapSceneTest;

struct Shot {
    int language;
    const char* code;
    int width, height;
};

class MapScreenshotTest : public MapSceneTest, public testing::WithParamInterface<Shot> {
protected:
    void SetUp() override {
        MapSceneTest::SetUp();
        const char* dir = std::getenv("DFR_SCREENSHOT_DIR");
        outDir = dir && *dir ? fs::path(dir) : fs::temp_directory_path();
        screen = engine::SdlRenderer2D::CreateOffscreen(GetParam().width, GetParam().height);
        SetScreen(GetParam().width, GetParam().height);
    }
    void TearDown() override {
        engine->SetRenderer(nullptr);
        MapSceneTest::TearDown();
    }
    // Draws one frame and writes it as map-<moment>-<language>-<size>.png.
    std::vector<uint32_t> Look(const std::string& moment) {
        engine->SetRenderer(screen.get());
        Frames(1);
        engine->SetRenderer(nullptr);
        const std::string file =
            (outDir / ("map-" + moment + "-" + GetParam().code + "-" + std::to_string(GetParam().width) +
                       "x" + std::to_string(GetParam().height) + ".png"))
                .string();
        EXPECT_TRUE(engine::Screenshot::WritePng(*screen, file));
        std::vector<uint32_t> pixels;
        EXPECT_TRUE(screen->ReadPixels(pixels));
        return pixels;
    }
    bool OnScreen(const Rect& r) const {
        return r.x >= -0.5f && r.y >= -0.5f && r.xMax() <= static_cast<float>(GetParam().width) + 0.5f &&
               r.yMax() <= static_cast<float>(GetParam().height) + 0.5f;
    }
    // The map's frame on the screen: the strip and its garage button, and the current checkpoint in view.
    void CheckLayout(int current) {
        const Rect strip = engine::RectTransform::Of(Map().mapCardsScrollView->gameObject())->ScreenRect();
        const Rect garage = engine::RectTransform::Of(Map().mapGarageBtn->gameObject())->ScreenRect();
        EXPECT_TRUE(OnScreen(strip));
        EXPECT_TRUE(OnScreen(garage));
        EXPECT_GT(garage.center().y, strip.yMax()) << "the button is below the strip";
        for (int i = 0; i < static_cast<int>(Map().checkpointUIObjects.size()); ++i) {
            EXPECT_FALSE(Checkpoint(i).rect->ScreenRect().Overlaps(garage)) << "checkpoint " << i;
        }
        const Rect checkpoint = Checkpoint(current).rect->ScreenRect();
        EXPECT_TRUE(strip.Contains(checkpoint.center())) << "checkpoint " << current << " in view";
    }
    // Progress as play leaves it: the cars of the levels reached are unlocked.
    void OpenMap(int level, int section, int car, bool finished) {
        StoreProgress(level, section, car, finished);
        std::vector<bool> unlocked(8, false);
        for (int n = 0; n < level; ++n) unlocked[static_cast<size_t>(n)] = true;
        game::PrefArrayCodec::SetBoolArray(game::GameDataManager::kUnlockedCarsKey, unlocked);
        OpenMenu(false, GetParam().language);
        ShowMap();
    }
    // The sum of the channel differences of two frames over a checkpoint's square on the screen.
    float Change(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, int checkpoint) const {
        const Rect r = Checkpoint(checkpoint).rect->ScreenRect();
        EXPECT_TRUE(OnScreen(r)) << "checkpoint " << checkpoint;
        if (!OnScreen(r)) return 0.0f;
        float sum = 0.0f;
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.yMax()); ++y) {
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.xMax()); ++x) {
                const size_t i = static_cast<size_t>(y * GetParam().width + x);
                const engine::Color p = engine::PixelFormat::Unpack(a[i]);
                const engine::Color q = engine::PixelFormat::Unpack(b[i]);
                sum += std::fabs(p.r - q.r) + std::fabs(p.g - q.g) + std::fabs(p.b - q.b);
            }
        }
        return sum / (r.width * r.height);
    }

    std::unique_ptr<engine::SdlRenderer2D> screen;
    fs::path outDir;
};

TEST_P(MapScreenshotTest, AtTheStartOfTheGame) {
    ASSERT_NE(screen, nullptr);
    OpenMap(1, 1, 0, false);
    Look("start");
    CheckLayout(0);
}

TEST_P(MapScreenshotTest, MidGame) {
    ASSERT_NE(screen, nullptr);
    OpenMap(5, 2, 4, false);
    Look("mid-game");
    CheckLayout(13);
}

TEST_P(MapScreenshotTest, AfterTheEndOfTheGame) {
    ASSERT_NE(screen, nullptr);
    OpenMap(8, 3, 7, true);
    Look("finished");
    CheckLayout(23);
}

TEST_P(MapScreenshotTest, TheUnlockAfterTwoThreeInThreeMoments) {
    ASSERT_NE(screen, nullptr);
    StoreProgress(3, 1, 2, false);
    const std::vector<bool> unlocked = {true, true, true, false, false, false, false, false};
    game::PrefArrayCodec::SetBoolArray(game::GameDataManager::kUnlockedCarsKey, unlocked);
    game::GameController::isLevelUp = true;
    StoreTutorial(false);
    UseLanguage(GetParam().language);
    engine->LoadNow(game::MenuScene::kSceneName);
    ASSERT_TRUE(RunUntil([] { return !Menu().topFader->gameObject().activeSelf(); }, 4.0));
    const std::vector<uint32_t> before = Look("unlock-0-before");
    CheckLayout(5);
    // The timings of the unlock: it starts 0.5 s after the fade, the picture turns at its smallest, the
    // marker sets off 0.3 s after it has opened and the car's sheet falls once the marker has arrived.
    RunFor(0.6);
    Look("unlock-1-opening");
    RunFor(0.75);
    Look("unlock-2-marker");
    EXPECT_NE(Marker(), At(5));
    EXPECT_NE(Marker(), At(6));
    RunFor(0.7);
    const std::vector<uint32_t> after = Look("unlock-3-car");
    EXPECT_EQ(Marker(), At(6));
    EXPECT_GT(Change(before, after, 6), 0.1f) << "the lock has gone from checkpoint 6 on the screen";
    EXPECT_LT(Change(before, after, 3), 0.01f) << "an open checkpoint far from the marker looks the same";
}

INSTANTIATE_TEST_SUITE_P(Languages, MapScreenshotTest,
                         testing::Values(Shot{2, "en", 1280, 720}, Shot{2, "en", 1024, 768},
                                         Shot{0, "zh", 1280, 720}, Shot{0, "zh", 1024, 768}),
                         [](const testing::TestParamInfo<Shot>& info) {
                             return std::string(info.param.code) + "_" + std::to_string(info.param.width) +
                                    "x" + std::to_string(info.param.height);
                         });

}  // namespace
