#include "LevelComposite.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "CarAssembly.h"
#include "CarLayouts.h"
#include "HudMock.h"
#include "SheetCanvas.h"
#include "engine/render/Affine2D.h"

namespace artview {
namespace {

constexpr float kPpu = 100.0f;   // canvas pixels per world unit
constexpr float kViewH = 10.8f;  // the level camera's view height (half-height 5.4)
constexpr float kBottom = -kViewH / 2;

using engine::Vec2;
using engine::Vertex2D;

float Ground(float x) {
    return -2.7f + 0.8f * std::sin(x * 0.21f + 0.4f) + 0.3f * std::sin(x * 0.63f + 1.3f);
}

// The picture's view: world units across it (the height is always the camera's) and its left edge.
struct View {
    float width = 32.0f;
    float left = -16.0f;
    Vec2 ToCanvas(Vec2 world) const { return {(world.x - left) * kPpu, (world.y - kBottom) * kPpu}; }
};

// Page texture coordinates of the fractions (fu, fv) of a sprite's picture (v up).
Vec2 PageUv(const engine::Sprite& s, float fu, float fv) {
    return {s.uv.u0 + (s.uv.u1 - s.uv.u0) * fu, s.uv.v1 - (s.uv.v1 - s.uv.v0) * fv};
}

// Sutherland–Hodgman: the part of a convex polygon on the side of y ≥ limit (above) or y ≤ limit.
std::vector<Vec2> ClipY(const std::vector<Vec2>& poly, float limit, bool keepAbove) {
    std::vector<Vec2> out;
    auto inside = [&](Vec2 p) { return keepAbove ? p.y >= limit : p.y <= limit; };
    for (size_t i = 0; i < poly.size(); ++i) {
        Vec2 a = poly[i], b = poly[(i + 1) % poly.size()];
        if (inside(a)) out.push_back(a);
        if (inside(a) != inside(b)) {
            float t = (limit - a.y) / (b.y - a.y);
            out.push_back({a.x + (b.x - a.x) * t, limit});
        }
    }
    return out;
}

// The ground below the line filled with copies of a repeating picture, cut at copy edges so every
// triangle maps into one copy.
void DrawFill(SheetCanvas& canvas, const View& view, const engine::Sprite& fill) {
    const float tw = fill.size.x, th = fill.size.y;
    const float step = tw / 8.0f;
    std::vector<Vertex2D> v;
    std::vector<int> idx;
    const engine::Color white{1, 1, 1, 1};
    for (float x0 = std::floor(view.left / tw) * tw; x0 < view.left + view.width; x0 += step) {
        const float x1 = x0 + step;
        const float tileX = std::floor((x0 + step * 0.5f) / tw) * tw;
        const std::vector<Vec2> column = {
            {x0, kBottom - th}, {x1, kBottom - th}, {x1, Ground(x1)}, {x0, Ground(x0)}};
        const float top = std::max(Ground(x0), Ground(x1));
        for (float y0 = std::floor((kBottom - th) / th) * th; y0 < top; y0 += th) {
            std::vector<Vec2> cell = ClipY(ClipY(column, y0, true), y0 + th, false);
            if (cell.size() < 3) continue;
            // A fan around the cell's centre (see SheetCanvas::Quad for why not two triangles).
            Vec2 mid{0, 0};
            for (Vec2 p : cell) mid = {mid.x + p.x / cell.size(), mid.y + p.y / cell.size()};
            const int base = static_cast<int>(v.size());
            v.push_back({view.ToCanvas(mid), white, PageUv(fill, (mid.x - tileX) / tw, (mid.y - y0) / th)});
            for (Vec2 p : cell) {
                v.push_back({view.ToCanvas(p), white, PageUv(fill, (p.x - tileX) / tw, (p.y - y0) / th)});
            }
            const int n = static_cast<int>(cell.size());
            for (int k = 0; k < n; ++k) idx.insert(idx.end(), {base, base + 1 + k, base + 1 + (k + 1) % n});
        }
    }
    const engine::TextureId texture = fill.Texture(canvas.Draw().renderer());
    std::vector<Vertex2D> screen = v;
    for (Vertex2D& p : screen) p.position.y = static_cast<float>(canvas.Height()) - p.position.y;
    canvas.Triangles(texture, screen, idx);
}

// A ribbon of the edge strip along the ground line: the strip's pivot height lies on the line, its
// picture repeats along the line's length.
void DrawEdge(SheetCanvas& canvas, const View& view, const engine::Sprite& edge) {
    const float w = edge.size.x, h = edge.size.y;
    const float below = edge.pivot.y * h, above = h - below;
    // Samples along the line with extra ones where a copy of the picture ends.
    struct Sample {
        Vec2 p;
        float s;
    };
    std::vector<Sample> samples;
    float s = 0;
    Vec2 prev{view.left - 1, Ground(view.left - 1)};
    samples.push_back({prev, 0});
    for (float x = view.left - 1 + 0.05f; x <= view.left + view.width + 1; x += 0.05f) {
        Vec2 p{x, Ground(x)};
        const float len = std::hypot(p.x - prev.x, p.y - prev.y);
        const float next = std::floor(s / w + 1e-5f) * w + w;
        if (s + len > next) {
            float t = (next - s) / len;
            Vec2 q{prev.x + (p.x - prev.x) * t, Ground(prev.x + (p.x - prev.x) * t)};
            samples.push_back({q, next});
        }
        s += len;
        samples.push_back({p, s});
        prev = p;
    }
    auto normal = [](float x) {
        const float d = (Ground(x + 0.01f) - Ground(x - 0.01f)) / 0.02f;
        const float l = std::hypot(1.0f, d);
        return Vec2{-d / l, 1.0f / l};
    };
    std::vector<Vertex2D> v;
    std::vector<int> idx;
    const engine::Color white{1, 1, 1, 1};
    for (size_t i = 0; i + 1 < samples.size(); ++i) {
        const Sample a = samples[i], b = samples[i + 1];
        const float tile = std::floor((a.s + b.s) * 0.5f / w);
        const float ua = a.s / w - tile, ub = b.s / w - tile;
        const Vec2 na = normal(a.p.x), nb = normal(b.p.x);
        const int base = static_cast<int>(v.size());
        auto add = [&](Vec2 p, Vec2 n, float d, float u, float fv) {
            Vec2 c = view.ToCanvas({p.x + n.x * d, p.y + n.y * d});
            c.y = static_cast<float>(canvas.Height()) - c.y;
            v.push_back({c, white, PageUv(edge, u, fv)});
        };
        add(a.p, na, -below, ua, 0);
        add(b.p, nb, -below, ub, 0);
        add(b.p, nb, above, ub, 1);
        add(a.p, na, above, ua, 1);
        const Vec2 m{(a.p.x + b.p.x) * 0.5f, (a.p.y + b.p.y) * 0.5f};
        add(m, {(na.x + nb.x) * 0.5f, (na.y + nb.y) * 0.5f}, (above - below) * 0.5f, (ua + ub) * 0.5f, 0.5f);
        for (int k = 0; k < 4; ++k) idx.insert(idx.end(), {base + k, base + (k + 1) % 4, base + 4});
    }
    canvas.Triangles(edge.Texture(canvas.Draw().renderer()), v, idx);
}

}  // namespace

bool LevelComposite::Render(int level, int car, bool hud, const std::string& outPath) {
    const std::string lv = "level" + std::to_string(level);
    View view;
    if (hud) view = {19.2f, -9.6f};  // one 1920 × 1080 screen
    const float kLeft = view.left, kViewW = view.width;
    const int width = static_cast<int>(kViewW * kPpu), height = static_cast<int>(kViewH * kPpu);
    SheetCanvas canvas(width, height, engine::Color::FromHex(0x808080));
    if (!canvas.IsValid()) return false;
    bool ok = true;
    auto get = [&](const std::string& name) {
        const engine::Sprite* s = library.Get(name);
        if (!s) {
            std::fprintf(stderr, "artview: missing %s\n", name.c_str());
            ok = false;
        }
        return s;
    };

    // Background: panel 1 in the middle, 3 on its left and 2 on its right, each stretched to the
    // view's height keeping its shape.
    const std::string order[3] = {"backgrounds/" + lv + "_panel3", "backgrounds/" + lv + "_panel1",
                                  "backgrounds/" + lv + "_panel2"};
    for (int i = 0; i < 3; ++i) {
        const engine::Sprite* panel = get(order[i]);
        if (!panel) continue;
        const float scale = kViewH / panel->size.y;
        const float pw = panel->size.x * scale;
        const float left = -pw * 1.5f + pw * static_cast<float>(i);
        // In strips, skipping those out of view: one huge, mostly off-screen quad leaves gaps in the
        // software renderer's triangles.
        constexpr int kStrips = 12;
        for (int k = 0; k < kStrips; ++k) {
            const float x0 = left + pw * static_cast<float>(k) / kStrips,
                        x1 = left + pw * static_cast<float>(k + 1) / kStrips;
            if (x1 < kLeft || x0 > kLeft + kViewW) continue;
            // Each strip overlaps the next by a pixel (with the matching picture) so no hairline shows.
            const float overlap = k + 1 < kStrips ? 1.0f / kPpu : 0.0f;
            const Vec2 a = view.ToCanvas({x0, kBottom});
            canvas.SpritePart(*panel, a.x, a.y, (x1 - x0 + overlap) * kPpu, kViewH * kPpu,
                              static_cast<float>(k) / kStrips,
                              (static_cast<float>(k + 1) + overlap / pw * kStrips) / kStrips, 0.0f, 1.0f);
        }
    }

    // Props of the level, spread along the ground, behind the fill.
    std::vector<std::string> props;
    for (const std::string& n : files.Names("backgrounds")) {
        if (n.rfind("backgrounds/" + lv + "_prop_", 0) == 0) props.push_back(n);
    }
    const float spacing = props.empty() ? 0.0f : (kViewW - 4.0f) / static_cast<float>(props.size());
    for (size_t i = 0; i < props.size(); ++i) {
        const engine::Sprite* p = get(props[i]);
        if (!p) continue;
        const float x = kLeft + 2.0f + spacing * (static_cast<float>(i) + 0.5f);
        if (std::fabs(x + 3.0f) < 3.0f) continue;  // keep the car's place clear
        const Vec2 at = view.ToCanvas({x, Ground(x) - 0.15f});
        canvas.Sprite(*p, at.x, at.y, kPpu);
    }

    if (const engine::Sprite* fill = get("terrain/" + lv + "_fill")) DrawFill(canvas, view, *fill);
    if (const engine::Sprite* edge = get("terrain/" + lv + "_edge")) DrawEdge(canvas, view, *edge);

    // A few obstacles ahead of the car.
    const char* obstacles[] = {"obstacles/crate1_wooden", "obstacles/crate0_light", "obstacles/barrel_red",
                               "obstacles/crate3_metal", "obstacles/barrel_green"};
    float ox = 3.0f;
    for (const char* name : obstacles) {
        const engine::Sprite* o = get(name);
        if (!o) continue;
        const Vec2 at = view.ToCanvas({ox, Ground(ox) + o->size.y * o->pivot.y});
        canvas.Sprite(*o, at.x, at.y, kPpu);
        ox += o->size.x + 0.8f;
    }

    // The car on the slope, wheels on the ground.
    const auto& cars = CarLayouts();
    const int index = car >= 0 ? car : level - 1;
    if (index >= 0 && index < static_cast<int>(cars.size())) {
        const CarLayout& c = cars[index];
        const float cx = -3.0f;
        const float rear = cx + c.wheels.front().x, front = cx + c.wheels.back().x;
        const float degrees = std::atan2(Ground(front) - Ground(rear), front - rear) * 57.29578f;
        float lowest = 0.0f;
        for (Vec2 w : c.wheels) lowest = std::min(lowest, w.y - c.wheelRadius);
        const float y = (Ground(rear) + Ground(front)) * 0.5f - lowest;
        const Vec2 at = view.ToCanvas({cx, y});
        ok = CarAssembly::DrawCar(canvas, library, c, at.x, at.y, kPpu, degrees, 1, true) && ok;
    }
    if (hud) {
        ok = HudMock(library).Draw(canvas) && ok;
    } else {
        canvas.Label(lv, 16, 16, 3, engine::Color::FromHex(0xffffff));
    }
    if (!canvas.WritePng(outPath)) return false;
    std::printf("wrote %s\n", outPath.c_str());
    return ok;
}

}  // namespace artview
