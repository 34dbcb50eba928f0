/*
 * Looks up sprites by name, works out how much room each needs, flows the cells into rows and
 * paints them on one canvas that is saved as a PNG. Measuring comes first because the layout needs
 * each cell's size, and the canvas is created only once the layout has given the sheet's size.
 * Measuring and drawing each work out for themselves whether a stretched copy is shown, so a
 * change to that condition or to the stretch factors must suit both.
 */
#include "ContactSheet.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "ArtFiles.h"
#include "PixelFont.h"
#include "SheetCanvas.h"

namespace artview {
namespace {

constexpr float kPad = 14.0f;   // pixels around each cell's picture
constexpr int kLabelScale = 2;  // screen pixels per font pixel
constexpr float kLabelHeight = PixelFont::kGlyphHeight * kLabelScale + 8.0f;
constexpr float kStretchX = 1.7f;   // a nine-sliced picture is also shown this much wider …
constexpr float kStretchY = 1.35f;  // … and taller
constexpr float kGap = 18.0f;       // between a picture and its stretched copy

const engine::Color kSheet = engine::Color::FromHex(0x3a3d42);
const engine::Color kCheckA = engine::Color::FromHex(0x9a9a9a);
const engine::Color kCheckB = engine::Color::FromHex(0xb4b4b4);
const engine::Color kBounds = engine::Color(0.1f, 0.1f, 0.12f, 0.35f);
const engine::Color kPivot = engine::Color::FromHex(0xff2bd6);
const engine::Color kText = engine::Color::FromHex(0xf0f0f0);
const engine::Color kMissing = engine::Color::FromHex(0xc02020);

bool HasBorder(const engine::Sprite& s) {
    return s.border.left > 0 || s.border.right > 0 || s.border.top > 0 || s.border.bottom > 0;
}

}  // namespace

// Used both to reserve a cell's width and to draw the text, so the two agree. A sprite of 2.5 by 1
// units gets "2.5x1" after its name.
std::string ContactSheet::LabelOf(const Item& item) {
    if (!item.sprite) return item.name;
    char dims[64];
    std::snprintf(dims, sizeof dims, "  %gx%g", item.sprite->size.x, item.sprite->size.y);
    return item.name + dims;
}

ContactSheet::ContactSheet(engine::SpriteLibrary& lib, Options opts) : library(lib), options(opts) {}

// Needs the tile counts to be set already. The shrink brings the whole picture, copies included,
// inside the sheet less its two pads: at a maximum width of 2400 the room is 2372, so a picture
// 3000 pixels wide gets a scale of about 0.79. A strip is never shrunk and may grow wider than the
// maximum.
void ContactSheet::Measure(Item& item) const {
    if (!item.sprite) {
        // A missing sprite has no size of its own, so it takes a fixed square that keeps its place
        // on the sheet.
        item.width = item.height = 120.0f;
        return;
    }
    const engine::Vec2 size = item.sprite->size;
    float w = size.x * options.pixelsPerUnit * static_cast<float>(item.tilesX);
    float h = size.y * options.pixelsPerUnit * static_cast<float>(item.tilesY);
    const bool stretched = options.stretchSliced && !options.strip && HasBorder(*item.sprite);
    const float total = stretched ? w * (1.0f + kStretchX) + kGap : w;
    const float room = static_cast<float>(options.maxWidth) - 2 * kPad;
    item.scale = total > room && !options.strip ? room / total : 1.0f;
    item.width = total * item.scale;
    item.height = (stretched ? h * kStretchY : h) * item.scale;
}

void ContactSheet::DrawItem(SheetCanvas& canvas, const Item& item) const {
    const float pad = options.strip ? 0.0f : kPad;
    const float px = item.x + pad, py = item.y + pad;  // picture area, top-left, y down
    if (options.labels) {
        canvas.Label(LabelOf(item), px, py + item.height + 6.0f, kLabelScale, item.sprite ? kText : kMissing);
    }
    if (!item.sprite) {
        canvas.FillRect(px, py, item.width, item.height, kMissing);
        canvas.Label("missing", px + 8, py + item.height / 2 - 7, kLabelScale, kText);
        return;
    }
    const engine::Sprite& s = *item.sprite;
    const float ppu = options.pixelsPerUnit * item.scale;
    const float w = s.size.x * ppu, h = s.size.y * ppu;
    const float areaH = h * item.tilesY;
    const bool stretched = options.stretchSliced && !options.strip && HasBorder(s);
    const float cellH = stretched ? h * kStretchY : areaH;
    if (!options.strip) canvas.Checker(px, py, item.width, cellH, 12.0f, kCheckA, kCheckB);

    // Copies: bottom-left of copy (i, j) at (px + i·w, bottom − j·h), y up for sprites.
    const float bottomUp = static_cast<float>(canvas.Height()) - (py + cellH);
    for (int j = 0; j < item.tilesY; ++j) {
        for (int i = 0; i < item.tilesX; ++i) {
            // The pivot is a fraction of the sprite's size counted from its bottom-left corner:
            // with a pivot of 0.5 and a width of 200 pixels, the draw position lies 100 pixels
            // into the copy.
            const float x = px + i * w + s.pivot.x * w;
            const float y = bottomUp + j * h + s.pivot.y * h;
            canvas.Sprite(s, x, y, ppu);
        }
    }
    if (options.strip) return;
    // The plain picture stands on the cell's bottom edge. Beside a stretched copy the cell is 1.35
    // times as tall, so a picture 100 pixels high has its frame start 35 pixels below the cell's
    // top.
    canvas.FrameRect(px, py + cellH - areaH, w, h, 1.0f, kBounds);
    // Pivot cross of the first copy (not on a sheet without labels: a picture shown as it is).
    if (options.labels) {
        // Here y runs down, so the pivot's height is taken off the cell's bottom edge, where the
        // sprite loop above adds it.
        const float cx = px + s.pivot.x * w, cy = py + cellH - s.pivot.y * h;
        canvas.FillRect(cx - 6, cy - 1, 13, 3, kPivot);
        canvas.FillRect(cx - 1, cy - 6, 3, 13, kPivot);
    }
    if (stretched) {
        const float sx = px + w + kGap;
        // Screen pixels per picture pixel, with the cell's shrink included: a sprite of 100 pixels
        // per unit shown at 50 gives 0.5.
        const float displayScale = ppu / s.PixelsPerUnit();
        canvas.NineSlice(s, sx, bottomUp, w * kStretchX, h * kStretchY, displayScale);
    }
}

bool ContactSheet::Render(const std::vector<std::string>& names, const std::string& outPath) {
    ArtFiles files(library.ArtDir());
    std::vector<Item> items;
    bool allFound = true;
    for (const std::string& name : names) {
        Item item;
        item.name = name;
        item.sprite = library.Get(name);
        // A missing sprite doesn't stop the run: its cell is still laid out and the sheet written,
        // and only the result turns false.
        allFound = allFound && item.sprite;
        if (item.sprite && options.tileRepeating) {
            std::string error;
            // The repeat flags come from the art file itself. If it can't be read, the sprite is
            // shown as a single copy and the error text is dropped.
            if (auto art = files.Read(name, error)) {
                item.tilesX = art->wrapX ? 3 : 1;
                item.tilesY = art->wrapY ? 2 : 1;
            }
        }
        if (options.strip) item.tilesX = item.tilesY = 1;
        Measure(item);
        items.push_back(item);
    }
    if (items.empty()) {
        std::fprintf(stderr, "artview: nothing to draw\n");
        return false;
    }

    // Flow layout: left to right, a new row when the next cell would pass the sheet's width.
    const float pad = options.strip ? 0.0f : kPad;
    const float label = options.labels ? kLabelHeight : 0.0f;
    float x = 0, y = 0, rowH = 0, sheetW = 0;
    for (Item& item : items) {
        const float cellW = item.width + 2 * pad;
        const float labelW = options.labels ? PixelFont::TextWidth(LabelOf(item), kLabelScale) : 0.0f;
        const float advance = options.strip ? item.width : std::max(cellW, labelW + 2 * pad);
        // The check on x lets the first cell of a row stay even when it is too wide, for instance
        // because of a long label; otherwise it would leave an empty row above it.
        if (!options.strip && x > 0 && x + advance > options.maxWidth) {
            x = 0;
            y += rowH;
            rowH = 0;
        }
        item.x = x;
        item.y = y;
        x += advance;
        rowH = std::max(rowH, item.height + 2 * pad + label);
        sheetW = std::max(sheetW, x);
    }
    // Rounded up so a fractional edge isn't cut off, and at least 64 pixels each way.
    const int width = std::max(64, static_cast<int>(std::ceil(sheetW)));
    const int height = std::max(64, static_cast<int>(std::ceil(y + rowH)));
    if (options.strip) {
        // All pictures share the bottom edge.
        float tallest = 0;
        for (const Item& item : items) tallest = std::max(tallest, item.height);
        // With heights of 300 and 120, the second picture moves down by 180.
        for (Item& item : items) item.y = tallest - item.height;
    }
    SheetCanvas canvas(width, height, kSheet);
    if (!canvas.IsValid()) return false;
    for (const Item& item : items) DrawItem(canvas, item);
    if (!canvas.WritePng(outPath)) return false;
    std::printf("wrote %s (%d x %d, %zu sprites)\n", outPath.c_str(), width, height, items.size());
    return allFound;
}

}  // namespace artview
