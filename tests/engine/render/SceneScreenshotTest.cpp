// A whole test scene drawn by the software renderer: every sample sprite, every shape kind, tiled
// strips, flips, rotations, tints and particles. Writes PNGs for people to look at (into
// $DFR_SCREENSHOT_DIR, else the temp folder) and checks what can be checked by machine: tiled
// strips have no gaps, sprites show their colours where they stand, the clear colour is the camera's.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera2D.h"
#include "engine/render/ImageFile.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PixelFormat.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SdlRenderer2D.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/VectorArtReader.h"
#include "support/EngineTest.h"

namespace {
namespace fs = std::filesystem;
using engine::Color;
using engine::PixelFormat;
using engine::SpriteRenderer;
using engine::Vec2;

// Every shape kind and paint in one picture, read through the same reader as the art files.
const char* kShowcase = R"({
  "size": [3, 2], "viewBox": [0, 0, 300, 200],
  "shapes": [
    {"type": "rect", "min": [4, 4], "size": [292, 192], "radius": 24,
     "fill": {"gradient": "linear", "from": [0, 200], "to": [300, 0], "stops": [[0, "#2d3a80"], [1,
         "#8a2d80"]]},
     "stroke": {"color": "#ffffff", "width": 4}},
    {"type": "polygon", "points": [[30, 30], [90, 30], [60, 90]], "fill": "#ffcc00",
        "stroke": {"color": "#000000", "width": 3, "join": "miter"}},
    {"type": "circle", "center": [150, 60], "radius": 35, "fill": "#33dd77", "stroke": {"color": "#115533",
        "width": 6}},
    {"type": "ellipse", "center": [240, 60], "radii": [40, 18], "rotation": 30, "fill": "#ff5566",
        "opacity": 0.8},
    {"type": "path", "points": [[20, 120], [60, 170], [100, 120], [140, 170]],
        "stroke": {"color": "#00e0ff", "width": 8, "cap": "round"}},
    {"type": "path", "points": [[160, 120], [200, 170], [240, 120], [280, 170]],
        "stroke": {"color": "#ffa000", "width": 8, "join": "miter"}},
    {"type": "polygon", "fillRule": "evenodd", "points": [[150, 190], [130, 130], [185, 168], [115, 168],
        [170, 130]], "fill": "#ffffff"}
  ]})";

class SceneScreenshotTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        screen = engine::SdlRenderer2D::CreateOffscreen(1280, 720);
        ASSERT_NE(screen, nullptr);
        engine->SetRenderer(screen.get());
        auto& cam = scene->CreateObject("camera");
        cam.tag = engine::Camera2D::kMainCameraTag;
        cam.transform().SetPosition({0, 0, -10});
        camera = &cam.AddComponent<engine::Camera2D>();
        camera->orthographicSize = 5.4f;
        camera->backgroundColor = Color::FromHex(0x9fd3f0);
        library = &engine::SpriteLibrary::Current();
        const char* dir = std::getenv("DFR_SCREENSHOT_DIR");
        outDir = dir && *dir ? fs::path(dir) : fs::temp_directory_path();
    }

    SpriteRenderer& Place(const std::string& sprite, Vec2 at, float rotation = 0, int order = 0,
                          engine::Transform* parent = nullptr) {
        auto& o = scene->CreateObject(sprite, parent);
        if (parent) {
            o.transform().SetLocalPosition({at, 0});
        } else {
            o.transform().SetPosition({at, 0});
        }
        o.transform().SetLocalRotation(rotation);
        auto& r = o.AddComponent<SpriteRenderer>();
        r.SetSprite(sprite);
        r.sortingOrder = order;
        EXPECT_NE(r.sprite, nullptr) << sprite;
        return r;
    }

    void BuildScene() {
        // Ground: two rows of repeating fill (a strip is centred on its object: it spans
        // -9.6 … 10.9), and a strip of crates as a tiled fence.
        Place("terrain_fill", {0.65f, -4.4f}, 0, -10).tiledWidth = 20.5f;
        Place("terrain_fill", {0.65f, -6.4f}, 0, -10).tiledWidth = 20.5f;
        auto& fence = Place("crate", {-6.0f, 2.2f}, 0, -5);
        fence.tiledWidth = 7.7f;
        fence.transform().SetLocalScale({0.5f, 0.5f, 1.0f});
        fence.color = Color(1, 1, 1, 0.85f);

        // The car with its wheels as children.
        auto& body = Place("car_body", {-1.5f, -2.3f}, 4.0f, 2);
        Place("wheel", {-1.0f, -0.3f}, 30.0f, 3, &body.transform())
            .transform()
            .SetLocalScale({0.9f, 0.9f, 1});
        Place("wheel", {1.1f, -0.3f}, -15.0f, 3, &body.transform())
            .transform()
            .SetLocalScale({0.9f, 0.9f, 1});

        // Crates: a stack, one tilted, one flipped and tinted.
        Place("crate", {4.0f, -2.8f});
        Place("crate", {4.0f, -1.6f}, 8.0f, 1);
        auto& tinted = Place("crate", {5.4f, -2.8f});
        tinted.flipX = true;
        tinted.color = Color(0.7f, 1.0f, 0.7f, 1.0f);

        // Zombies, one facing each way.
        Place("zombie_head", {7.0f, -3.0f});
        Place("zombie_head", {8.0f, -3.0f}).flipX = true;

        // Coins in a row, fading out.
        for (int i = 0; i < 6; ++i) {
            auto& c = Place("coin", {-7.5f + 0.9f * static_cast<float>(i), 0.3f});
            c.color = Color(1, 1, 1, 1.0f - 0.15f * static_cast<float>(i));
        }
        // The shape showcase.
        engine::VectorArt art = engine::VectorArtReader::ReadText(kShowcase, "showcase");
        auto& show = scene->CreateObject("showcase");
        show.transform().SetPosition({5.5f, 2.6f, 0});
        auto& sr = show.AddComponent<SpriteRenderer>();
        sr.sprite = library->AddVector("test/showcase", art);

        // Particles: dust squares from a gradient, and coin sparks.
        auto& dustObject = scene->CreateObject("dust");
        dustObject.transform().SetPosition({-3.2f, -3.4f, 0});
        dustObject.transform().SetRotation(60.0f);
        auto& dust = dustObject.AddComponent<engine::ParticleSystem>();
        dust.emissionRate = 120.0f;
        dust.startLifetime = {0.6f, 1.2f};
        dust.startSpeed = {1.0f, 3.0f};
        dust.startSize = {0.1f, 0.3f};
        dust.startRotation = {0.0f, 90.0f};
        dust.gravityModifier = 0.3f;
        dust.shapeAngle = 40.0f;
        dust.startColorGradient =
            engine::Gradient::Between(Color::FromHex(0xb08a5a), Color::FromHex(0x6b4a2e));
        dust.colorOverLifetime = engine::Gradient::Between(Color(1, 1, 1, 1), Color(1, 1, 1, 0));
        dust.sortingOrder = 5;
        auto& sparkObject = scene->CreateObject("sparks");
        sparkObject.transform().SetPosition({1.5f, 3.0f, 0});
        auto& sparks = sparkObject.AddComponent<engine::ParticleSystem>();
        sparks.sprite = library->Get("coin");
        sparks.emissionRate = 0.0f;
        sparks.bursts = {{0.0f, 40}};
        sparks.startLifetime = 5.0f;
        sparks.startSpeed = {1.0f, 2.5f};
        sparks.startSize = {0.15f, 0.35f};
        sparks.shapeAngle = 360.0f;
        sparks.sizeOverLifetime = engine::Curve::Linear(0.0f, 1.0f, 1.0f, 0.3f);
        sparks.sortingOrder = 6;
    }

    uint32_t At(const std::vector<uint32_t>& px, Vec2 world) {
        Vec2 s = camera->WorldToScreen(world);
        int x = std::clamp(static_cast<int>(s.x), 0, 1279), y = std::clamp(static_cast<int>(s.y), 0, 719);
        return px[static_cast<size_t>(y) * 1280 + x];
    }

    std::unique_ptr<engine::SdlRenderer2D> screen;
    engine::Camera2D* camera = nullptr;        // not owning
    engine::SpriteLibrary* library = nullptr;  // not owning
    fs::path outDir;
};

