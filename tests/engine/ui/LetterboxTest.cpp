// The screen's landscape band: a window narrower than 4:3 keeps its width and shows the game in a
// centred 4:3 band with black bars above and below; wider windows are the screen whole. The frame is
// drawn into the band (the world through the camera and the canvas alike), and pointers that land in
// the band reach what lies under them there.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera2D.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/PixelFormat.h"
#include "engine/render/SdlRenderer2D.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "support/UiTest.h"

namespace {

using engine::Color;
using engine::PixelFormat;
using engine::ScreenSize;
using engine::Vec2;

struct BandCase {
    int width, height;
    int bandHeight;
    float top;  // the band's top edge in the window
};

class LetterboxTest : public testing_support::UiTest {};

class ScreenBandTest : public testing_support::UiTest, public ::testing::WithParamInterface<BandCase> {};

TEST_P(ScreenBandTest, NarrowWindowsGetALandscapeBand) {
    const BandCase c = GetParam();
    SetScreen(c.width, c.height);
    const ScreenSize& screen = engine->Module<ScreenSize>();
    EXPECT_EQ(screen.Width(), c.width);
    EXPECT_EQ(screen.Height(), c.bandHeight);
    EXPECT_EQ(screen.Origin(), (Vec2{0.0f, c.top}));
    EXPECT_EQ(screen.Letterboxed(), c.bandHeight != c.height);
    EXPECT_EQ(engine::Camera2D::ScreenSize(),
              (Vec2{static_cast<float>(c.width), static_cast<float>(c.bandHeight)}))
        << "the camera shows the band";
    EXPECT_EQ(screen.FromOutput({10.0f, c.top + 20.0f}), (Vec2{10.0f, 20.0f}));
}

INSTANTIATE_TEST_SUITE_P(Windows, ScreenBandTest,
                         ::testing::Values(BandCase{1280, 720, 720, 0.0f}, BandCase{1024, 768, 768, 0.0f},
                                           BandCase{2560, 1080, 1080, 0.0f},
                                           BandCase{720, 1280, 540, 370.0f},    // portrait
                                           BandCase{1000, 1000, 750, 125.0f},   // square
                                           BandCase{1300, 1000, 975, 12.0f}));  // a little too narrow

// A portrait window: bars, the camera's background over the band, a sprite at the camera's middle in
// the band's middle, and a canvas picture at the band's top-left corner below the upper bar.
TEST_F(LetterboxTest, APortraitWindowIsDrawnInItsBand) {
    auto screen = engine::SdlRenderer2D::CreateOffscreen(720, 1280);
    ASSERT_NE(screen, nullptr);
    engine->SetRenderer(screen.get());
    engine->Module<ScreenSize>().Clear();  // the renderer's size, as in a window
    auto& camObject = scene->CreateObject("camera");
    camObject.tag = engine::Camera2D::kMainCameraTag;
    camObject.transform().SetPosition({0, 0, -10});
    auto& camera = camObject.AddComponent<engine::Camera2D>();
    camera.orthographicSize = 2.7f;  // 100 pixels per unit on the 540-pixel band
    camera.backgroundColor = Color(0.0f, 0.0f, 1.0f, 1.0f);
    std::vector<uint32_t> white(8 * 8, PixelFormat::Pack(255, 255, 255, 255));
    auto& sprite = scene->CreateObject("sprite").AddComponent<engine::SpriteRenderer>();
    engine::SpriteAtlas atlas{16};
    sprite.sprite = atlas.Add("white", 8, 8, white, {1, 1}, {0.5f, 0.5f});
    auto& corner = With<engine::Image>(Rect("corner", {100, 100}, {0, 0}, nullptr, {0, 1}, {0, 1}, {0, 1}));
    corner.SetColor(Color(1.0f, 0.0f, 0.0f, 1.0f));
    scaler->mode = engine::CanvasScaler::Mode::ConstantPixelSize;

    Frames(1);
    std::vector<uint32_t> px;
    ASSERT_TRUE(screen->ReadPixels(px));
    auto at = [&](int x, int y) { return PixelFormat::Unpack(px[static_cast<size_t>(y) * 720 + x]); };
    auto near = [](Color a, Color b) {
        return std::abs(a.r - b.r) < 0.02f && std::abs(a.g - b.g) < 0.02f && std::abs(a.b - b.b) < 0.02f;
    };
    const Color black(0, 0, 0, 1), blue(0, 0, 1, 1), red(1, 0, 0, 1), whiteColour(1, 1, 1, 1);
    EXPECT_TRUE(near(at(360, 100), black)) << "upper bar";
    EXPECT_TRUE(near(at(360, 1200), black)) << "lower bar";
    EXPECT_TRUE(near(at(600, 400), blue)) << "the band in the camera's background";
    EXPECT_TRUE(near(at(360, 640), whiteColour)) << "the camera's middle in the band's middle";
    EXPECT_TRUE(near(at(360, 300), black)) << "nothing of the world in the bars";
    EXPECT_TRUE(near(at(50, 420), red)) << "the canvas from the band's corner";
    EXPECT_TRUE(near(at(50, 360), black));
    engine->SetRenderer(nullptr);
}

TEST_F(LetterboxTest, APointerInThePortraitBandHitsWhatLiesThere) {
    SetScreen(720, 1280);
    scaler->mode = engine::CanvasScaler::Mode::ConstantPixelSize;
    auto& rect = Rect("button", {200, 100}, {0, 0}, nullptr, {0, 1}, {0, 1}, {0, 1});
    With<engine::Image>(rect);
    auto& button = With<engine::Button>(rect);
    int clicks = 0;
    button.onClick.AddListener([&clicks] { ++clicks; });
    canvas->UpdateLayout();
    ASSERT_EQ(rect.ScreenRect().y, 0.0f) << "at the band's top";

    // Where it stands in the window: below the 370-pixel bar.
    Feed({MouseButton(true, 100, 420), MouseButton(false, 100, 420)});
    EXPECT_EQ(clicks, 1);
    // The same place of the window's top is in the bar: nothing there.
    Feed({MouseButton(true, 100, 50), MouseButton(false, 100, 50)});
    EXPECT_EQ(clicks, 1);
    // A finger, as a share of the whole window.
    Feed({Finger(SDL_FINGERDOWN, 7, 100.0f / 720.0f, 420.0f / 1280.0f),
          Finger(SDL_FINGERUP, 7, 100.0f / 720.0f, 420.0f / 1280.0f)});
    EXPECT_EQ(clicks, 2);
}

}  // namespace
