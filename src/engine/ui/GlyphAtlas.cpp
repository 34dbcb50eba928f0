/*
 * Turns characters, the coin, sprites and a white block into pictures packed in shared pages, and
 * uploads those pages as textures. A request looks in its cache first; on a miss the pixels are
 * made, Store packs them and widens the page's changed box, and a later PageTexture call sends it
 * to the renderer. Cache entries are made before their pixels, so a failed request stays cached as
 * an empty glyph. Entries are not evicted and map nodes do not move, so returned references
 * survive later requests.
 */
#include "engine/ui/GlyphAtlas.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/render/PixelFormat.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/FontLibrary.h"

namespace engine {
namespace {

constexpr int kPadding = 1;  // empty pixels between pictures, so filtering never reads a neighbour

// Blank characters keep their default entry, so no page room is spent on them; 0x3000 is the
// ideographic space and 0xA0 the no-break space.
bool IsBlank(char32_t c) {
    return c == U' ' || c == U'\t' || c == U'\n' || c == U'\r' || c == 0x3000 || c == 0xA0;
}

}  // namespace

const GlyphAtlas::Glyph& GlyphAtlas::Get(FontFace face, bool bold, int pixelSize, char32_t codepoint) {
    // Clamped before the key is built, so 300 and 400 pixels share the 256-pixel entry, and zero
    // or a negative size becomes 1.
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    Key key{static_cast<int>(face), bold, pixelSize, codepoint};
    auto it = glyphs.find(key);
    if (it != glyphs.end()) return it->second;
    Glyph& glyph = glyphs[key];
    if (IsBlank(codepoint)) return glyph;
    TTF_Font* font = FontLibrary::Instance().Get(face, bold, pixelSize);
    if (!font) return glyph;

    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    TTF_GlyphMetrics32(font, static_cast<Uint32>(codepoint), &minx, &maxx, &miny, &maxy, &advance);
    SDL_Surface* surface =
        TTF_RenderGlyph32_Blended(font, static_cast<Uint32>(codepoint), SDL_Color{255, 255, 255, 255});
    if (!surface) {
        Log::Warning("Text: cannot rasterise U+{:04X}: {}", static_cast<uint32_t>(codepoint), TTF_GetError());
        return glyph;
    }
    // The rendered line has the baseline at the font's ascent and starts at the pen, or at the
    // glyph's left edge when that lies left of the pen.
    const float surfaceLeft = static_cast<float>(std::min(0, minx));
    const float baselineRow = static_cast<float>(TTF_FontAscent(font));
    SDL_LockSurface(surface);
    // The box starts inside out: the first covered pixel sets all four sides, and a picture with
    // no coverage leaves x1 at -1, which ends the call with an empty glyph.
    int x0 = surface->w, y0 = surface->h, x1 = -1, y1 = -1;
    std::vector<uint8_t> alpha(static_cast<size_t>(surface->w * surface->h));
    for (int y = 0; y < surface->h; ++y) {
        // Rows are pitch bytes apart, which may exceed the width of their pixels; alpha is packed
        // without that gap.
        const uint8_t* row = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < surface->w; ++x) {
            Uint32 pixel = 0;
            std::memcpy(&pixel, row + x * surface->format->BytesPerPixel,
                        static_cast<size_t>(surface->format->BytesPerPixel));
            Uint8 r, g, b, a;
            SDL_GetRGBA(pixel, surface->format, &r, &g, &b, &a);
            alpha[static_cast<size_t>(y * surface->w + x)] = a;
            if (a > 0) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
        }
    }
    // Kept because the surface is freed before the trimmed copy, which still indexes alpha by the
    // full width.
    int surfaceWidth = surface->w;
    SDL_UnlockSurface(surface);
    SDL_FreeSurface(surface);
    if (x1 < x0 || y1 < y0) return glyph;

    int w = x1 - x0 + 1, h = y1 - y0 + 1;
    std::vector<uint32_t> rgba(static_cast<size_t>(w * h));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            uint8_t a = alpha[static_cast<size_t>((y0 + y) * surfaceWidth + x0 + x)];
            rgba[static_cast<size_t>(y * w + x)] = PixelFormat::Pack(255, 255, 255, a);
        }
    }
    // With minx -2 and first covered column 1, left is -1; with ascent 30 and first covered row 8,
    // top is 22.
    glyph.left = surfaceLeft + static_cast<float>(x0);
    glyph.top = baselineRow - static_cast<float>(y0);
    Store(glyph, w, h, rgba);
    return glyph;
}

