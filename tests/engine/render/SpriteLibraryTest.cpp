// SpriteLibrary: the committed art loads cleanly, sprites come by name once, bad and missing files
// are logged once with file and field, and PNG files are sprites too.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/content/ContentPath.h"
#include "engine/core/Log.h"
#include "engine/render/ImageFile.h"
#include "engine/render/PixelFormat.h"
#include "engine/render/SpriteLibrary.h"
#include "support/EngineTest.h"
#include "support/TempDir.h"

namespace {
namespace fs = std::filesystem;
using engine::PixelFormat;
using engine::SpriteLibrary;

// Fixture that gives each test an art folder of its own. The folder member must stay above dir:
// members are initialised in the order they are declared, and dir is taken from folder.path.
class ArtFolder : public ::testing::Test {
protected:
    // The parent folders are made first because an ofstream does not create them, so
    // "folder/deep.json" needs no setup of its own. The unnamed stream is destroyed at the end of
    // its statement, which flushes and closes the file before a library can read it.
    void Write(const std::string& relative, const std::string& text) {
        fs::create_directories((dir / relative).parent_path());
        std::ofstream(dir / relative) << text;
    }
    testing_support::TempDir folder{"dfr-art"};
    const fs::path dir = folder.path;
};

// The colour of a sprite's picture at fractions (fx, fy) of its size, fy up.
uint32_t PixelAt(const engine::Sprite& s, float fx, float fy) {
    const auto& page = s.atlas->PagePixels(s.page);
    const int size = s.atlas->PageSize();
    // u0 times the page size gives the sprite's left column on the page. fx runs over pixelWidth -
    // 1, so 1.0 lands on the last column instead of one past it; at 30 pixels wide, 0.5 gives
    // int(14.5) = 14.
    int x = static_cast<int>(s.uv.u0 * size) + static_cast<int>(fx * (s.pixelWidth - 1));
    // Page rows run downwards, so fy is turned over: fy = 1 adds nothing and reads the sprite's
    // top row, fy = 0 adds pixelHeight - 1 and reads the bottom one.
    int y = static_cast<int>(s.uv.v0 * size) + static_cast<int>((1.0f - fy) * (s.pixelHeight - 1));
    return page[static_cast<size_t>(y) * size + x];
}

TEST(SpriteLibraryContentTest, EveryCommittedArtFileLoads) {
    engine::LogCapture log(engine::LogLevel::Error);
    SpriteLibrary library(engine::ContentPath::Resolve("art"));
    std::vector<std::string> names = library.Names();
    for (const char* expected : {"coin", "crate", "wheel", "car_body", "zombie_head", "terrain_fill"}) {
        EXPECT_NE(std::find(names.begin(), names.end(), expected), names.end()) << expected;
    }
    // The result is the number of files that failed, as the test with a broken file shows by
    // expecting 1.
    EXPECT_EQ(library.LoadAll(), 0);
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
    for (const std::string& name : names) {
        const engine::Sprite* s = library.Get(name);
        ASSERT_NE(s, nullptr) << name;
        // size is in world units, so width over size.x is the density along x; for the coin that
        // is 100 / 1 = 100.
        EXPECT_NEAR(s->PixelsPerUnit(), s->pixelWidth / s->size.x, 1.0f)
            << name << ": picture keeps the aspect";
    }
    const engine::Sprite* coin = library.Get("coin");
    EXPECT_EQ(coin->size, engine::Vec2(1, 1));
    EXPECT_EQ(coin->pixelWidth, 100);
    EXPECT_EQ(PixelFormat::Channel(PixelAt(*coin, 0.0f, 0.0f), 3), 0)
        << "a round coin leaves its corners clear";
    // With the coin 100 pixels wide, 0.3 picks column int(29.7) = 29, left of the centre but well
    // inside the disc.
    engine::Color middle = PixelFormat::Unpack(PixelAt(*coin, 0.3f, 0.5f));
    EXPECT_EQ(middle.a, 1.0f);
    EXPECT_GT(middle.r, 0.7f) << "gold";
    EXPECT_LT(middle.b, 0.3f) << "gold";
    const engine::Sprite* wheel = library.Get("wheel");
    EXPECT_EQ(wheel->pivot, engine::Vec2(0.5f, 0.5f));
    const engine::Sprite* body = library.Get("car_body");
    EXPECT_EQ(body->size, engine::Vec2(4.0f, 1.6f));
    EXPECT_EQ(body->pivot, engine::Vec2(0.5f, 0.35f));
}

TEST_F(ArtFolder, MissingAndBadFilesAreLoggedOnceWithFileAndField) {
    // The JSON itself is well formed; the zero radius is what must be refused, so the log line has
    // a field to name.
    Write("broken.json",
          R"({"size": [1, 1], "shapes": [{"type": "circle", "center": [0, 0], "radius": 0,
            "fill": "#ffffff"}]})");
    SpriteLibrary library(dir.string());
    engine::LogCapture log(engine::LogLevel::Error);
    EXPECT_EQ(library.Get("broken"), nullptr);
    EXPECT_EQ(library.Get("broken"), nullptr);
    ASSERT_EQ(log.Lines().size(), 1u) << "reported once, not on every ask";
    EXPECT_NE(log.Lines()[0].find("art/broken.json: shapes[0].radius:"), std::string::npos) << log.Lines()[0];
    // Emptying the capture lets the count below stand for the missing name alone.
    log.Clear();
    EXPECT_EQ(library.Get("nothing_here"), nullptr);
    EXPECT_EQ(library.Get("nothing_here"), nullptr);
    EXPECT_EQ(log.Lines().size(), 1u);
    // A step to the parent folder, a capital letter, an empty path segment and a leading slash
    // each make a name that yields no sprite.
    for (const char* bad : {"../secret", "Coin", "a//b", "/etc/x"})
        EXPECT_EQ(library.Get(bad), nullptr) << bad;
    // The earlier failed Get does not hide the file from this count. The names asked for without a
    // file behind them add nothing to it.
    EXPECT_EQ(library.LoadAll(), 1) << "the broken file";
}

