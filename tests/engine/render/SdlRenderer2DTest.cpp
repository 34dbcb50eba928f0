// SdlRenderer2D off screen: pixels where triangles were drawn, tinted textures, one SDL draw call per
// texture run, bad input refused, and PNG screenshots of the right size and clear colour.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/ImageFile.h"
#include "engine/render/NullRenderer2D.h"
#include "engine/render/PixelFormat.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SdlRenderer2D.h"

namespace {
namespace fs = std::filesystem;
using engine::Color;
using engine::PixelFormat;
using engine::SdlRenderer2D;
using engine::Vertex2D;

// Draws small frames with known contents through SDL and checks what comes back as pixels,
// statistics, log text or a PNG file. The fixture gives each of its tests a fresh 64 by 48
// off-screen renderer; a test opens a frame, adds triangles, ends the frame and only then reads
// pixels or counts. Two tests outside the fixture build their own renderer: one on a hidden
// window, where a frame can be read only if capture was asked for beforehand, and one on a larger
// target for triangles far bigger than the screen.
class SdlRenderer2DTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A failed assertion here keeps the test body from running, so the tests can use the
        // pointer without checking it.
        renderer = SdlRenderer2D::CreateOffscreen(64, 48);
        ASSERT_NE(renderer, nullptr);
    }
    // A quad over pixels [x0, x1) × [y0, y1).
    void Quad(engine::TextureId texture, float x0, float y0, float x1, float y1, Color c) {
        // The corners go round from the top left and the uv values run from 0 to 1, so the whole
        // texture is stretched over the quad whatever its size.
        const Vertex2D v[4] = {
            {{x0, y0}, c, {0, 0}}, {{x1, y0}, c, {1, 0}}, {{x1, y1}, c, {1, 1}}, {{x0, y1}, c, {0, 1}}};
        // Both triangles share the diagonal from corner 0 to corner 2. Each quad therefore adds
        // two to the triangle count that the statistics tests expect.
        const int i[6] = {0, 1, 2, 0, 2, 3};
        renderer->DrawTriangles(texture, v, i);
    }
    // The row length 64 must match the width given in SetUp. Pixel (10, 10) is element 10 * 64 +
    // 10 = 650; nothing here checks the range.
    uint32_t Pixel(const std::vector<uint32_t>& px, int x, int y) {
        return px[static_cast<size_t>(y) * 64 + x];
    }

    std::unique_ptr<SdlRenderer2D> renderer;
};

TEST_F(SdlRenderer2DTest, DrawsPlainAndTexturedTrianglesWhereAsked) {
    std::vector<uint32_t> green(4 * 4, PixelFormat::Pack(0, 255, 0, 255));
    engine::TextureId tex = renderer->CreateTexture(4, 4, green);
    ASSERT_NE(tex, 0);
    renderer->BeginFrame(Color(0, 0, 0, 1));
    // Texture 0 draws plain vertex colour. This quad fills the left half, and the two textured
    // ones share the right half, so each sample point below belongs to exactly one quad.
    Quad(0, 0, 0, 32, 48, Color(1, 0, 0, 1));
    Quad(tex, 32, 0, 64, 24, Color(1, 1, 1, 1));
    Quad(tex, 32, 24, 64, 48, Color(0.5f, 0.5f, 0.5f, 1));  // the tint multiplies the texture
    renderer->EndFrame();
    std::vector<uint32_t> px;
    ASSERT_TRUE(renderer->ReadPixels(px));
    ASSERT_EQ(px.size(), 64u * 48u);
    EXPECT_EQ(Pixel(px, 10, 10), PixelFormat::Pack(255, 0, 0, 255));
    EXPECT_EQ(Pixel(px, 40, 10), PixelFormat::Pack(0, 255, 0, 255));
    // Half of 255 is 127.5, which may round either way, hence the tolerance.
    EXPECT_NEAR(PixelFormat::Channel(Pixel(px, 40, 40), 1), 128, 2);
    EXPECT_EQ(PixelFormat::Channel(Pixel(px, 40, 40), 0), 0);
}