// If the block is the first picture stored, it covers texels 1 to 4: its corners lie at 1/1024 and
// 5/1024, and the returned point at 3/1024 on both axes.
Vec2 GlyphAtlas::WhiteUv() {
    if (!whiteMade) {
        whiteMade = true;
        std::vector<uint32_t> rgba(16, PixelFormat::Pack(255, 255, 255, 255));
        Store(white, 4, 4, rgba);
    }
    // The centre of the 4 × 4 block: filtering there sees only white.
    return (white.uvTopLeft + white.uvBottomRight) * 0.5f;
}

const GlyphAtlas::Glyph& GlyphAtlas::Coin() {
    if (coinMade) return coin;
    coinMade = true;
    // A gold disc with a darker rim, an inner ring and a highlight, drawn with 4 × 4 supersampling
    // for smooth edges.
    const int n = kCoinPixels;
    std::vector<uint32_t> rgba(static_cast<size_t>(n * n));
    // For 96 pixels the centre is 48 and the outer radius 47, leaving a pixel clear at the edge;
    // the rim starts at about 38.5 and the ring lies around 29.1.
    const float c = n * 0.5f, outer = n * 0.5f - 1.0f, rim = outer * 0.82f, ring = outer * 0.62f;
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            float cover = 0.0f, r = 0.0f, g = 0.0f, b = 0.0f;
            for (int sy = 0; sy < 4; ++sy) {
                for (int sx = 0; sx < 4; ++sx) {
                    float px = x + (sx + 0.5f) / 4.0f - c, py = y + (sy + 0.5f) / 4.0f - c;
                    float d = std::sqrt(px * px + py * py);
                    if (d > outer) continue;
                    Color col{0.98f, 0.78f, 0.18f};  // face
                    if (d > rim)
                        col = {0.80f, 0.52f, 0.08f};  // rim
                    else if (std::fabs(d - ring) < outer * 0.05f)
                        col = {0.86f, 0.60f, 0.10f};  // ring
                    // The highlight is centred 16.8 pixels left of and above the middle and fades
                    // out 24 pixels from there.
                    float light = math::Clamp01(1.0f - std::sqrt((px + c * 0.35f) * (px + c * 0.35f) +
                                                                 (py + c * 0.35f) * (py + c * 0.35f)) /
                                                           (c * 0.5f));
                    if (d <= rim) col = Color::Lerp(col, {1.0f, 0.95f, 0.70f}, light * 0.6f);
                    cover += 1.0f;
                    r += col.r;
                    g += col.g;
                    b += col.b;
                }
            }
            // Colour is averaged over the samples that hit, and their number sets alpha: 4 of 16
            // gives full colour at alpha 0.25, so edges do not darken.
            if (cover > 0.0f) {
                rgba[static_cast<size_t>(y * n + x)] =
                    PixelFormat::Pack(Color{r / cover, g / cover, b / cover, cover / 16.0f});
            }
        }
    }
    coin.left = 0.0f;
    coin.top = static_cast<float>(n);
    Store(coin, n, n, rgba);
    return coin;
}

// Cached by the sprite's address; its pixels are read once, so later changes to them are not
// picked up.
const GlyphAtlas::Glyph& GlyphAtlas::FromSprite(const Sprite& sprite) {
    auto it = spriteCopies.find(&sprite);
    if (it != spriteCopies.end()) return it->second;
    Glyph& glyph = spriteCopies[&sprite];
    if (!sprite.atlas || sprite.pixelWidth <= 0 || sprite.pixelHeight <= 0) return glyph;
    const int pageSize = sprite.atlas->PageSize();
    const std::vector<uint32_t>& page = sprite.atlas->PagePixels(sprite.page);
    // Rounded, not truncated: a coordinate slightly under 512/2048 would otherwise give 511 and
    // shift the copy by a pixel.
    const int x0 = static_cast<int>(std::lround(sprite.uv.u0 * static_cast<float>(pageSize)));
    const int y0 = static_cast<int>(std::lround(sprite.uv.v0 * static_cast<float>(pageSize)));
    const int w = sprite.pixelWidth, h = sprite.pixelHeight;
    if (x0 < 0 || y0 < 0 || x0 + w > pageSize || y0 + h > pageSize) return glyph;
    std::vector<uint32_t> rgba(static_cast<size_t>(w * h));
    for (int y = 0; y < h; ++y) {
        std::copy_n(page.begin() + (y0 + y) * pageSize + x0, w, rgba.begin() + y * w);
    }
    glyph.top = static_cast<float>(h);
    Store(glyph, w, h, rgba);
    return glyph;
}