TEST_F(SceneScreenshotTest, WholeSceneAndCloseUp) {
    BuildScene();
    Frames(40);  // the particles spread out
    std::vector<uint32_t> px;
    ASSERT_TRUE(screen->ReadPixels(px));
    const fs::path wide = outDir / "dfr_render_scene.png";
    ASSERT_TRUE(engine::Screenshot::WritePng(*screen, wide.string()));
    std::printf("wrote %s (draw calls %d, triangles %d)\n", wide.string().c_str(),
                screen->LastFrameStats().drawCalls, screen->LastFrameStats().triangles);

    const uint32_t sky = PixelFormat::Pack(0x9f, 0xd3, 0xf0, 255);
    EXPECT_EQ(px[0], sky) << "the top-left corner shows the camera's background";
    // The ground strips run from x = -9.6 to 10.9 without a single sky pixel between their copies.
    for (float y : {-4.4f, -5.0f, -6.4f}) {
        int gaps = 0;
        for (float x = -9.5f; x < 10.85f; x += 0.01f) gaps += At(px, {x, y}) == sky;
        EXPECT_EQ(gaps, 0) << "ground row at y = " << y;
    }
    // Where sprites stand, their colours show.
    Color coin = PixelFormat::Unpack(At(px, {-7.5f - 0.2f, 0.3f}));
    EXPECT_GT(coin.r, 0.7f);
    EXPECT_LT(coin.b, 0.35f);
    EXPECT_LE(screen->LastFrameStats().drawCalls, 4) << "one atlas page and the untextured dust";

    // Close-up of the coin row and a crate edge for the anti-aliasing.
    camera->transform().SetPosition({-6.9f, 0.3f, -10});
    camera->orthographicSize = 0.9f;
    Frames(1);
    const fs::path close = outDir / "dfr_render_closeup.png";
    ASSERT_TRUE(engine::Screenshot::WritePng(*screen, close.string()));
    std::printf("wrote %s\n", close.string().c_str());
    ASSERT_TRUE(screen->ReadPixels(px));
    // From the sky into the first coin's dark rim the edge passes through in-between shades (the
    // picture's anti-aliasing, magnified), not a hard step from sky to rim.
    int between = 0;
    Vec2 from = camera->WorldToScreen({-8.2f, 0.3f});
    const int row = static_cast<int>(from.y);
    for (int x = static_cast<int>(from.x); x < 1280; ++x) {
        int blue = PixelFormat::Channel(px[static_cast<size_t>(row) * 1280 + x], 2);
        if (blue < 40) break;  // the rim
        if (blue > 60 && blue < 230) ++between;
    }
    EXPECT_GE(between, 2) << "a smooth edge over the 1280 px close-up";

    // The atlas page as rasterised, texel for texel, for judging the edges themselves.
    engine::SpriteAtlas& atlas = library->Atlas();
    ASSERT_GE(atlas.PageCount(), 1);
    const fs::path page = outDir / "dfr_render_atlas.png";
    ASSERT_TRUE(
        engine::ImageFile::WritePng(page.string(), atlas.PageSize(), atlas.PageSize(), atlas.PagePixels(0)));
    std::printf("wrote %s\n", page.string().c_str());
}

}  // namespace
