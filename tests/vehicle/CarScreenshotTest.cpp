// Every car drawn by the software renderer with all its equipment (plates, tyres, booster with its flame,
// roof gun with its flash, wheel dust), and one car caught on the test course climbing, flying and
// landing. Writes PNGs for people to look at (into $DFR_SCREENSHOT_DIR, else the temp folder) and checks
// by machine that each piece is drawn where the car puts it.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "engine/render/Camera2D.h"
#include "engine/render/PixelFormat.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SdlRenderer2D.h"
#include "engine/render/SpriteRenderer.h"
#include "vehicle/CarTestSupport.h"

namespace vehicle_test {
namespace {

namespace fs = std::filesystem;
using engine::Color;
using engine::PixelFormat;
using engine::Vec2;
using game::CarController;

// Draws cars into an offscreen renderer, saves the frames and reads pixels back to find out what
// was drawn. The fixture hands its renderer to the engine and sets up a main camera; the tests
// then build a car, step the simulation, aim the camera and draw. A world point is turned into a
// pixel through the current camera, and a colour other than the sky's counts as drawn, so the
// camera must not move between drawing and checking. The driving test checks the car's state
// instead and takes its pictures in a fixed order: climb, flight, landing.
constexpr int kWidth = 960;
constexpr int kHeight = 540;
const Color kSky = Color::FromHex(0x9fd3f0);

class CarScreenshotTest : public CarSceneTest, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        CarSceneTest::SetUp();
        screen = engine::SdlRenderer2D::CreateOffscreen(kWidth, kHeight);
        ASSERT_NE(screen, nullptr);
        // The engine gets a plain pointer, while the fixture keeps ownership.
        engine->SetRenderer(screen.get());
        auto& cam = scene->CreateObject("camera");
        cam.tag = engine::Camera2D::kMainCameraTag;
        cam.transform().SetPosition({0, 0, -10});
        camera = &cam.AddComponent<engine::Camera2D>();
        camera->orthographicSize = 3.0f;
        camera->backgroundColor = kSky;
        const char* dir = std::getenv("DFR_SCREENSHOT_DIR");
        // A variable that is set but empty counts as unset, so the pictures then go to the temp
        // folder too.
        outDir = dir && *dir ? fs::path(dir) : fs::temp_directory_path();
    }
    void TearDown() override {
        // The order matters: the engine lets go of the renderer first, the scene is torn down
        // next, and only then is the renderer freed, so nothing can draw through a dangling
        // pointer.
        engine->SetRenderer(nullptr);
        CarSceneTest::TearDown();
        screen.reset();
    }

    // A ground strip with its picture along y = 0.
    void DrawnGround(float from, float to) {
        Ground({{from, 0}, {to, 0}});
        for (float y : {-1.0f, -3.0f}) {
            auto& strip = scene->CreateObject("groundPicture");
            strip.transform().SetPosition({(from + to) / 2, y, 0});
            auto& picture = strip.AddComponent<engine::SpriteRenderer>();
            picture.SetSprite("terrain_fill");
            picture.tiledWidth = to - from;
            // A negative order keeps the ground picture behind the car's sprites.
            picture.sortingOrder = -10;
        }
    }

    // Clamping keeps the index inside the buffer, so a point outside the view reads the nearest
    // edge pixel. Pixels are stored row by row: x = 5, y = 10 is entry 10 * 960 + 5 = 9605.
    Color At(const std::vector<uint32_t>& px, Vec2 world) const {
        const Vec2 s = camera->WorldToScreen(world);
        const int x = std::clamp(static_cast<int>(s.x), 0, kWidth - 1);
        const int y = std::clamp(static_cast<int>(s.y), 0, kHeight - 1);
        return PixelFormat::Unpack(px[static_cast<size_t>(y) * kWidth + x]);
    }
    // The tolerance of 0.02 per channel is about 5 steps of 255, enough for rounding in the pixel
    // format. Alpha is not compared.
    static bool IsSky(Color c) {
        return std::fabs(c.r - kSky.r) < 0.02f && std::fabs(c.g - kSky.g) < 0.02f &&
               std::fabs(c.b - kSky.b) < 0.02f;
    }
    // Saves what the renderer holds at the moment of the call, so the wanted frame must be drawn
    // before it.
    fs::path Write(const std::string& name) {
        const fs::path path = outDir / name;
        EXPECT_TRUE(engine::Screenshot::WritePng(*screen, path.string()));
        std::printf("wrote %s\n", path.string().c_str());
        return path;
    }

