#pragma once
// SpriteAtlas: packs sprite pictures into square texture pages (skyline packing with a gutter of
// repeated edge pixels, so filtering never pulls in a neighbour) and uploads pages to a renderer.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/render/Renderer2D.h"
#include "engine/render/Sprite.h"

namespace engine {

class SpriteAtlas {
public:
    // How the gutter around a picture is filled: clamped edge pixels, or the opposite edge for
    // pictures that repeat side by side (tiled sprites, terrain fill).
    enum class Wrap { None, X, Y, XY };

    static constexpr int kDefaultPageSize = 2048;  // pixels; fits every texture size SDL renderers take
    static constexpr int kGutter = 2;              // pixels of bleed around each picture

    explicit SpriteAtlas(int pageSize = kDefaultPageSize);
    ~SpriteAtlas();
    SpriteAtlas(const SpriteAtlas&) = delete;
    SpriteAtlas& operator=(const SpriteAtlas&) = delete;

    // Copies a picture (RGBA8, width × height, see PixelFormat.h) into a page and makes its sprite.
    // Pictures larger than a page are refused (null, logged).
    Sprite* Add(const std::string& name, int width, int height, std::span<const uint32_t> rgba, Vec2 size,
                Vec2 pivot, Wrap wrap = Wrap::None);

    int PageSize() const { return pageSize; }
    int PageCount() const { return static_cast<int>(pages.size()); }
    const std::vector<uint32_t>& PagePixels(int page) const;
    const std::vector<std::unique_ptr<Sprite>>& Sprites() const { return sprites; }

    // The page's texture in `renderer`, made on first use there and remade after the page changed.
    TextureId PageTexture(int page, Renderer2D& renderer);
    // Frees the textures made in `renderer` (call while it is alive; a renderer frees its own
    // textures anyway when it is destroyed).
    void ReleaseTextures(Renderer2D& renderer);

private:
    struct Segment {
        int x, y, width;  // skyline: the used height y over [x, x + width)
    };
    struct Upload {
        uint64_t renderer = 0;  // Renderer2D::InstanceId
        TextureId texture = 0;
        uint64_t version = 0;  // of the pixels it was made from
        // Pixels changed since, as a box [x0, x1) × [y0, y1) (empty while x1 <= x0): a picture added
        // mid-run updates only its own box, not the whole page (16 MB at 2048 pixels).
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    };
    struct Page {
        std::vector<uint32_t> pixels;
        std::vector<Segment> skyline;
        uint64_t version = 1;  // moves on every change of the pixels
        std::vector<Upload> uploads;
    };
    bool Place(const Page& page, int w, int h, int& outX, int& outY) const;
    void Commit(Page& page, int x, int y, int w, int h) const;
    void Blit(Page& page, int x, int y, int width, int height, std::span<const uint32_t> rgba,
              Wrap wrap) const;

    int pageSize;
    std::vector<std::unique_ptr<Page>> pages;
    std::vector<std::unique_ptr<Sprite>> sprites;
};

}  // namespace engine
