/*
 * Packs pictures into square pages and keeps each renderer's texture of a page up to date. Add
 * finds room with Place, records it with Commit and has Blit copy the pixels with their gutter; a
 * new page is opened only when no existing one has room. Blit raises the page's version and widens
 * the changed box of each upload, and PageTexture compares versions to choose between reusing,
 * patching and recreating a texture. Adding therefore needs no renderer: texture work waits for
 * the next PageTexture call.
 */
#include "engine/render/SpriteAtlas.h"

#include <algorithm>
#include <climits>

#include "engine/core/Log.h"

namespace engine {

// The floor of 8 leaves room for a 4 x 4 picture once the gutter is taken from both sides.
SpriteAtlas::SpriteAtlas(int size) : pageSize(std::max(size, 8)) {}

// Sprites handed out die with the atlas that owns them. Textures are not freed here.
SpriteAtlas::~SpriteAtlas() = default;

// Throws std::out_of_range for a bad index; a negative one becomes a huge size_t and is caught the
// same way.
const std::vector<uint32_t>& SpriteAtlas::PagePixels(int page) const {
    return pages.at(static_cast<size_t>(page))->pixels;
}

bool SpriteAtlas::Place(const Page& page, int w, int h, int& outX, int& outY) const {
    // Skyline, lowest fit first: for each segment start, the rectangle rests on the highest segment
    // under it. Pages fill from the top row down (row 0 is the top of the texture).
    int bestY = INT_MAX, bestX = 0;
    const auto& sky = page.skyline;
    // Segments run left to right, so once x + w passes the page edge no later start can fit. The
    // strict < below keeps the leftmost of equally low spots. With height 54 over [0, 104) and 0
    // beyond, a 104-wide box would rest at y 54 from x 0 but at y 0 from x 104, so it goes to
    // (104, 0).
    for (size_t i = 0; i < sky.size(); ++i) {
        int x = sky[i].x;
        if (x + w > pageSize) break;
        int y = 0;
        for (size_t j = i; j < sky.size() && sky[j].x < x + w; ++j) y = std::max(y, sky[j].y);
        if (y + h <= pageSize && y < bestY) {
            bestY = y;
            bestX = x;
        }
    }
    if (bestY == INT_MAX) return false;
    outX = bestX;
    outY = bestY;
    return true;
}

// Raises the skyline to y + h over [x, x + w). Segments must stay sorted by x and cover the page
// width without gaps, since Place walks them in that order. A 104 x 54 box put at (104, 0) on {0,
// 54, 104}, {104, 0, 1944} gives {0, 54, 208}, {208, 0, 1840} after merging.
void SpriteAtlas::Commit(Page& page, int x, int y, int w, int h) const {
    std::vector<Segment> next;
    next.reserve(page.skyline.size() + 2);
    bool inserted = false;
    for (const Segment& s : page.skyline) {
        int s0 = s.x, s1 = s.x + s.width;
        if (s1 <= x || s0 >= x + w) {
            if (!inserted && s0 >= x + w) {
                next.push_back({x, y + h, w});
                inserted = true;
            }
            next.push_back(s);
            continue;
        }
        // The part of s left of the new segment survives, so does the part right of it.
        if (s0 < x) next.push_back({s0, s.y, x - s0});
        if (!inserted) {
            next.push_back({x, y + h, w});
            inserted = true;
        }
        if (s1 > x + w) next.push_back({x + w, s.y, s1 - (x + w)});
    }
    if (!inserted) next.push_back({x, y + h, w});
    // Neighbours of equal height merge, which keeps the list short.
    std::vector<Segment> merged;
    for (const Segment& s : next) {
        if (!merged.empty() && merged.back().y == s.y && merged.back().x + merged.back().width == s.x) {
            merged.back().width += s.width;
        } else {
            merged.push_back(s);
        }
    }
    page.skyline = std::move(merged);
}

void SpriteAtlas::Blit(Page& page, int x, int y, int width, int height, std::span<const uint32_t> rgba,
                       Wrap wrap) const {
    const bool wx = wrap == Wrap::X || wrap == Wrap::XY;
    const bool wy = wrap == Wrap::Y || wrap == Wrap::XY;
    // Maps a gutter offset to a picture pixel. For n = 10, v = -1 gives 9 when wrapping and 0 when
    // clamping. The extra + n is needed because % keeps the sign of a negative v.
    auto source = [&](int v, int n, bool wraps) {
        if (wraps) return ((v % n) + n) % n;
        return std::clamp(v, 0, n - 1);
    };
    // The picture and its gutter: gutter pixels repeat the nearest edge pixel, or the opposite edge
    // for a picture that repeats.
    for (int dy = -kGutter; dy < height + kGutter; ++dy) {
        int sy = source(dy, height, wy);
        // Points at the picture's first column, so negative dx values land in the left gutter.
        uint32_t* row = page.pixels.data() + static_cast<size_t>(y + kGutter + dy) * pageSize + (x + kGutter);
        for (int dx = -kGutter; dx < width + kGutter; ++dx) {
            int sx = source(dx, width, wx);
            row[dx] = rgba[static_cast<size_t>(sy) * width + sx];
        }
    }
    // Each renderer's upload is now stale. Its box grows to cover this picture too, gutter
    // included, until PageTexture brings that renderer up to date.
    ++page.version;
    const int w = width + 2 * kGutter, h = height + 2 * kGutter;
    for (Upload& u : page.uploads) {
        if (u.x1 <= u.x0) {
            u.x0 = x, u.y0 = y, u.x1 = x + w, u.y1 = y + h;
        } else {
            u.x0 = std::min(u.x0, x), u.y0 = std::min(u.y0, y);
            u.x1 = std::max(u.x1, x + w), u.y1 = std::max(u.y1, y + h);
        }
    }
}

Sprite* SpriteAtlas::Add(const std::string& name, int width, int height, std::span<const uint32_t> rgba,
                         Vec2 size, Vec2 pivot, Wrap wrap) {
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * height) {
        Log::Error("Sprite \"{}\": picture of {} x {} pixels has {} pixels of data", name, width, height,
                   rgba.size());
        return nullptr;
    }
    const int w = width + 2 * kGutter, h = height + 2 * kGutter;
    if (w > pageSize || h > pageSize) {
        Log::Error("Sprite \"{}\": {} x {} pixels does not fit an atlas page of {} pixels", name, width,
                   height, pageSize);
        return nullptr;
    }
    int px = 0, py = 0;
    Page* target = nullptr;
    for (auto& p : pages) {
        if (Place(*p, w, h, px, py)) {
            target = p.get();
            break;
        }
    }
    if (!target) {
        auto page = std::make_unique<Page>();
        page->pixels.assign(static_cast<size_t>(pageSize) * pageSize, 0u);
        page->skyline.push_back({0, 0, pageSize});
        pages.push_back(std::move(page));
        target = pages.back().get();
        // Cannot fail: the page is empty and w and h were checked against pageSize above.
        Place(*target, w, h, px, py);
    }
    Commit(*target, px, py, w, h);
    Blit(*target, px, py, width, height, rgba, wrap);