    std::unique_ptr<engine::SdlRenderer2D> screen;
    engine::Camera2D* camera = nullptr;  // not owning
    fs::path outDir;
};

TEST_P(CarScreenshotTest, EveryPieceOfEquipmentIsDrawn) {
    const std::string file = GetParam();
    game::CarRecord record = *game::CarDataReader::Load("records/cars/" + file + ".json");
    // The levels are stored before the car is made, because its set-up reads them. These are the
    // highest levels used in the tests, so plates, booster and gun are all shown.
    state->SetUpgradeLevels(record.data.carId, std::vector<int>{8, 3, 3, 3, 8, 3, 6, 6});
    DrawnGround(-30, 30);
    CarController& car = MakeCar(record, {0, StandHeight(record)});
    car.SetWheelParticlesColor(engine::Gradient::Between(Color::FromHex(0xb08a5a), Color::FromHex(0x6b4a2e)));
    camera->transform().SetPosition({0, 0.6f, -10});
    // One second without input lets the car settle on its wheels before it drives.
    Seconds(1.0);
    car.GasDown();
    car.TurboDown();
    // Dust and muzzle flash are switched on by hand: the car has barely moved and no shot is
    // fired, so neither could be relied on to show in the picture.
    for (const auto& dust : car.wheelDustEffects) dust->emissionRate = 30.0f;
    car.gun->muzzleFlash->color.a = 1.0f;
    car.gun->muzzleFlashAdditive->color.a = 0.8f;
    Steps(8);
    camera->transform().SetPosition({car.transform().Position().x, car.transform().Position().y + 1.4f, -10});
    // The camera has just moved to the car, so the scene is drawn again with a time step of zero.
    // The car stays where it is, and the pixels match the transforms used below.
    Frames(1, 0.0);
    Write("dfr_car_" + file + ".png");
    std::vector<uint32_t> px;
    ASSERT_TRUE(screen->ReadPixels(px));

    // The point is given in the part's own space, so the check follows the part as the car moves
    // and tilts.
    auto drawnAt = [&](engine::Transform& t, Vec2 local) { return !IsSky(At(px, t.TransformPoint(local))); };
    engine::Transform& body = car.transform();
    // The root lies at the wheels' bottom line, so the body is looked for higher up, at the
    // record's ground lift.
    EXPECT_TRUE(drawnAt(body, {0.0f, game::CarPrefab::GroundLift(record.geometry)})) << "body";
    for (const auto& wheel : car.wheelBodies)
        EXPECT_TRUE(drawnAt(wheel->transform(), {0.0f, 0.0f})) << "wheel";
    EXPECT_TRUE(drawnAt(car.gun->transform(), {0.4f, 0.35f})) << "roof gun";
    EXPECT_TRUE(drawnAt(car.turbo->transform(), {0.0f, 0.4f})) << "booster";
    EXPECT_TRUE(car.thrusterEffect->particleCount() > 0) << "turbo flame";
    // The roof gun and the booster stand on the car, not floating above it.
    EXPECT_TRUE(drawnAt(car.gun->transform(), {0.0f, -0.05f})) << "under the gun's mount";
    // A point just below the part's origin must be covered by the car; sky there would mean a gap.
    EXPECT_TRUE(drawnAt(car.turbo->transform(), {0.0f, -0.05f})) << "under the booster's bracket";
}

