// Pictures of the levels as the player sees them: the start, middle and finish of one section of each
// level and of the tutorial, drawn by the software renderer through the free camera, written as PNGs
// for people to look at ($DFR_SCREENSHOT_DIR, else the temp folder). By machine it checks what can be:
// the background and the ground both show, the three places of a section look different, and no two
// levels look alike.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "camera/FlyCamera.h"
#include "camera/Parallax.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera2D.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/PixelFormat.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SdlRenderer2D.h"
#include "engine/render/SpriteRenderer.h"
#include "level/LevelTestSupport.h"
#include "level/TerrainRenderer.h"
#include "run/TerrainProfile.h"
#include "scenes/LevelScene.h"

namespace {

namespace fs = std::filesystem;
using engine::Color;
using game::LevelScene;

constexpr int kWidth = 1280, kHeight = 720;

struct Shot {
    std::string file;
    Color mean;  // of the whole picture
    std::vector<uint32_t> pixels;
    // Without the background panels, with and without the ground: where the two differ the ground is
    // drawn (the panels' lower hills can have the colours of the ground).
    std::vector<uint32_t> withGround;
    std::vector<uint32_t> withoutGround;
};

Color Mean(const std::vector<uint32_t>& px) {
    double r = 0, g = 0, b = 0;
    for (uint32_t p : px) {
        const Color c = engine::PixelFormat::Unpack(p);
        r += c.r;
        g += c.g;
        b += c.b;
    }
    const double n = static_cast<double>(px.size());
    return {static_cast<float>(r / n), static_cast<float>(g / n), static_cast<float>(b / n)};
}

float Distance(Color a, Color b) {
    return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b);
}

// Mean difference per pixel and channel of two pictures, 0–1.
float Difference(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    double sum = 0;
    for (size_t i = 0; i < a.size(); i += 7)
        sum += Distance(engine::PixelFormat::Unpack(a[i]), engine::PixelFormat::Unpack(b[i]));
    return static_cast<float>(sum / (static_cast<double>(a.size()) / 7.0) / 3.0);
}

// The share of pixels (every seventh) that differ visibly between two pictures.
float ChangedFraction(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    size_t changed = 0, counted = 0;
    for (size_t i = 0; i < a.size(); i += 7, ++counted) {
        changed += Distance(engine::PixelFormat::Unpack(a[i]), engine::PixelFormat::Unpack(b[i])) > 0.03f;
    }
    return static_cast<float>(changed) / static_cast<float>(counted);
}

class LevelScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* dir = std::getenv("DFR_SCREENSHOT_DIR");
        outDir = dir && *dir ? fs::path(dir) : fs::temp_directory_path();
    }
    void TearDown() override {
        engine.reset();
        screen.reset();
        LevelScene::fly = {};
    }
    // A fresh engine and screen for each level, as a program run that starts in that level has.
    void StartEngine() {
        engine.reset();
        screen = engine::SdlRenderer2D::CreateOffscreen(kWidth, kHeight);
        ASSERT_NE(screen, nullptr);
        engine = std::make_unique<engine::Engine>();
        engine->SetRenderer(screen.get());
        engine::SceneManager::SetBuildList(LevelScene::SceneNames());
        LevelScene::Register();
    }

    // The level seen from where the car would stand at carX (the camera sits offset ahead of it), flown to
    // from the start as a drive would go, so the background has scrolled on as it would have.
    Shot Take(const std::string& scene, const char* place, float startX, float carX) {
        const float offset = 5.0f;
        LevelScene::fly = {true, startX + offset};
        engine->LoadNow(scene);
        auto& frames = engine->Module<engine::FrameRenderer>();
        frames.enabled = false;
        engine->Frame(1.0 / 60.0);
        game::FlyCamera* fly =
            engine::SceneManager::activeScene().Find("FlyCamera")->GetComponent<game::FlyCamera>();
        const float target = carX + offset;
        for (float x = startX + offset; x < target;) {
            x = std::min(target, x + 12.0f);
            fly->MoveTo(x);
            engine->Frame(1.0 / 60.0);
        }
        // Let snow fill the view without drawing every frame, then draw one.
        for (int i = 0; i < 150; ++i) engine->Frame(1.0 / 60.0);
        frames.enabled = true;
        engine->Frame(1.0 / 60.0);
        Shot s;
        s.file = (outDir / ("dfr_" + scene + "_" + place + ".png")).string();
        EXPECT_TRUE(engine::Screenshot::WritePng(*screen, s.file));
        EXPECT_TRUE(screen->ReadPixels(s.pixels));
        s.mean = Mean(s.pixels);
        // The same view without the background, with and without the ground, to see where the ground is
        // drawn.
        std::vector<engine::SpriteRenderer*> panels;
        if (const game::Parallax* parallax = LevelScene::LastBuilt()->parallax.Get()) {
            for (const auto& panel : parallax->backgrounds) {
                if (panel && panel->enabled()) panels.push_back(panel.Get());
            }
        }
        std::vector<game::TerrainRenderer*> chunks;
        for (const auto& o : engine::SceneManager::activeScene().Objects()) {
            if (auto* t = o->GetComponent<game::TerrainRenderer>(); t && t->enabled()) chunks.push_back(t);
        }
        for (engine::SpriteRenderer* panel : panels) panel->SetEnabled(false);
        engine->Frame(1.0 / 60.0);
        EXPECT_TRUE(screen->ReadPixels(s.withGround));
        for (game::TerrainRenderer* t : chunks) t->SetEnabled(false);
        engine->Frame(1.0 / 60.0);
        EXPECT_TRUE(screen->ReadPixels(s.withoutGround));
        for (game::TerrainRenderer* t : chunks) t->SetEnabled(true);
        for (engine::SpriteRenderer* panel : panels) panel->SetEnabled(true);
        std::printf("wrote %s\n", s.file.c_str());
        return s;
    }

    std::unique_ptr<engine::SdlRenderer2D> screen;
    std::unique_ptr<engine::Engine> engine;
    level_test::TutorialFlag flag{false};
    fs::path outDir;
};

