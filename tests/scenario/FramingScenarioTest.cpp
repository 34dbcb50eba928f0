// Framing: while the autopilot drives a section with jumps and steep slopes, the car and the road just
// ahead of it stay in the clear band between the top bar (distance bar with its flags, pause button,
// bullet panel) and the bottom row (driving buttons and dashboard), on 16:9, 16:10 and 4:3 screens.
// Each frame the car's pictures and three points of the ground ahead are taken to the screen through the
// level camera and held against the band as the HUD lays it out on that screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/Autopilot.h"
#include "camera/CameraFollow.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/DesktopAdComponent.h"
#include "engine/prefs/Preferences.h"
#include "engine/render/Camera2D.h"
#include "engine/render/NullRenderer2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "level/LevelController.h"
#include "level/ui/LevelUIController.h"
#include "level/ui/PauseMenu.h"
#include "scenes/SceneList.h"
#include "state/GameDataManager.h"
#include "state/PrefArrayCodec.h"
#include "state/StateTestSupport.h"
#include "vehicle/CarController.h"

namespace {

using game::LevelController;

constexpr double kFrame = 1.0 / 60.0;
// Metres ahead of the car whose ground the player must see to drive on.
constexpr float kRoadAhead[] = {4.0f, 8.0f};

struct Screen {
    const char* name;
    int width;
    int height;
};

struct FramingCase {
    Screen screen;
    int level;
    int section;
};

// Shares of the driven frames in which each thing was wholly inside the band.
struct Framing {
    int frames = 0;
    int carInside = 0;
    int roadInside = 0;
    double CarShare() const { return frames ? static_cast<double>(carInside) / frames : 0.0; }
    double RoadShare() const { return frames ? static_cast<double>(roadInside) / frames : 0.0; }
};

class FramingScenarioTest : public ::testing::TestWithParam<FramingCase> {
protected:
    void SetUp() override {
        state_test::ResetClassWideValues(*store);
        engine::Random::Seed(1);
        const FramingCase& c = GetParam();
        // A returning player at this section with the level's car and the upgrades the economy expects
        // by then, so that the autopilot gets over the section's jumps and climbs.
        game::PrefArrayCodec::SetBool(game::GameDataManager::kShowTutorialKey, false);
        game::GameDataManager::LoadTutorial();
        store->SetInt(game::GameDataManager::kLevelKey, c.level);
        store->SetInt(game::GameDataManager::kSectionKey, c.section);
        const int car = c.level - 1;
        store->SetInt(game::GameDataManager::kCarKey, car);
        const int bought[] = {4, 2, 1, 0, 6, 1, 4, 4};
        game::PrefArrayCodec::SetIntArray(game::GameDataManager::UpgradeKey(car), bought);

        renderer = std::make_unique<engine::NullRenderer2D>(c.screen.width, c.screen.height);
        engine = std::make_unique<engine::Engine>();
        engine->SetRenderer(renderer.get());
        game::SceneList::Register();
        engine::InstallDesktopAds("instant");
        engine->LoadNow("lvl_" + std::to_string(c.level) + "_" + std::to_string(c.section));
        ASSERT_TRUE(LevelController::I);
        engine->PersistentScene().CreateObject("Autopilot").AddComponent<game::Autopilot>();
    }
    void TearDown() override { engine.reset(); }

    // The clear band's top and bottom in screen pixels (y down), from the HUD as it is laid out now.
    static std::pair<float, float> Band(const game::LevelUIController& ui) {
        float top = 0.0f;
        auto below = [&top](const engine::RectTransform* rect) {
            if (!rect || !rect->gameObject().activeInHierarchy()) return;
            const engine::Rect r = rect->ScreenRect();
            top = std::max(top, r.y + r.height);
        };
        if (ui.distanceBar) below(&ui.distanceBar->rectTransform());
        for (const auto& tent : ui.distanceBarTents) below(tent.Get());
        if (ui.pauseMenu && ui.pauseMenu->pauseButton)
            below(ui.pauseMenu->pauseButton->gameObject().GetComponent<engine::RectTransform>());
        if (ui.bulletBar) below(ui.bulletBar->GetComponent<engine::RectTransform>());

        float bottom = static_cast<float>(GetParam().screen.height);
        auto above = [&bottom](const engine::RectTransform* rect) {
            if (!rect || !rect->gameObject().activeInHierarchy()) return;
            bottom = std::min(bottom, rect->ScreenRect().y);
        };
        for (const auto* button :
             {ui.gasButton.Get(), ui.turboButton.Get(), ui.turnLeftButton.Get(), ui.turnRightButton.Get()}) {
            above(button);
        }
        // The dashboard is the panel the speed needle turns on.
        if (ui.speedHand && ui.speedHand->transform().Parent())
            above(ui.speedHand->transform().Parent()->Owner().GetComponent<engine::RectTransform>());
        return {top, bottom};
    }