TEST_F(ArtFolder, PngFilesAreSprites) {
    std::vector<uint32_t> pixels(30 * 20, PixelFormat::Pack(10, 200, 30, 255));
    // Index 0 is the first pixel of the first row, which makes the corner recognisable if rows
    // were flipped on the way through the file.
    pixels[0] = PixelFormat::Pack(255, 0, 0, 255);  // top-left
    ASSERT_TRUE(engine::ImageFile::WritePng((dir / "plain.png").string(), 30, 20, pixels));
    ASSERT_TRUE(engine::ImageFile::WritePng((dir / "sky_picture.png").string(), 30, 20, pixels));
    // The JSON names a picture that is also a PNG in the same folder, so one file serves two
    // sprites: sky at 12 by 8 units, and sky_picture under its own name.
    Write("sky.json", R"({"size": [12, 8], "pivot": [0, 0], "image": "sky_picture.png"})");
    Write("folder/deep.json",
          R"({"size": [1, 1], "shapes": [{"type": "circle", "center": [0.5, 0.5], "radius": 0.5,
            "fill": "#ffffff"}]})");
    SpriteLibrary library(dir.string());

    const engine::Sprite* plain = library.Get("plain");
    ASSERT_NE(plain, nullptr);
    // A bare PNG has no size field, so the size follows from the pixels: 30 / 100 = 0.3 and 20 /
    // 100 = 0.2.
    EXPECT_FLOAT_EQ(plain->size.x, 0.3f) << "100 pixels per world unit";
    EXPECT_FLOAT_EQ(plain->size.y, 0.2f);
    EXPECT_EQ(PixelAt(*plain, 0.0f, 1.0f), PixelFormat::Pack(255, 0, 0, 255)) << "row 0 stays the top";
    const engine::Sprite* sky = library.Get("sky");
    ASSERT_NE(sky, nullptr);
    // The size in the JSON wins over the 100 pixels per unit of a bare PNG: 30 columns over 12
    // units is 2.5 pixels per unit.
    EXPECT_EQ(sky->size, engine::Vec2(12, 8));
    EXPECT_EQ(sky->pixelWidth, 30);
    EXPECT_NE(library.Get("folder/deep"), nullptr);

    std::vector<std::string> names = library.Names();
    // Vector comparison checks the order too: names come sorted, without extension, and with the
    // subfolder as a prefix.
    EXPECT_EQ(names, (std::vector<std::string>{"folder/deep", "plain", "sky", "sky_picture"}));
}

class SpriteLibraryEngineTest : public testing_support::EngineTest {};