// The Porsche with its equipment on a hill and a kicker: frames on the climb, in the air with the nose
// tilted down by the player, and after the landing, with the dust behind the wheels.
TEST_F(CarScreenshotTest, ClimbFlightAndLanding) {
    game::CarRecord record = Shipped(2);
    state->SetUpgradeLevels(2, std::vector<int>{8, 3, 3, 3, 8, 3, 6, 6});
    // The climb rises 9.3 over 20 units, about 25 degrees, which is why a tilt above 20 is
    // expected there. The kicker ends in a drop at x = 80, and the landing slope starts at x = 94,
    // falling from 6 to 0 by x = 120.
    Ground({{-30, 0}, {40, 0}, {60, 9.3f}, {72, 9.3f}, {80, 11.0f}, {80, 0}});
    Ground({{94, 0}, {94, 6.0f}, {120, 0}, {300, 0}});
    for (float y : {-1.0f, -3.0f}) {
        auto& strip = scene->CreateObject("groundPicture");
        strip.transform().SetPosition({135, y, 0});
        auto& picture = strip.AddComponent<engine::SpriteRenderer>();
        picture.SetSprite("terrain_fill");
        // A width of 330 centred on x = 135 spans the whole course from -30 to 300.
        picture.tiledWidth = 330.0f;
        picture.sortingOrder = -10;
    }
    CarController& car = MakeCar(record, {0, StandHeight(record)});
    car.SetWheelParticlesColor(engine::Gradient::Between(Color::FromHex(0xb08a5a), Color::FromHex(0x6b4a2e)));
    camera->orthographicSize = 6.0f;
    Seconds(1.0);
    car.GasDown();
    bool climb = false, flight = false, landed = false;
    float flightStart = -1.0f;
    // Gives up after 1200 steps, 20 seconds at 60 steps per second, so a car that gets stuck fails
    // the last check instead of hanging the test.
    for (int i = 0; i < 60 * 20 && !landed; ++i) {
        const engine::Vec3 p = car.transform().Position();
        camera->transform().SetPosition({p.x + 3.0f, p.y + 1.5f, -10});
        Steps(1);
        const float t = static_cast<float>(i) / 60.0f;
        if (!climb && p.x > 50.0f) {
            Write("dfr_drive_climb.png");
            climb = true;
            EXPECT_TRUE(car.isGrounded);
            EXPECT_GT(car.Tilt(), 20.0f) << "climbing nose up";
        }
        // Only a take-off beyond the kicker's edge at x = 80 counts, so a small hop on the hill
        // does not start the flight. The negative start time means not yet airborne and lets this
        // run once.
        if (!car.isGrounded && p.x > 80.0f && flightStart < 0.0f) {
            flightStart = t;
            car.RotateRightDown();  // nose down for the landing slope
        }
        if (!flight && flightStart >= 0.0f && t - flightStart > 0.2f) {
            // Ends the nose-down input after a little over 0.2 seconds; held longer, it would go
            // on turning the car.
            car.RotateUp();
            Write("dfr_drive_flight.png");
            flight = true;
            EXPECT_FALSE(car.isGrounded);
        }
        // The distance and the two seconds since take-off rule out a brief touch at the start of
        // the slope.
        if (flight && car.isGrounded && p.x > 110.0f && t - flightStart > 2.0f) {
            // Another third of a second lets the car settle after touching down before the picture
            // and the tilt check.
            Steps(20);
            camera->transform().SetPosition({car.transform().Position().x + 3.0f, 1.5f, -10});
            Frames(1, 0.0);
            Write("dfr_drive_landed.png");
            landed = true;
            const float tilt = car.Tilt();
            // Tilt is read as 0 to 360 degrees, so a nose slightly down, say -10, appears as 350
            // and needs the second range.
            EXPECT_TRUE(tilt < 30.0f || tilt > 330.0f) << "on its wheels, tilt " << tilt;
            int dust = 0;
            // The particles are summed because a single wheel throwing dust is enough.
            for (const auto& d : car.wheelDustEffects) dust += d->particleCount();
            EXPECT_GT(dust, 0) << "the wheels throw dust on the road";
        }
    }
    EXPECT_TRUE(climb && flight && landed);
}

// Each name serves both as the record's file name without its extension and as part of the
// picture's name.
INSTANTIATE_TEST_SUITE_P(ShippedCars, CarScreenshotTest,
                         ::testing::Values("car0", "car1", "car2", "car3", "car4", "car5", "car6", "car7",
                                           "tutorial"));

}  // namespace
}  // namespace vehicle_test