    auto sprite = std::make_unique<Sprite>();
    sprite->name = name;
    sprite->size = size;
    sprite->pivot = pivot;
    sprite->pixelWidth = width;
    sprite->pixelHeight = height;
    // The gutter stays outside the coordinates: a 100-pixel-wide picture at px 0 on a 2048 page
    // spans u from 2/2048 to 102/2048.
    const float inv = 1.0f / static_cast<float>(pageSize);
    sprite->uv = {(px + kGutter) * inv, (py + kGutter) * inv, (px + kGutter + width) * inv,
                  (py + kGutter + height) * inv};
    sprite->page = static_cast<int>(
        std::find_if(pages.begin(), pages.end(), [&](const auto& p) { return p.get() == target; }) -
        pages.begin());
    sprite->atlas = this;
    sprites.push_back(std::move(sprite));
    // The pointer stays valid as more sprites are added, because the vector holds unique_ptrs and
    // only those move.
    return sprites.back().get();
}

TextureId SpriteAtlas::PageTexture(int pageIndex, Renderer2D& renderer) {
    if (pageIndex < 0 || pageIndex >= PageCount()) return 0;
    Page& page = *pages[static_cast<size_t>(pageIndex)];
    auto it = std::find_if(page.uploads.begin(), page.uploads.end(),
                           [&](const Upload& u) { return u.renderer == renderer.InstanceId(); });
    if (it != page.uploads.end() && it->version == page.version) return it->texture;
    // Patches just the changed box. Its rows lie inside full page rows, hence pageSize as the
    // pitch.
    if (it != page.uploads.end() && it->x1 > it->x0) {
        const uint32_t* from = page.pixels.data() + static_cast<size_t>(it->y0) * pageSize + it->x0;
        if (renderer.UpdateTexture(it->texture, it->x0, it->y0, it->x1 - it->x0, it->y1 - it->y0, from,
                                   pageSize)) {
            it->version = page.version;
            it->x0 = it->y0 = it->x1 = it->y1 = 0;
            return it->texture;
        }
    }
    // Reached with an upload only when patching failed: the old texture is dropped and the whole
    // page uploaded anew.
    if (it != page.uploads.end()) {
        renderer.DestroyTexture(it->texture);
        page.uploads.erase(it);
    }
    TextureId id = renderer.CreateTexture(pageSize, pageSize, page.pixels);
    if (id == 0) {
        Log::Error("Atlas page {} could not be made into a texture", pageIndex);
        return 0;
    }
    page.uploads.push_back({renderer.InstanceId(), id, page.version});
    return id;
}

// Forgetting the upload along with its texture lets a later PageTexture call start afresh on the
// same renderer.
void SpriteAtlas::ReleaseTextures(Renderer2D& renderer) {
    for (auto& p : pages) {
        std::erase_if(p->uploads, [&](const Upload& u) {
            if (u.renderer != renderer.InstanceId()) return false;
            renderer.DestroyTexture(u.texture);
            return true;
        });
    }
}

}  // namespace engine