TEST_F(SpriteLibraryEngineTest, CurrentIsTheEnginesOneAndAddsKeepNames) {
    SpriteLibrary& library = SpriteLibrary::Current();
    EXPECT_EQ(&library, &SpriteLibrary::Current());
    const engine::Sprite* coin = library.Get("coin");
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(library.Get("coin"), coin);
    std::vector<uint32_t> dot(4, PixelFormat::Pack(255, 255, 255, 255));
    const engine::Sprite* made = library.AddImage("runtime_dot", 2, 2, dot, {0.1f, 0.1f});
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(library.Get("runtime_dot"), made);
    // The same pointer comes back although another size is passed, so sprites already handed out
    // under that name stay valid.
    EXPECT_EQ(library.AddImage("runtime_dot", 2, 2, dot, {5, 5}), made) << "an existing name is kept";
}

}  // namespace

namespace {

// Pictures prefetched on worker threads come out as the same sprites Get makes itself; a bad one is
// reported when asked for, once, and a picture asked for twice is prepared once.
TEST_F(ArtFolder, PrefetchedPicturesMatchThoseLoadedOnTheSpot) {
    // 2 by 1 units at 40 pixels per unit gives the 80 by 40 pixels checked below.
    const char* art = R"({"size": [2, 1], "pixelsPerUnit": 40, "shapes": [
        {"type": "rect", "min": [0, 0], "size": [2, 1], "fill": "#3080c0"},
        {"type": "circle", "center": [0.6, 0.5], "radius": 0.4, "fill": "#f0c020"}]})";
    Write("a.json", art);
    Write("folder/b.json", art);
    Write("broken.json", R"({"size": [1, 1], "shapes": [{"type": "circle"}]})");
    SpriteLibrary onTheSpot(dir.string());
    // Two libraries over the same folder keep the loads apart: one gets its sprites through
    // Prefetch, the other through Get alone.
    SpriteLibrary ahead(dir.string());
    engine::LogCapture log(engine::LogLevel::Error);
    ahead.Prefetch({"a", "folder/b", "broken", "missing", "Not/Valid", "a"});
    EXPECT_TRUE(ahead.IsPrefetching("a"));
    EXPECT_TRUE(ahead.IsPrefetching("folder/b"));
    EXPECT_FALSE(ahead.IsPrefetching("Not/Valid")) << "an invalid name is left for Get to report";
    EXPECT_TRUE(log.Lines().empty()) << "nothing is reported before it is asked for";
    for (const char* name : {"a", "folder/b"}) {
        const engine::Sprite* s = ahead.Get(name);
        const engine::Sprite* t = onTheSpot.Get(name);
        ASSERT_NE(s, nullptr) << name;
        ASSERT_NE(t, nullptr) << name;
        // Once Get has handed over the sprite, the name no longer counts as being prefetched.
        EXPECT_FALSE(ahead.IsPrefetching(name));
        EXPECT_EQ(s->pixelWidth, 80);
        EXPECT_EQ(s->pixelHeight, 40);
        EXPECT_EQ(s->size, t->size);
        // 0.3 of 2 units is x = 0.6, the disc's centre; 0.95 is x = 1.9, past its right rim at
        // 1.0. Without this check two equally blank pictures would pass the comparison below.
        EXPECT_NE(PixelAt(*s, 0.3f, 0.5f), PixelAt(*s, 0.95f, 0.5f)) << name << ": the disc shows";
        for (float fx : {0.05f, 0.3f, 0.5f, 0.95f}) {
            for (float fy : {0.1f, 0.5f, 0.9f}) EXPECT_EQ(PixelAt(*s, fx, fy), PixelAt(*t, fx, fy)) << name;
        }
    }
    EXPECT_EQ(ahead.Get("broken"), nullptr);
    EXPECT_EQ(ahead.Get("broken"), nullptr);
    EXPECT_EQ(ahead.Get("missing"), nullptr);
    // One line for the broken file, though it was asked for twice, and one for the missing file.
    // The invalid name was not passed to Get, so it adds none.
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_TRUE(log.ContainsSubstring("art/broken.json: shapes[0]"));
    EXPECT_TRUE(log.ContainsSubstring("no art/missing.json or .png"));
    // Loaded and failed names are not started again.
    ahead.Prefetch({"a", "broken"});
    EXPECT_FALSE(ahead.IsPrefetching("a"));
    EXPECT_FALSE(ahead.IsPrefetching("broken"));
}

}  // namespace