TEST_F(SdlRenderer2DTest, UpdatingATextureChangesOnlyItsBox) {
    std::vector<uint32_t> green(8 * 8, PixelFormat::Pack(0, 255, 0, 255));
    engine::TextureId tex = renderer->CreateTexture(8, 8, green);
    ASSERT_NE(tex, 0);
    // The right half of the texture turns blue; a row of the source is 8 pixels apart, as in a page.
    std::vector<uint32_t> blue(8 * 8, PixelFormat::Pack(0, 0, 255, 255));
    ASSERT_TRUE(renderer->UpdateTexture(tex, 4, 0, 4, 8, blue.data(), 8));
    EXPECT_FALSE(renderer->UpdateTexture(tex + 100, 0, 0, 1, 1, blue.data(), 1)) << "no such texture";
    renderer->BeginFrame(Color(0, 0, 0, 1));
    Quad(tex, 0, 0, 64, 48, Color(1, 1, 1, 1));
    renderer->EndFrame();
    std::vector<uint32_t> px;
    ASSERT_TRUE(renderer->ReadPixels(px));
    // Eight texels over 64 pixels make 8 pixels per texel: x = 8 falls in texel 1, still green,
    // and x = 56 in texel 7, now blue. Both lie well away from the colour change at x = 32.
    EXPECT_EQ(Pixel(px, 8, 24), PixelFormat::Pack(0, 255, 0, 255));
    EXPECT_EQ(Pixel(px, 56, 24), PixelFormat::Pack(0, 0, 255, 255));
}

TEST_F(SdlRenderer2DTest, BlendsTranslucentTriangles) {
    renderer->BeginFrame(Color(0, 0, 1, 1));
    Quad(0, 0, 0, 64, 48, Color(1, 0, 0, 0.5f));
    renderer->EndFrame();
    std::vector<uint32_t> px;
    ASSERT_TRUE(renderer->ReadPixels(px));
    // Red at alpha 0.5 over opaque blue gives about 0.5 * 255 in red and leaves 0.5 * 255 of the
    // blue.
    EXPECT_NEAR(PixelFormat::Channel(Pixel(px, 20, 20), 0), 128, 2);
    EXPECT_NEAR(PixelFormat::Channel(Pixel(px, 20, 20), 2), 127, 2);
}

TEST_F(SdlRenderer2DTest, OneDrawCallPerTextureRun) {
    std::vector<uint32_t> white(4, 0xffffffffu);
    engine::TextureId a = renderer->CreateTexture(2, 2, white);
    engine::TextureId b = renderer->CreateTexture(2, 2, white);
    renderer->BeginFrame(Color());
    // The runs are a a a, b b, 0 0 and a, so four draw calls. The returning a cannot join the
    // first run, because that would change the drawing order.
    for (engine::TextureId t : {a, a, a, b, b, 0, 0, a}) Quad(t, 0, 0, 8, 8, Color());
    renderer->SetClip(0, 0, 32, 32);  // a clip change ends the batch too
    // This uses the same texture as the last quad of the loop, so only the clip change can account
    // for the fifth call. Nine quads of two triangles give the 18.
    Quad(a, 0, 0, 8, 8, Color());
    renderer->EndFrame();
    EXPECT_EQ(renderer->LastFrameStats().drawCalls, 5);
    EXPECT_EQ(renderer->LastFrameStats().triangles, 18);

    // The null renderer counts the same way.
    engine::NullRenderer2D null;
    engine::TextureId na = null.CreateTexture(2, 2, white);
    engine::TextureId nb = null.CreateTexture(2, 2, white);
    null.BeginFrame(Color());
    // Positions do not matter here, since only calls and triangles are counted.
    const Vertex2D v[3] = {};
    const int i[3] = {0, 1, 2};
    // Eight single triangles in the same four runs; with no clip change there is no fifth call.
    for (engine::TextureId t : {na, na, na, nb, nb, 0, 0, na}) null.DrawTriangles(t, v, i);
    null.EndFrame();
    EXPECT_EQ(null.LastFrameStats().drawCalls, 4);
    EXPECT_EQ(null.LastFrameStats().triangles, 8);
}

TEST_F(SdlRenderer2DTest, ClipLimitsDrawing) {
    renderer->BeginFrame(Color(0, 0, 0, 1));
    renderer->SetClip(0, 0, 16, 48);
    Quad(0, 0, 0, 64, 48, Color(1, 1, 1, 1));
    // The quad must keep the clip that was set when it was drawn, even though the clip changes
    // again before the frame ends.
    renderer->SetClip(0, 0, 0, 0);
    renderer->EndFrame();
    std::vector<uint32_t> px;
    ASSERT_TRUE(renderer->ReadPixels(px));
    EXPECT_EQ(PixelFormat::Channel(Pixel(px, 8, 8), 0), 255);
    // x = 30 lies inside the quad but beyond the clip's right edge at 16, so the black clear
    // colour remains.
    EXPECT_EQ(PixelFormat::Channel(Pixel(px, 30, 8), 0), 0);
}

