// Every car twice side by side with all its equipment (plates, booster, roof gun): on the left with the
// stock tyres of tyre level 0, on the right with the off-road tyres of level 3, drawn by the software
// renderer. Writes a PNG per car for people to judge (into $DFR_SCREENSHOT_DIR, else the temp folder) and
// checks that each car wears the tyre picture of its level and that every piece is drawn.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "engine/render/Camera2D.h"
#include "engine/render/PixelFormat.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SdlRenderer2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "vehicle/CarTestSupport.h"

namespace content_test {
namespace {

namespace fs = std::filesystem;
using engine::Color;
using engine::Vec2;
using game::CarController;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
const Color kSky = Color::FromHex(0x9fd3f0);

class CarTyreScreenshotTest : public vehicle_test::CarSceneTest,
                              public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        CarSceneTest::SetUp();
        screen = engine::SdlRenderer2D::CreateOffscreen(kWidth, kHeight);
        ASSERT_NE(screen, nullptr);
        engine->SetRenderer(screen.get());
        auto& cam = scene->CreateObject("camera");
        cam.tag = engine::Camera2D::kMainCameraTag;
        cam.transform().SetPosition({0, 2.0f, -10});
        camera = &cam.AddComponent<engine::Camera2D>();
        camera->orthographicSize = 4.0f;
        camera->backgroundColor = kSky;
    }
    void TearDown() override {
        engine->SetRenderer(nullptr);
        CarSceneTest::TearDown();
        screen.reset();
    }
    bool DrawnAt(const std::vector<uint32_t>& px, engine::Transform& t, Vec2 local) const {
        const Vec2 s = camera->WorldToScreen(t.TransformPoint(local));
        const int x = std::clamp(static_cast<int>(s.x), 0, kWidth - 1);
        const int y = std::clamp(static_cast<int>(s.y), 0, kHeight - 1);
        const Color c = engine::PixelFormat::Unpack(px[static_cast<size_t>(y) * kWidth + x]);
        return std::fabs(c.r - kSky.r) > 0.02f || std::fabs(c.g - kSky.g) > 0.02f ||
               std::fabs(c.b - kSky.b) > 0.02f;
    }

    std::unique_ptr<engine::SdlRenderer2D> screen;
    engine::Camera2D* camera = nullptr;  // not owning
};

TEST_P(CarTyreScreenshotTest, StockAndOffRoadTyresWithAllEquipment) {
    const std::string file = GetParam();
    const game::CarRecord record = *game::CarDataReader::Load("records/cars/" + file + ".json");
    Ground({{-30, 0}, {30, 0}});
    auto& strip = scene->CreateObject("groundPicture");
    strip.transform().SetPosition({0, -1.0f, 0});
    auto& picture = strip.AddComponent<engine::SpriteRenderer>();
    picture.SetSprite("terrain_fill");
    picture.tiledWidth = 60.0f;
    picture.sortingOrder = -10;

    // The longest car is 5.7 m: 7 m between the two leaves a gap however long the car, and both fit the
    // 14 m wide view.
    const int tyres[] = {0, 3};
    const float xs[] = {-3.5f, 3.5f};
    CarController* cars[2] = {};
    for (int i = 0; i < 2; ++i) {
        state->SetUpgradeLevels(record.data.carId, std::vector<int>{8, tyres[i], 3, 3, 8, 3, 6, 6});
        cars[i] = &MakeCar(record, {xs[i], 0.0f});
    }
    Seconds(1.0);  // settled on their springs
    Frames(1, 0.0);
    const fs::path dir = std::getenv("DFR_SCREENSHOT_DIR") && *std::getenv("DFR_SCREENSHOT_DIR")
                             ? fs::path(std::getenv("DFR_SCREENSHOT_DIR"))
                             : fs::temp_directory_path();
    const fs::path path = dir / ("dfr_car_tyres_" + file + ".png");
    ASSERT_TRUE(engine::Screenshot::WritePng(*screen, path.string()));
    std::printf("wrote %s\n", path.string().c_str());
    std::vector<uint32_t> px;
    ASSERT_TRUE(screen->ReadPixels(px));

    for (int i = 0; i < 2; ++i) {
        CarController& car = *cars[i];
        SCOPED_TRACE("tyre level " + std::to_string(tyres[i]));
        for (const auto& wheel : car.wheelSRs) {
            ASSERT_NE(wheel->sprite, nullptr);
            EXPECT_EQ(wheel->sprite->name, record.geometry.wheelArt[static_cast<size_t>(tyres[i])]);
        }
        for (const auto& wheel : car.wheelBodies)
            EXPECT_TRUE(DrawnAt(px, wheel->transform(), {0, 0})) << "wheel";
        EXPECT_TRUE(DrawnAt(px, car.transform(), {0, game::CarPrefab::GroundLift(record.geometry)}))
            << "body";
        EXPECT_TRUE(car.turbo->activeSelf());
        EXPECT_TRUE(DrawnAt(px, car.turbo->transform(), {0, 0.3f})) << "booster";
        EXPECT_TRUE(car.gun->gameObject().activeSelf());
        EXPECT_TRUE(DrawnAt(px, car.gun->transform(), {0.4f, 0.35f})) << "roof gun";
        for (const auto& plate : car.armors) EXPECT_TRUE(plate->activeSelf()) << "armour plate";
    }
}

INSTANTIATE_TEST_SUITE_P(ShippedCars, CarTyreScreenshotTest,
                         ::testing::Values("car0", "car1", "car2", "car3", "car4", "car5", "car6", "car7",
                                           "tutorial"));

}  // namespace
}  // namespace content_test
