// SpriteAtlas: pictures placed without overlap inside pages, uv rects that point at the copied
// pixels, gutters that clamp or wrap, and page textures uploaded once per renderer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <span>
#include <vector>

#include "engine/render/NullRenderer2D.h"
#include "engine/render/PixelFormat.h"
#include "engine/render/SpriteAtlas.h"

namespace {
using engine::PixelFormat;
using engine::SpriteAtlas;

// A picture whose every pixel is different, so a misplaced copy shows.
std::vector<uint32_t> Picture(int w, int h, int seed) {
    // Red holds the column, green the row and blue the seed. The casts keep the low 8 bits, so
    // pixels are distinct only while both sides are at most 256; the largest picture in these
    // tests is 70.
    std::vector<uint32_t> p(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            p[static_cast<size_t>(y) * w + x] = PixelFormat::Pack(
                static_cast<uint8_t>(x), static_cast<uint8_t>(y), static_cast<uint8_t>(seed), 255);
        }
    }
    return p;
}

// The far edges are exclusive, so two rectangles that merely touch do not overlap.
struct PixelRect {
    int x0, y0, x1, y1;  // [x0, x1) × [y0, y1) with gutters
};

TEST(SpriteAtlasTest, PlacesWithoutOverlapAndUvPointsAtThePixels) {
    constexpr int kPage = 256;
    SpriteAtlas atlas(kPage);
    // The fixed seed makes repeated runs of one build use the same picture sizes, so a failure can
    // be reproduced.
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> side(3, 70);
    // The sprite pointers are kept across all later Add calls, so this test also needs them to
    // stay valid as the atlas grows.
    struct Placed {
        const engine::Sprite* sprite;
        std::vector<uint32_t> pixels;
    };
    std::vector<Placed> placed;
    for (int i = 0; i < 80; ++i) {
        int w = side(rng), h = side(rng);
        // The index goes in as the seed, so two pictures differ in blue even where their columns
        // and rows agree.
        auto pixels = Picture(w, h, i);
        const engine::Sprite* s = atlas.Add("p" + std::to_string(i), w, h, pixels, {1, 1}, {0.5f, 0.5f});
        ASSERT_NE(s, nullptr);
        placed.push_back({s, std::move(pixels)});
    }
    EXPECT_GT(atlas.PageCount(), 1) << "80 pictures of up to 70 px do not fit one 256 px page";

    std::vector<std::vector<PixelRect>> byPage(static_cast<size_t>(atlas.PageCount()));
    for (const Placed& p : placed) {
        const engine::Sprite& s = *p.sprite;
        // A uv times the page size gives a pixel edge, and rounding removes the float error; a
        // plain cast could turn 36.9999 into 36.
        const int x0 = static_cast<int>(std::lround(s.uv.u0 * kPage));
        const int y0 = static_cast<int>(std::lround(s.uv.v0 * kPage));
        EXPECT_EQ(static_cast<int>(std::lround(s.uv.u1 * kPage)) - x0, s.pixelWidth) << s.name;
        EXPECT_EQ(static_cast<int>(std::lround(s.uv.v1 * kPage)) - y0, s.pixelHeight) << s.name;
        const int g = SpriteAtlas::kGutter;
        // The uv rect covers the picture alone. Growing it by the gutter on each side gives the
        // area the picture really occupies, which must also stay inside the page.
        PixelRect r{x0 - g, y0 - g, x0 + s.pixelWidth + g, y0 + s.pixelHeight + g};
        ASSERT_GE(r.x0, 0) << s.name;
        ASSERT_GE(r.y0, 0) << s.name;
        ASSERT_LE(r.x1, kPage) << s.name;
        ASSERT_LE(r.y1, kPage) << s.name;
        for (const PixelRect& o : byPage[static_cast<size_t>(s.page)]) {
            // Two ranges overlap when each starts before the other ends, and this must hold on
            // both axes. [0, 10) and [10, 20) touch without overlapping because the comparison is
            // strict.
            bool overlap = r.x0 < o.x1 && o.x0 < r.x1 && r.y0 < o.y1 && o.y0 < r.y1;
            EXPECT_FALSE(overlap) << s.name << " overlaps another picture (gutters included)";
        }
        // Added only after the comparison, so a picture is not tested against itself and each pair
        // on a page is tested once.
        byPage[static_cast<size_t>(s.page)].push_back(r);
    }
    // Every picture reads back intact at its uv rect: nothing placed later wrote over it.
    for (const Placed& p : placed) {
        const engine::Sprite& s = *p.sprite;
        const auto& page = atlas.PagePixels(s.page);
        const int x0 = static_cast<int>(std::lround(s.uv.u0 * kPage));
        const int y0 = static_cast<int>(std::lround(s.uv.v0 * kPage));
        int wrong = 0;
        for (int y = 0; y < s.pixelHeight; ++y) {
            for (int x = 0; x < s.pixelWidth; ++x) {
                // The two buffers have different row lengths: kPage for the page, the picture's
                // own width for the source.
                if (page[static_cast<size_t>(y0 + y) * kPage + x0 + x] !=
                    p.pixels[static_cast<size_t>(y) * s.pixelWidth + x]) {
                    ++wrong;
                }
            }
        }
        EXPECT_EQ(wrong, 0) << s.name;
    }
}