void GlyphAtlas::Store(Glyph& glyph, int w, int h, const std::vector<uint32_t>& rgba) {
    // The margin counts on both sides, so the largest picture is 1022 pixels a side; a larger one
    // is not stored and its glyph stays empty.
    if (w + 2 * kPadding > kPageSize || h + 2 * kPadding > kPageSize) return;
    // Shelf packing: pictures go left to right on the current shelf; a new shelf starts below the
    // tallest picture of the last one; a new page when the page is full.
    Page* page = pages.empty() ? nullptr : pages.back().get();
    // The test also closes a full shelf: at shelfX 1000 a 30-pixel picture needs 32, which passes
    // 1024, so the page moves to a new shelf before the height is tested.
    auto fits = [&](Page& p) {
        if (p.shelfX + w + 2 * kPadding > kPageSize) {
            p.shelfY += p.shelfHeight;
            p.shelfX = 0;
            p.shelfHeight = 0;
        }
        return p.shelfY + h + 2 * kPadding <= kPageSize;
    };
    if (!page || !fits(*page)) {
        pages.push_back(std::make_unique<Page>());
        page = pages.back().get();
        // Transparent white, not black, so filtering at a glyph's edge does not mix in a dark
        // fringe.
        page->pixels.assign(static_cast<size_t>(kPageSize * kPageSize), PixelFormat::Pack(255, 255, 255, 0));
    }
    int px = page->shelfX + kPadding, py = page->shelfY + kPadding;
    for (int y = 0; y < h; ++y) {
        std::copy_n(rgba.begin() + y * w, w, page->pixels.begin() + (py + y) * kPageSize + px);
    }
    page->shelfX += w + 2 * kPadding;
    page->shelfHeight = std::max(page->shelfHeight, h + 2 * kPadding);
    // A new page is dirty but has an empty box, so both are tested: joining with its zeros would
    // stretch the box to the page's corner.
    if (!page->dirty || page->x1 <= page->x0) {
        page->x0 = px, page->y0 = py, page->x1 = px + w, page->y1 = py + h;
    } else {
        page->x0 = std::min(page->x0, px), page->y0 = std::min(page->y0, py);
        page->x1 = std::max(page->x1, px + w), page->y1 = std::max(page->y1, py + h);
    }
    page->dirty = true;

    const float inv = 1.0f / kPageSize;
    glyph.page = static_cast<int>(pages.size()) - 1;
    glyph.uvTopLeft = {px * inv, py * inv};
    glyph.uvBottomRight = {(px + w) * inv, (py + h) * inv};
    glyph.width = w;
    glyph.height = h;
    glyph.empty = false;
}

// Gives 0 for an index without a page. A texture belongs to one renderer, so a page last uploaded
// to another is created anew from its full pixels.
TextureId GlyphAtlas::PageTexture(int index, Renderer2D& renderer) {
    if (index < 0 || index >= PageCount()) return 0;
    Page& page = *pages[static_cast<size_t>(index)];
    const uint64_t id = renderer.InstanceId();
    if (page.uploadedTo == id && !page.dirty && page.texture != 0) return page.texture;
    // New glyphs on a page this renderer holds go up as their box alone; where the renderer cannot, the
    // page is made again. The old texture is freed only in the renderer that made it.
    if (page.uploadedTo == id && page.texture != 0 && page.x1 > page.x0 &&
        renderer.UpdateTexture(page.texture, page.x0, page.y0, page.x1 - page.x0, page.y1 - page.y0,
                               page.pixels.data() + static_cast<size_t>(page.y0) * kPageSize + page.x0,
                               kPageSize)) {
        page.dirty = false;
        page.x0 = page.y0 = page.x1 = page.y1 = 0;
        return page.texture;
    }
    if (page.uploadedTo == id && page.texture != 0) renderer.DestroyTexture(page.texture);
    page.texture = renderer.CreateTexture(kPageSize, kPageSize, page.pixels);
    page.uploadedTo = id;
    // A failed creation leaves the page dirty with texture 0, so the next call tries the whole
    // page again and does not need the box.
    page.dirty = page.texture == 0;
    page.x0 = page.y0 = page.x1 = page.y1 = 0;
    return page.texture;
}

}  // namespace engine