TEST_F(SdlRenderer2DTest, RefusesBadTexturesAndIndices) {
    // The capture has to exist before the refused calls, or their messages would be missed.
    engine::LogCapture log(engine::LogLevel::Warning);
    std::vector<uint32_t> few(3);
    // A 2 by 2 texture needs four pixels and gets three; the next call has a zero width. Both
    // answer with id 0.
    EXPECT_EQ(renderer->CreateTexture(2, 2, few), 0);
    EXPECT_EQ(renderer->CreateTexture(0, 2, few), 0);
    renderer->BeginFrame(Color(0, 0, 0, 1));
    const Vertex2D v[3] = {{{0, 0}, Color(), {}}, {{64, 0}, Color(), {}}, {{0, 48}, Color(), {}}};
    const int outside[3] = {0, 1, 7};
    const int inside[3] = {0, 1, 2};
    renderer->DrawTriangles(0, v, outside);
    renderer->DrawTriangles(999, v, inside);  // a texture this renderer never made
    renderer->EndFrame();
    // A refused draw must not be counted, neither for the bad index nor for the unknown texture.
    EXPECT_EQ(renderer->LastFrameStats().drawCalls, 0);
    EXPECT_TRUE(log.ContainsSubstring("outside 3 vertices"));
    EXPECT_TRUE(log.ContainsSubstring("unknown texture 999"));
    EXPECT_EQ(renderer->LiveTextures(), 0);
}

TEST_F(SdlRenderer2DTest, ScreenshotIsAPngOfTheFrameSize) {
    const fs::path path = fs::temp_directory_path() / "dfr_screenshot_test.png";
    // A picture left by an earlier run would let the test pass without anything being written.
    fs::remove(path);
    renderer->BeginFrame(Color::FromHex(0x336699));
    renderer->EndFrame();
    ASSERT_TRUE(engine::Screenshot::WritePng(*renderer, path.string()));
    int w = 0, h = 0;
    std::vector<uint32_t> px;
    std::string error;
    ASSERT_TRUE(engine::ImageFile::ReadPng(path.string(), w, h, px, error)) << error;
    EXPECT_EQ(w, 64);
    EXPECT_EQ(h, 48);
    int wrong = 0;
    // Mismatches are summed so that a wrong colour gives one failure, not one for each of the 3072
    // pixels.
    for (uint32_t p : px) wrong += p != PixelFormat::Pack(0x33, 0x66, 0x99, 255);
    EXPECT_EQ(wrong, 0) << "every pixel is the clear colour";
    fs::remove(path);
}

TEST_F(SdlRenderer2DTest, ScreenshotFailsSoftWhenNothingCanBeRead) {
    engine::LogCapture log(engine::LogLevel::Error);
    engine::NullRenderer2D null(32, 32);
    EXPECT_FALSE(engine::Screenshot::WritePng(null, (fs::temp_directory_path() / "dfr_null.png").string()));
    EXPECT_TRUE(log.ContainsSubstring("cannot read its frame back"));
    renderer->BeginFrame(Color());
    renderer->EndFrame();
    // The off-screen frame can be read here, so the failure comes from the folder that does not
    // exist.
    EXPECT_FALSE(engine::Screenshot::WritePng(*renderer, "/nonexistent-folder/x.png"));
}