TEST(SpriteAtlasTest, GutterRepeatsTheEdgeOrWraps) {
    constexpr int kPage = 64;
    for (auto wrap : {SpriteAtlas::Wrap::None, SpriteAtlas::Wrap::X}) {
        SpriteAtlas atlas(kPage);
        auto pixels = Picture(5, 4, 1);
        const engine::Sprite* s = atlas.Add("p", 5, 4, pixels, {1, 1}, {0.5f, 0.5f}, wrap);
        ASSERT_NE(s, nullptr);
        const auto& page = atlas.PagePixels(0);
        const int x0 = static_cast<int>(std::lround(s->uv.u0 * kPage));
        const int y0 = static_cast<int>(std::lround(s->uv.v0 * kPage));
        // Coordinates count from the picture's top left pixel, so negative ones and x = 5 land in
        // the gutter.
        auto at = [&](int x, int y) { return page[static_cast<size_t>(y0 + y) * kPage + x0 + x]; };
        // Left of column 0, row 2: the edge itself, or the last column when the picture repeats.
        const uint32_t expectedLeft = wrap == SpriteAtlas::Wrap::X ? pixels[2 * 5 + 4] : pixels[2 * 5 + 0];
        EXPECT_EQ(at(-1, 2), expectedLeft);
        // Two pixels out, wrapping continues backwards to column 5 - 2 = 3, while clamping still
        // repeats column 0.
        EXPECT_EQ(at(-2, 2), wrap == SpriteAtlas::Wrap::X ? pixels[2 * 5 + 3] : pixels[2 * 5 + 0]);
        // Above row 0 always clamps here (no vertical wrap).
        EXPECT_EQ(at(1, -1), pixels[1]);
        // Column 5 is the first one past the right edge: wrapping starts again at column 0,
        // clamping repeats column 4.
        EXPECT_EQ(at(5, 1), wrap == SpriteAtlas::Wrap::X ? pixels[1 * 5 + 0] : pixels[1 * 5 + 4]);
    }
}

TEST(SpriteAtlasTest, RefusesPicturesLargerThanAPage) {
    SpriteAtlas atlas(32);
    auto big = Picture(30, 10, 0);  // 30 + 2 gutters > 32
    EXPECT_EQ(atlas.Add("big", 30, 10, big, {1, 1}, {0.5f, 0.5f}), nullptr);
    // With a gutter of 2 on each side, 28 + 4 = 32 fills the page exactly, so this is the largest
    // square that fits.
    auto fits = Picture(28, 28, 0);
    EXPECT_NE(atlas.Add("fits", 28, 28, fits, {1, 1}, {0.5f, 0.5f}), nullptr);
    // Four pixels are needed for 2 by 2; a short buffer is refused with null instead of being read
    // past its end.
    std::vector<uint32_t> tooFew(3);
    EXPECT_EQ(atlas.Add("short", 2, 2, tooFew, {1, 1}, {0.5f, 0.5f}), nullptr);
}

TEST(SpriteAtlasTest, UploadsOncePerRendererAndAgainAfterAChange) {
    SpriteAtlas atlas(64);
    auto a = Picture(8, 8, 1);
    const engine::Sprite* s = atlas.Add("a", 8, 8, a, {1, 1}, {0.5f, 0.5f});
    engine::NullRenderer2D first, second;
    engine::TextureId t1 = s->Texture(first);
    EXPECT_NE(t1, 0);
    EXPECT_EQ(s->Texture(first), t1) << "no second upload while the page is unchanged";
    EXPECT_EQ(first.LiveTextures(), 1);
    // Each renderer needs a texture of its own, so the one made for the first cannot serve here.
    EXPECT_NE(s->Texture(second), 0);
    EXPECT_EQ(second.LiveTextures(), 1);

    atlas.Add("b", 8, 8, a, {1, 1}, {0.5f, 0.5f});  // same page, new pixels
    EXPECT_NE(s->Texture(first), 0);
    EXPECT_EQ(first.LiveTextures(), 1) << "the stale texture is replaced, not leaked";
    // Only the given renderer's textures go; the second renderer keeps its own.
    atlas.ReleaseTextures(first);
    EXPECT_EQ(first.LiveTextures(), 0);
    EXPECT_EQ(second.LiveTextures(), 1);
}