    // Frames of the autopilot's drive until the run ends or `seconds` are over.
    Framing Drive(double seconds) {
        Framing framing;
        const game::LevelUIController& ui = *LevelController::I->levelUIController;
        const auto [top, bottom] = Band(ui);
        EXPECT_LT(top + 100.0f, bottom) << "a band to frame in";
        auto inside = [top, bottom](float y) { return y >= top && y <= bottom; };
        const double start = engine::Time::unscaledTimeAsDouble();
        while (engine::Time::unscaledTimeAsDouble() - start < seconds) {
            engine->Frame(kFrame);
            LevelController& level = *LevelController::I;
            if (level.run.gameLost) break;
            game::CarController& car = *level.carController;
            if (car.firstStart) continue;  // not off yet
            const engine::Camera2D* camera = engine::Camera2D::Main();
            if (!camera) continue;
            ++framing.frames;

            bool carIn = true;
            for (const engine::SpriteRenderer* picture :
                 car.gameObject().GetComponentsInChildren<engine::SpriteRenderer>()) {
                engine::Rect bounds;
                if (!picture->isActiveAndEnabled() || !picture->WorldBounds(bounds)) continue;
                // The picture's own corners, turned with the car (its bounding box would grow with the
                // tilt).
                const engine::Rect local = picture->LocalBounds();
                for (engine::Vec2 corner :
                     {local.min(), local.max(), engine::Vec2{local.xMin(), local.yMax()},
                      engine::Vec2{local.xMax(), local.yMin()}}) {
                    carIn =
                        inside(camera->WorldToScreen(picture->transform().TransformPoint(corner)).y) && carIn;
                }
            }
            framing.carInside += carIn ? 1 : 0;

            // In the air as well: the ground the car comes down on is what the player looks for.
            auto* world = car.gameObject().scene().GetSystem<engine::PhysicsWorld>();
            const engine::Vec2 at = car.transform().Position().XY();
            bool roadIn = true;
            for (float ahead : kRoadAhead) {
                auto hit = world->Raycast({at.x + ahead, at.y + 60.0f}, {0.0f, -1.0f}, 160.0f,
                                          game::CarController::kGroundRayMask);
                if (hit) roadIn = inside(camera->WorldToScreen(hit->point).y) && roadIn;
            }
            framing.roadInside += roadIn ? 1 : 0;
        }
        return framing;
    }

    std::unique_ptr<engine::Preferences> store = engine::Preferences::InMemory();
    state_test::CurrentStore current{*store};
    std::unique_ptr<engine::NullRenderer2D> renderer;
    std::unique_ptr<engine::Engine> engine;
};

// The framing before (half-height 5.4 m, the camera 1.5 m above the car) kept the car in the band in
// 88–97 % of the frames and the road ahead in 58–78 %: the ground ahead sank under the buttons on every
// descent and jump. Now: the car in 97–100 %, the road ahead in 73–91 %.
TEST_P(FramingScenarioTest, TheCarAndTheRoadAheadStayBetweenTheTopBarAndTheBottomRow) {
    const Framing framing = Drive(60.0);
    ASSERT_GT(framing.frames, 600) << "the autopilot drove";
    RecordProperty("carInsidePercent", static_cast<int>(100.0 * framing.CarShare()));
    RecordProperty("roadInsidePercent", static_cast<int>(100.0 * framing.RoadShare()));
    EXPECT_GE(framing.CarShare(), 0.93) << framing.frames << " frames";
    // In the air the ground falls away below the car, and the camera follows the car's height.
    EXPECT_GE(framing.RoadShare(), 0.65) << framing.frames << " frames";
}

constexpr Screen kWide{"16:9", 1280, 720};
constexpr Screen kTall{"16:10", 1280, 800};
constexpr Screen kSquare{"4:3", 1024, 768};

INSTANTIATE_TEST_SUITE_P(Shapes, FramingScenarioTest,
                         ::testing::Values(FramingCase{kWide, 3, 1}, FramingCase{kTall, 3, 1},
                                           FramingCase{kSquare, 3, 1}, FramingCase{kWide, 6, 2},
                                           FramingCase{kTall, 6, 2}, FramingCase{kSquare, 6, 2}),
                         [](const auto& info) {
                             std::string name = info.param.screen.name;
                             std::replace(name.begin(), name.end(), ':', 'x');
                             return "Screen" + name + "Level" + std::to_string(info.param.level) + "Section" +
                                    std::to_string(info.param.section);
                         });

}  // namespace
