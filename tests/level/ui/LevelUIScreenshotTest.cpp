// The level HUD drawn by the software renderer with the shipped art at 1920 × 1080, 1024 × 768 and in a
// portrait window (720 × 1280, shown in its 4:3 band), with two warnings up, the needles part way and the car
// part way along its section, and the more-fuel window; written as PNGs for people to look at
// ($DFR_SCREENSHOT_DIR, else the temp folder). What a machine can judge is checked: every piece lies on the
// screen and the pieces keep clear of one another.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Camera2D.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SdlRenderer2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenSize.h"
#include "level/LevelControllerTestSupport.h"
#include "level/ui/LevelHud.h"
#include "level/ui/LevelUIController.h"
#include "localization/TextManager.h"
#include "vehicle/Gun.h"

namespace {

namespace fs = std::filesystem;
using engine::Rect;

struct ScreenCase {
    int width;
    int height;
};

class LevelUIScreenshotTest : public level_test::LevelSceneTest,
                              public ::testing::WithParamInterface<ScreenCase> {
protected:
    void SetUp() override {
        LevelSceneTest::SetUp();
        screen = engine::SdlRenderer2D::CreateOffscreen(GetParam().width, GetParam().height);
        ASSERT_NE(screen, nullptr);
        engine->SetRenderer(screen.get());
        engine->Module<engine::FrameRenderer>();
        const char* dir = std::getenv("DFR_SCREENSHOT_DIR");
        outDir = dir && *dir ? fs::path(dir) : fs::temp_directory_path();

        game::TextManager::languageIdx = 2;  // English
        game::TextManager::ChangeLanguage(2);

        auto& cameraObject = scene->CreateObject("Main Camera");
        cameraObject.tag = engine::Camera2D::kMainCameraTag;
        cameraObject.transform().SetPosition({0.0f, 0.0f, -10.0f});
        cameraObject.AddComponent<engine::Camera2D>().backgroundColor = engine::Color::FromHex(0x8fc3de);
        AddBackdrop();

        gameData.sectionDistances[3] = 150.0f;
        gameData.sectionDistances[4] = 250.0f;
        gameData.sectionDistances[5] = 200.0f;
        state->SetActualLevelID(2);
        state->SetActualSectionID(2);
        state->SetBestDistance(180.0f, 2, 2);
        state->IncreaseCarUpdateLevel(0, game::GameDataManager::CarUpgrade::Turbo, 1);
        state->IncreaseCarUpdateLevel(0, game::GameDataManager::CarUpgrade::Weapon, 1);
        auto& booster = scene->CreateObject("Booster", &car->transform());
        booster.SetActive(false);
        car->turbo = engine::Ref<engine::SceneObject>(booster);
        auto& gunObject = scene->CreateObject("Gun", &car->transform());
        gunObject.SetActive(false);
        car->gun = engine::Ref<game::Gun>(gunObject.AddComponent<game::Gun>());

        hud = game::LevelHud::Build(*scene);
    }
    void TearDown() override {
        engine->SetRenderer(nullptr);
        LevelSceneTest::TearDown();
        screen.reset();
    }
    void BeforeWake(game::LevelController& controller) override {
        controller.levelUIController = hud.ui;
        controller.MoreFuelwindow = hud.moreFuelWindow;
    }

    // Sky and a strip of ground behind the HUD, on a canvas of its own under the HUD's (plain colours:
    // the software renderer cannot stretch one picture over the whole screen).
    void AddBackdrop() {
        auto& object = scene->CreateObject("Backdrop");
        object.AddComponent<engine::RectTransform>();
        object.AddComponent<engine::Canvas>().sortingOrder = 0;
        auto& ground =
            scene->CreateObject("Ground", &object.transform()).AddComponent<engine::RectTransform>();
        ground.SetAnchors({0.0f, 0.0f}, {1.0f, 0.35f});
        ground.SetSizeDelta({0.0f, 0.0f});
        auto& image = ground.gameObject().AddComponent<engine::Image>();
        image.SetColor(engine::Color::FromHex(0x7a5a3a));
        image.raycastTarget = false;
    }

    std::string FileName(const char* what) const {
        return "level-hud-" + std::string(what) + "-" + std::to_string(GetParam().width) + "x" +
               std::to_string(GetParam().height) + ".png";
    }
    void Capture(const char* what) {
        EXPECT_TRUE(engine::Screenshot::WritePng(*screen, (outDir / FileName(what)).string()));
    }
    static Rect ScreenRectOf(const engine::SceneObject& object) {
        return engine::RectTransform::Of(object)->ScreenRect();
    }
    Rect ScreenRectNamed(const char* name) {
        engine::SceneObject* object = scene->Find(name);
        EXPECT_NE(object, nullptr) << name;
        return object ? ScreenRectOf(*object) : Rect{};
    }
    // On the game's screen: the window, or the landscape band of a window narrower than 4:3.
    bool OnScreen(const Rect& r) const {
        const engine::Vec2 band = engine->Module<engine::ScreenSize>().Size();
        return r.x >= 0 && r.y >= 0 && r.xMax() <= band.x + 0.5f && r.yMax() <= band.y + 0.5f;
    }

    std::unique_ptr<engine::SdlRenderer2D> screen;
    fs::path outDir;
    game::LevelHudParts hud;
};

TEST_P(LevelUIScreenshotTest, DrivingWithTwoWarnings) {
    game::LevelController& controller = MakeController();
    Frames(130);  // out of the opening black
    PlaceCarAt(kStartX + 160.0f);
    car->UseFuel(4.0f / engine::Time::deltaTime());  // 6 of 10 left
    controller.ShowNoTurboText();
    controller.ShowTooSlowText();
    controller.ShowNoFuelText();  // no free slot: dropped
    controller.UpdateBulletCounter(9);
    Frames(24);  // the warnings are in
    Capture("driving");

    const std::vector<const char*> pieces = {"DistanceBar",    "Dashboard",       "BulletBar",
                                             "TurnLeftButton", "TurnRightButton", "TurboButton",
                                             "GasButton",      "Warning1",        "Warning2"};
    std::vector<Rect> rects;
    for (const char* name : pieces) {
        rects.push_back(ScreenRectNamed(name));
        EXPECT_TRUE(OnScreen(rects.back())) << name;
    }
    for (size_t i = 0; i < rects.size(); ++i) {
        for (size_t j = i + 1; j < rects.size(); ++j) {
            EXPECT_FALSE(rects[i].Overlaps(rects[j])) << pieces[i] << " and " << pieces[j];
        }
    }
    EXPECT_EQ(hud.ui->warningTexts[0]->text(), game::TextManager::outOfTurboText);
    EXPECT_EQ(hud.ui->warningTexts[1]->text(), game::TextManager::tooSlowText);
}

TEST_P(LevelUIScreenshotTest, MoreFuelOffer) {
    game::LevelController& controller = MakeController();
    Frames(130);
    controller.GameLost();
    Frames(30);
    Capture("more-fuel");
    const Rect panel = ScreenRectOf(hud.moreFuelWindow->window->gameObject());
    EXPECT_TRUE(OnScreen(panel));
    for (const char* name : {"AcceptButton", "CancelButton", "Title", "Message", "FuelIcon", "Reward"}) {
        const Rect r = ScreenRectNamed(name);
        EXPECT_TRUE(panel.Contains({r.x + r.width * 0.5f, r.y + r.height * 0.5f})) << name;
    }
    EXPECT_FALSE(ScreenRectNamed("Title").Overlaps(ScreenRectNamed("Message")));
    EXPECT_FALSE(ScreenRectNamed("Message").Overlaps(ScreenRectNamed("AcceptButton")));
}

INSTANTIATE_TEST_SUITE_P(Screens, LevelUIScreenshotTest,
                         ::testing::Values(ScreenCase{1920, 1080}, ScreenCase{1024, 768},
                                           ScreenCase{720, 1280}),
                         [](const ::testing::TestParamInfo<ScreenCase>& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

}  // namespace
