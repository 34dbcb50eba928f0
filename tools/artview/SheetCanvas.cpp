/*
 * Collects flat rectangles, text and textured sprite pieces as triangles in one off-screen frame,
 * then saves that frame as a PNG. The constructor opens the frame and WritePng closes it, so
 * drawing belongs between the two, and later draws land on top of earlier ones. Rectangles,
 * checkerboards and labels are already in y-down screen pixels and go straight to Triangles.
 * Sprites arrive with y up and pass through Quad, which flips them with the canvas height and cuts
 * them into cells before handing them to Triangles.
 */
#include "SheetCanvas.h"

#include <algorithm>
#include <cmath>

#include "PixelFont.h"
#include "engine/render/Screenshot.h"

namespace artview {

SheetCanvas::SheetCanvas(int w, int h, engine::Color clear) : width(w), height(h) {
    renderer = engine::SdlRenderer2D::CreateOffscreen(w, h);
    // Both pointers stay null on this path, and the drawing methods and WritePng use them without
    // a test, so a caller must ask IsValid first.
    if (!renderer) return;
    // World = screen pixels with y up from the bottom edge.
    const engine::Affine2D toScreen{1, 0, 0, -1, 0, static_cast<float>(h)};
    context = std::make_unique<engine::DrawContext>(
        *renderer, toScreen, engine::Rect{0, 0, static_cast<float>(w), static_cast<float>(h)});
    renderer->BeginFrame(clear);
}

void SheetCanvas::Triangles(engine::TextureId texture, const std::vector<engine::Vertex2D>& vertices,
                            const std::vector<int>& indices) {
    // An empty batch is skipped, such as the one a checkerboard of zero width yields.
    if (!vertices.empty()) renderer->DrawTriangles(texture, vertices, indices);
}

void SheetCanvas::FillRect(float x, float y, float w, float h, engine::Color color) {
    const std::vector<engine::Vertex2D> v = {{{x, y}, color, {0, 0}},
                                             {{x + w, y}, color, {0, 0}},
                                             {{x + w, y + h}, color, {0, 0}},
                                             {{x, y + h}, color, {0, 0}}};
    Triangles(0, v, {0, 1, 2, 0, 2, 3});
}

// The four strips lie inside the rectangle, so the frame does not enlarge it. They overlap at the
// corners, which are painted twice.
void SheetCanvas::FrameRect(float x, float y, float w, float h, float t, engine::Color color) {
    FillRect(x, y, w, t, color);
    FillRect(x, y + h - t, w, t, color);
    FillRect(x, y, t, h, color);
    FillRect(x + w - t, y, t, h, color);
}

void SheetCanvas::Checker(float x, float y, float w, float h, float square, engine::Color a,
                          engine::Color b) {
    // Colour a covers the whole area first, so just the b squares need quads, and these go out as
    // one batch.
    FillRect(x, y, w, h, a);
    std::vector<engine::Vertex2D> v;
    std::vector<int> idx;
    // Rounding up keeps a partial last column or row: width 100 with squares of 16 gives 7
    // columns, the last clipped to x 96..100 by the min below.
    const int cols = static_cast<int>(std::ceil(w / square)), rows = static_cast<int>(std::ceil(h / square));
    for (int r = 0; r < rows; ++r) {
        // Odd rows start one square further right, which makes the pattern alternate.
        for (int c = (r & 1); c < cols; c += 2) {
            const float x0 = x + c * square, y0 = y + r * square;
            const float x1 = std::min(x0 + square, x + w), y1 = std::min(y0 + square, y + h);
            const int base = static_cast<int>(v.size());
            v.push_back({{x0, y0}, b, {0, 0}});
            v.push_back({{x1, y0}, b, {0, 0}});
            v.push_back({{x1, y1}, b, {0, 0}});
            v.push_back({{x0, y1}, b, {0, 0}});
            for (int i : {0, 1, 2, 0, 2, 3}) idx.push_back(base + i);
        }
    }
    Triangles(0, v, idx);
}

void SheetCanvas::Label(const std::string& text, float x, float y, int scale, engine::Color color) {
    std::vector<engine::Vertex2D> v;
    std::vector<int> idx;
    PixelFont::Append(text, x, y, scale, color, v, idx);
    Triangles(0, v, idx);
}

void SheetCanvas::Sprite(const engine::Sprite& sprite, float x, float yUp, float ppu, float degrees,
                         engine::Color tint) {
    SpriteAt(sprite, engine::Affine2D::TRS({x, yUp}, degrees, {ppu, ppu}), tint);
}

void SheetCanvas::SpriteAt(const engine::Sprite& sprite, const engine::Affine2D& place, engine::Color tint) {
    // The pivot is a fraction of the size, and local (0, 0) must fall on it: size 2 × 1 with pivot
    // (0.5, 0) spans (-1, 0) to (1, 1).
    const engine::Vec2 lo{-sprite.pivot.x * sprite.size.x, -sprite.pivot.y * sprite.size.y};
    Quad(sprite, place, tint, lo, {lo.x + sprite.size.x, lo.y + sprite.size.y}, 0, 1, 0, 1);
}

void SheetCanvas::SpritePart(const engine::Sprite& sprite, float x, float yUp, float w, float h, float u0,
                             float u1, float v0, float v1) {
    // The rectangle is already in canvas pixels, so no placement is applied; white leaves the
    // picture's colours unchanged.
    Quad(sprite, engine::Affine2D::Identity(), {1, 1, 1, 1}, {x, yUp}, {x + w, yUp + h}, u0, u1, v0, v1);
}

void SheetCanvas::Quad(const engine::Sprite& sprite, const engine::Affine2D& place, engine::Color tint,
                       engine::Vec2 lo, engine::Vec2 hi, float u0, float u1, float v0, float v1) {
    const engine::TextureId texture = sprite.Texture(*renderer);
    // Texture 0 means plain colour to Triangles, so going on would paint a solid block in place of
    // the picture.
    if (texture == 0) return;
    const engine::Sprite::UvRect& uv = sprite.uv;
    // Maps picture fractions to the sprite's place on its page. Here v runs up while page v runs
    // down, so fraction 0 gives uv.v1, the bottom edge.
    auto page = [&](float fu, float fv) {
        return engine::Vec2{uv.u0 + (uv.u1 - uv.u0) * fu, uv.v1 - (uv.v1 - uv.v0) * fv};
    };
    auto screen = [&](engine::Vec2 local) {
        const engine::Vec2 p = place.Apply(local);
        return engine::Vec2{p.x, static_cast<float>(height) - p.y};
    };
    // Cells of at most kCell pixels: large triangles sample the wrong texels in SDL's software path.
    constexpr float kCell = 192.0f;
    // Edge lengths are measured after placement, so scale and rotation count: an edge of 500
    // pixels gives 3 cells, and a zero-length one still gives 1.
    const engine::Vec2 a = screen(lo), b = screen({hi.x, lo.y}), c = screen({lo.x, hi.y});
    const float across = std::hypot(b.x - a.x, b.y - a.y), up = std::hypot(c.x - a.x, c.y - a.y);
    const int nx = std::max(1, static_cast<int>(std::ceil(across / kCell)));
    const int ny = std::max(1, static_cast<int>(std::ceil(up / kCell)));
    std::vector<engine::Vertex2D> v;
    std::vector<int> idx;
    for (int j = 0; j < ny; ++j) {
        for (int i = 0; i < nx; ++i) {
            const float s0 = static_cast<float>(i) / nx, s1 = static_cast<float>(i + 1) / nx;
            const float t0 = static_cast<float>(j) / ny, t1 = static_cast<float>(j + 1) / ny;
            // Position and texture coordinate come from the same fractions, and neighbouring cells
            // compute their shared edge from equal values, so no gap opens between them.
            auto corner = [&](float s, float t) {
                const engine::Vec2 local{lo.x + (hi.x - lo.x) * s, lo.y + (hi.y - lo.y) * t};
                return engine::Vertex2D{screen(local), tint, page(u0 + (u1 - u0) * s, v0 + (v1 - v0) * t)};
            };
            const int base = static_cast<int>(v.size());
            v.push_back(corner(s0, t0));
            v.push_back(corner(s1, t0));
            v.push_back(corner(s1, t1));
            v.push_back(corner(s0, t1));
            v.push_back(corner((s0 + s1) * 0.5f, (t0 + t1) * 0.5f));
            // Each triangle joins two successive corners to the centre, vertex base + 4; the
            // modulo closes the fan from corner 3 back to corner 0.
            for (int k = 0; k < 4; ++k) idx.insert(idx.end(), {base + k, base + (k + 1) % 4, base + 4});
        }
    }
    Triangles(texture, v, idx);
}

void SheetCanvas::NineSlice(const engine::Sprite& sprite, float x, float yUp, float w, float h, float scale) {
    const engine::Sprite::Border& b = sprite.border;
    const float pw = static_cast<float>(sprite.pixelWidth), ph = static_cast<float>(sprite.pixelHeight);
    // The border fractions below divide by these sizes.
    if (pw <= 0 || ph <= 0) return;
    // Columns and rows: [outer edge, border, border, outer edge] in screen pixels and picture fractions.
    const float xs[4] = {x, x + b.left * scale, x + w - b.right * scale, x + w};
    const float ys[4] = {yUp, yUp + b.bottom * scale, yUp + h - b.top * scale, yUp + h};
    // Borders keep their scaled size while the middle stretches: a 100-pixel picture with side
    // borders of 20, drawn 300 wide at scale 0.5 from x 0, has edges 0, 10, 290, 300 and fractions
    // 0, 0.2, 0.8, 1.
    const float us[4] = {0, b.left / pw, 1 - b.right / pw, 1};
    const float vs[4] = {0, b.bottom / ph, 1 - b.top / ph, 1};
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            // A zero border, or a target too small to leave a middle, gives an empty or reversed
            // span, which is not drawn.
            if (xs[c + 1] <= xs[c] || ys[r + 1] <= ys[r]) continue;
            SpritePart(sprite, xs[c], ys[r], xs[c + 1] - xs[c], ys[r + 1] - ys[r], us[c], us[c + 1], vs[r],
                       vs[r + 1]);
        }
    }
}

bool SheetCanvas::WritePng(const std::string& path) {
    // The frame must be finished before its pixels are read. No new one is begun here.
    renderer->EndFrame();
    return engine::Screenshot::WritePng(*renderer, path);
}

}  // namespace artview