TEST_F(LevelScreenshotTest, StartMiddleAndFinishOfEachLevelAndTheTutorial) {
    std::vector<std::string> scenes = {"lvl_tutorial", "lvl_1_2", "lvl_2_2", "lvl_3_2", "lvl_4_2",
                                       "lvl_5_2",      "lvl_6_2", "lvl_7_2", "lvl_8_2"};
    // $DFR_LEVEL_SHOTS: a comma-separated list of scenes to take instead (looking at one level).
    if (const char* only = std::getenv("DFR_LEVEL_SHOTS"); only && *only) {
        scenes.clear();
        std::string list = only;
        for (size_t at = 0; at <= list.size();) {
            const size_t comma = std::min(list.find(',', at), list.size());
            scenes.push_back(list.substr(at, comma - at));
            at = comma + 1;
        }
    }
    std::vector<Color> levelMeans;
    for (const std::string& scene : scenes) {
        StartEngine();
        engine->LoadNow(scene);
        const game::LevelFile level = LevelScene::LastBuilt()->level;
        const float middle = (level.start.x + level.finish.x) * 0.5f;
        std::vector<Shot> shots = {Take(scene, "start", level.start.x, level.start.x),
                                   Take(scene, "middle", level.start.x, middle),
                                   Take(scene, "finish", level.start.x, level.finish.x)};
        const engine::Camera2D* camera = engine::Camera2D::Main();
        ASSERT_NE(camera, nullptr);
        const Color sky = camera->backgroundColor;
        for (const Shot& s : shots) {
            // A third down the view the background picture shows (its sky has turned from the clear colour,
            // which is the top of that sky, or a hill stands there), not the bare clear colour.
            int bare = 0;
            const size_t row = static_cast<size_t>(kHeight / 3) * kWidth;
            for (int x = 0; x < kWidth; x += 8) {
                bare += Distance(engine::PixelFormat::Unpack(s.pixels[row + static_cast<size_t>(x)]), sky) <
                        0.05f;
            }
            EXPECT_LT(bare, kWidth / 8 / 4) << s.file << ": the background panels cover the view";
            // The bottom tenth of the view under and behind the car (its left 40 %) is ground: it changes
            // when the ground is not drawn. (Ahead of the car the ground may fall away out of the view.)
            std::vector<uint32_t> lowA, lowB;
            for (int y = kHeight * 9 / 10; y < kHeight; ++y) {
                for (int x = 0; x < kWidth * 2 / 5; ++x) {
                    const size_t i = static_cast<size_t>(y) * kWidth + static_cast<size_t>(x);
                    lowA.push_back(s.withGround[i]);
                    lowB.push_back(s.withoutGround[i]);
                }
            }
            EXPECT_GT(ChangedFraction(lowA, lowB), 0.9f)
                << s.file << ": the ground fills the bottom of the view";
        }
        EXPECT_GT(Difference(shots[0].pixels, shots[1].pixels), 0.01f)
            << scene << ": start and middle differ";
        EXPECT_GT(Difference(shots[1].pixels, shots[2].pixels), 0.01f)
            << scene << ": middle and finish differ";
        levelMeans.push_back(shots[1].mean);
    }
    // The tutorial shares the farmland; the eight levels each have their own look.
    for (size_t a = 1; a < levelMeans.size(); ++a) {
        for (size_t b = a + 1; b < levelMeans.size(); ++b) {
            EXPECT_GT(Distance(levelMeans[a], levelMeans[b]), 0.03f)
                << scenes[a] << " and " << scenes[b] << " look alike";
        }
    }
}

}  // namespace