// A renderer that updates textures in place and keeps their pixels, to see what went up.
class UpdatingRenderer : public engine::NullRenderer2D {
public:
    struct Update {
        engine::TextureId texture;
        int x, y, width, height;
    };
    // The base class hands out the id. The pixels are copied because the span only borrows the
    // caller's memory.
    engine::TextureId CreateTexture(int w, int h, std::span<const uint32_t> rgba) override {
        const engine::TextureId id = NullRenderer2D::CreateTexture(w, h, rgba);
        ++creates;
        // Kept as the row length for later updates, which works while all textures made here have
        // the same width.
        side = w;
        pixels[id].assign(rgba.begin(), rgba.end());
        return id;
    }
    // Returning true tells the atlas that the update was done in place, so it has no need to
    // create a new texture.
    bool UpdateTexture(engine::TextureId id, int x, int y, int width, int height, const uint32_t* rgba,
                       int pitch) override {
        updates.push_back({id, x, y, width, height});
        for (int row = 0; row < height; ++row) {
            // The source starts at the box's first pixel and moves on by pitch per row, while the
            // copy kept here moves on by side.
            std::copy_n(rgba + static_cast<size_t>(row) * pitch, width,
                        pixels[id].begin() + static_cast<std::ptrdiff_t>((y + row) * side + x));
        }
        return true;
    }
    int creates = 0, side = 0;
    std::vector<Update> updates;
    std::map<engine::TextureId, std::vector<uint32_t>> pixels;
};

TEST(SpriteAtlasTest, PicturesAddedAfterTheUploadGoUpAsTheirOwnBoxOnly) {
    constexpr int kPage = 128;
    SpriteAtlas atlas(kPage);
    const engine::Sprite* a = atlas.Add("a", 20, 10, Picture(20, 10, 1), {1, 1}, {0.5f, 0.5f});
    UpdatingRenderer renderer;
    const engine::TextureId texture = a->Texture(renderer);
    ASSERT_NE(texture, 0);
    ASSERT_EQ(renderer.creates, 1);

    // Two pictures added between two draws: one update, over both and their gutters, nothing more.
    const engine::Sprite* b = atlas.Add("b", 12, 30, Picture(12, 30, 2), {1, 1}, {0.5f, 0.5f});
    const engine::Sprite* c = atlas.Add("c", 7, 5, Picture(7, 5, 3), {1, 1}, {0.5f, 0.5f});
    // Asking for b's texture sends whatever changed on the page, so c goes up in the same update.
    EXPECT_EQ(b->Texture(renderer), texture) << "the same texture, updated in place";
    EXPECT_EQ(renderer.creates, 1);
    ASSERT_EQ(renderer.updates.size(), 1u);
    // Turns a sprite's uv back into page pixels with the gutters added. For b, 12 by 30 with a
    // gutter of 2 becomes a box of 16 by 34.
    const auto box = [&](const engine::Sprite& s) {
        const int g = SpriteAtlas::kGutter;
        const int x = static_cast<int>(std::lround(s.uv.u0 * kPage)) - g;
        const int y = static_cast<int>(std::lround(s.uv.v0 * kPage)) - g;
        return PixelRect{x, y, x + s.pixelWidth + 2 * g, y + s.pixelHeight + 2 * g};
    };
    const PixelRect bb = box(*b), cb = box(*c);
    const UpdatingRenderer::Update& u = renderer.updates[0];
    // The update must be the smallest box around both areas: the lower of the near edges and the
    // higher of the far ones.
    EXPECT_EQ(u.x, std::min(bb.x0, cb.x0));
    EXPECT_EQ(u.y, std::min(bb.y0, cb.y0));
    EXPECT_EQ(u.x + u.width, std::max(bb.x1, cb.x1));
    EXPECT_EQ(u.y + u.height, std::max(bb.y1, cb.y1));
    EXPECT_LT(u.width * u.height, kPage * kPage / 4) << "not the whole page";
    // The mirror was changed only through the calls above, so equality shows that the partial rows
    // landed in the right place.
    EXPECT_EQ(renderer.pixels[texture], atlas.PagePixels(0)) << "the texture holds the page as it is now";

    EXPECT_EQ(c->Texture(renderer), texture);
    EXPECT_EQ(renderer.updates.size(), 1u) << "nothing more to send until the page changes again";
}

}  // namespace