TEST(SdlWindowRendererTest, WindowFrameIsReadOnlyWhenCaptured) {
    // The dummy video driver gives a window with a software renderer, as under a bare test machine.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("test", 0, 0, 40, 30, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    SDL_Renderer* sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    ASSERT_NE(sdl, nullptr) << SDL_GetError();
    {
        // The inner block ends this object's life before SDL_DestroyRenderer below, so its
        // destructor still finds a live SDL renderer.
        SdlRenderer2D renderer(sdl);
        EXPECT_FALSE(renderer.IsOffscreen());
        EXPECT_EQ(renderer.Width(), 40);
        std::vector<uint32_t> px;
        renderer.BeginFrame(Color(1, 0, 0, 1));
        renderer.EndFrame();
        EXPECT_FALSE(renderer.ReadPixels(px)) << "a presented window frame is gone";
        // Capture is requested before the frame begins. The green pixel checked below shows that
        // the new frame was read, not the earlier red one.
        renderer.CaptureNextFrame();
        renderer.BeginFrame(Color(0, 1, 0, 1));
        renderer.EndFrame();
        ASSERT_TRUE(renderer.ReadPixels(px));
        ASSERT_EQ(px.size(), 40u * 30u);
        EXPECT_EQ(px[0], PixelFormat::Pack(0, 255, 0, 255));
    }
    // Teardown runs in reverse order of creation: renderer, window, then the video subsystem.
    SDL_DestroyRenderer(sdl);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace

namespace {

// Triangles reaching far beyond the screen, as a ground fill or a background panel does when the camera
// is close: SDL's software renderer reads texels outside the texture (and crashes) for a textured triangle
// a few hundred pixels large, so whatever the size, nothing that large may reach it, and the part on the
// screen is still drawn. Corners that are not numbers draw nothing.
TEST(SdlRenderer2DSoftwareTest, HugeTexturedTrianglesAreDrawnAndBrokenOnesDropped) {
    constexpr int kW = 640, kH = 360;
    auto renderer = SdlRenderer2D::CreateOffscreen(kW, kH);
    ASSERT_NE(renderer, nullptr);
    // The checks below only mean something on a renderer that cuts large triangles up.
    ASSERT_TRUE(renderer->SplitsLargeTriangles());
    constexpr int kPage = 2048;
    std::vector<uint32_t> green(static_cast<size_t>(kPage) * kPage, PixelFormat::Pack(0, 255, 0, 255));
    const engine::TextureId page = renderer->CreateTexture(kPage, kPage, green);
    ASSERT_NE(page, 0);
    const Color white(1, 1, 1, 1);
    // Counts pixels that are exactly the page's green, so a black gap or a blended edge lowers the
    // result.
    auto covered = [&] {
        std::vector<uint32_t> px;
        EXPECT_TRUE(renderer->ReadPixels(px));
        int n = 0;
        for (uint32_t p : px) n += p == PixelFormat::Pack(0, 255, 0, 255);
        return n;
    };
    // The sizes pass two limits on purpose: above about 1.7e7 a float can no longer hold every
    // whole number, and 1e12 does not fit a 32-bit int.
    for (float reach : {1e4f, 1e5f, 1e7f, 1e9f, 1e12f}) {
        SCOPED_TRACE(reach);
        renderer->BeginFrame(Color(0, 0, 0, 1));
        // Its long edges run well outside the screen: the whole screen lies inside it.
        const Vertex2D v[3] = {{{-reach, -reach}, white, {0.1f, 0.1f}},
                               {{reach, kH / 2.0f}, white, {0.9f, 0.5f}},
                               {{-reach, reach}, white, {0.1f, 0.9f}}};
        const int i[3] = {0, 1, 2};
        renderer->DrawTriangles(page, v, i);
        renderer->EndFrame();
        EXPECT_EQ(covered(), kW * kH);
        // One triangle goes in and the pieces handed to SDL are counted. The bound is the same for
        // every reach, so the number of pieces must not grow with the triangle's size.
        EXPECT_LT(renderer->LastFrameSubmittedTriangles(), 200) << "only what the screen shows is cut up";
    }
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    renderer->BeginFrame(Color(0, 0, 0, 1));
    // Both the plain and the textured case are tried, since each must drop the triangle.
    for (engine::TextureId texture : {engine::TextureId{0}, page}) {
        for (Vertex2D broken :
             {Vertex2D{{nan, 10}, white, {0.5f, 0.5f}}, Vertex2D{{10, inf}, white, {0.5f, 0.5f}},
              Vertex2D{{-inf, 10}, white, {0.5f, 0.5f}}}) {
            // Two corners are valid and on the screen; a single broken one must be enough to drop
            // the whole triangle.
            const Vertex2D v[3] = {{{0, 0}, white, {0.1f, 0.1f}}, {{600, 20}, white, {0.9f, 0.1f}}, broken};
            const int i[3] = {0, 1, 2};
            renderer->DrawTriangles(texture, v, i);
        }
    }
    renderer->EndFrame();
    EXPECT_EQ(covered(), 0);
    // covered() sees only the green of the page, while the plain triangles are white; this count
    // speaks for both kinds.
    EXPECT_EQ(renderer->LastFrameSubmittedTriangles(), 0);
}

}  // namespace
