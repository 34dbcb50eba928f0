#pragma once
// GlyphAtlas: glyph pictures rasterised once per face, weight, pixel size and character into square
// RGBA pages (white with coverage as alpha, so vertex colours tint them), plus the built-in coin icon
// that rich texts draw for <sprite=0>. Pages are uploaded to a renderer when first drawn and again
// after new glyphs were added; one page texture serves many texts, so they batch into one draw call.
#include <cstdint>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/render/Renderer2D.h"
#include "engine/render/Sprite.h"
#include "engine/ui/FontFace.h"

namespace engine {

class GlyphAtlas : public EngineModule {
public:
    static constexpr int kPageSize = 1024;     // pixels
    static constexpr int kCoinPixels = 96;     // the coin icon's picture size
    static constexpr int kMaxPixelSize = 256;  // larger glyphs are rasterised at this size and stretched

    struct Glyph {
        int page = 0;
        Vec2 uvTopLeft;
        Vec2 uvBottomRight;
        int width = 0;  // pixels of the trimmed picture
        int height = 0;
        float left = 0;  // pixels from the pen to the picture's left edge
        float top = 0;   // pixels from the baseline up to the picture's top edge
        bool empty = true;
    };

    explicit GlyphAtlas(Engine&) {}

    // Rasterises on first use; an empty glyph (space, missing font) has no picture.
    const Glyph& Get(FontFace face, bool bold, int pixelSize, char32_t codepoint);
    // The built-in coin icon: a gold disc, kCoinPixels square (used when no coin sprite exists).
    const Glyph& Coin();
    // A copy of a sprite's picture in the glyph pages, made on first use, so a text and its inline
    // pictures draw from one texture in one call. Empty when the sprite has no atlas.
    const Glyph& FromSprite(const Sprite& sprite);

    // Texture coordinates of a white texel in page 0: plain-colour quads sample it, so they batch
    // with the texts instead of breaking the draw call.
    Vec2 WhiteUv();

    int PageCount() const { return static_cast<int>(pages.size()); }
    const std::vector<uint32_t>& PagePixels(int page) const {
        return pages.at(static_cast<size_t>(page))->pixels;
    }
    // The page's texture in this renderer, made on first use and remade after the page changed.
    TextureId PageTexture(int page, Renderer2D& renderer);
    int GlyphCount() const { return static_cast<int>(glyphs.size()); }

private:
    struct Page {
        std::vector<uint32_t> pixels;
        int shelfX = 0, shelfY = 0, shelfHeight = 0;
        uint64_t uploadedTo = 0;  // Renderer2D::InstanceId of the renderer holding `texture`
        TextureId texture = 0;
        bool dirty = true;
        // What changed since the upload, [x0, x1) × [y0, y1): a glyph drawn mid-run updates its box only.
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    };
    using Key = std::tuple<int, bool, int, char32_t>;
    // Copies an alpha picture into a page; fills the glyph's page and uvs.
    void Store(Glyph& glyph, int width, int height, const std::vector<uint32_t>& rgba);

    std::vector<std::unique_ptr<Page>> pages;
    std::map<Key, Glyph> glyphs;
    std::map<const Sprite*, Glyph> spriteCopies;  // keys only compared: the library keeps its sprites
    Glyph coin;
    bool coinMade = false;
    Glyph white;
    bool whiteMade = false;
};

}  // namespace engine
