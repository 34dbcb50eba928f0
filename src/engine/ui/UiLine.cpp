#include "engine/ui/UiLine.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/GlyphAtlas.h"

namespace engine {
namespace {

Vec2 Normal(Vec2 d) { return {-d.y, d.x}; }
float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

}  // namespace

float UiLine::Length() const {
    float total = 0.0f;
    for (size_t i = 1; i < pointList.size(); ++i) total += Vec2::Distance(pointList[i - 1], pointList[i]);
    return total;
}

void UiLine::Populate(UiMesh& mesh, const UiDrawContext& context) {
    // Repeated points make no segment.
    std::vector<Vec2> pts;
    for (Vec2 p : pointList) {
        if (pts.empty() || Vec2::Distance(pts.back(), p) > 1e-4f) pts.push_back(p);
    }
    if (pts.size() < 2 || thickness <= 0.0f) return;
    // Plain colour; from the glyph page's white texel when drawing, so lines batch with texts.
    Vec2 uv;
    if (context.glyphs) {
        uv = context.glyphs->WhiteUv();
        mesh.SetTexture(UiTexture::GlyphAtlasPage(0));
    } else {
        mesh.SetTexture(UiTexture::Plain());
    }
    const size_t segments = pts.size() - 1;
    std::vector<Vec2> dir(segments);
    for (size_t s = 0; s < segments; ++s) dir[s] = (pts[s + 1] - pts[s]).Normalized();
    if (outlineThickness > thickness) AddStrip(mesh, pts, dir, outlineThickness * 0.5f, outlineColor, uv);
    AddStrip(mesh, pts, dir, thickness * 0.5f, color(), uv);
}

void UiLine::AddStrip(UiMesh& mesh, const std::vector<Vec2>& pts, const std::vector<Vec2>& dir, float h,
                      Color c, Vec2 uv) {
    // Offset of the two edge lines at point i for segment s: the miter where it is short enough,
    // else the segment's own normal (and a bevel triangle fills the gap).
    auto offsetAt = [&](size_t i, size_t s, bool& bevel) -> Vec2 {
        bevel = false;
        Vec2 n = Normal(dir[s]);
        if (i == 0 || i == pts.size() - 1) return n * h;
        Vec2 nPrev = Normal(dir[i - 1]), nNext = Normal(dir[i]);
        Vec2 m = (nPrev + nNext).Normalized();
        float cosHalf = Vec2::Dot(m, nNext);
        if (cosHalf <= 1e-4f || 1.0f / cosHalf > kMiterLimit) {
            bevel = true;
            return n * h;
        }
        return m * (h / cosHalf);
    };

    for (size_t s = 0; s < dir.size(); ++s) {
        bool bevelStart = false, bevelEnd = false;
        Vec2 o0 = offsetAt(s, s, bevelStart), o1 = offsetAt(s + 1, s, bevelEnd);
        int a = mesh.AddVertex(pts[s] + o0, c, uv), b = mesh.AddVertex(pts[s + 1] + o1, c, uv);
        int d = mesh.AddVertex(pts[s] - o0, c, uv), e = mesh.AddVertex(pts[s + 1] - o1, c, uv);
        mesh.AddTriangle(a, b, e);
        mesh.AddTriangle(a, e, d);
        if (bevelEnd) {
            // The gap is on the outside of the turn: the right side for a left turn.
            Vec2 p = pts[s + 1];
            float side = Cross(dir[s], dir[s + 1]) > 0.0f ? -1.0f : 1.0f;
            int centre = mesh.AddVertex(p, c, uv);
            int from = mesh.AddVertex(p + Normal(dir[s]) * (h * side), c, uv);
            int to = mesh.AddVertex(p + Normal(dir[s + 1]) * (h * side), c, uv);
            mesh.AddTriangle(centre, from, to);
        }
    }
}

float UiLine::HitWidth() const { return std::max(thickness, outlineThickness); }

bool UiLine::HitTest(Vec2 local) const {
    const float h = HitWidth() * 0.5f;
    for (size_t i = 1; i < pointList.size(); ++i) {
        Vec2 a = pointList[i - 1], b = pointList[i], ab = b - a;
        float len2 = ab.SqrLength();
        float t = len2 > 0.0f ? math::Clamp01(Vec2::Dot(local - a, ab) / len2) : 0.0f;
        if (Vec2::Distance(a + ab * t, local) <= h) return true;
    }
    return false;
}

}  // namespace engine
