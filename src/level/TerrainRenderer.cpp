/*
 * Turns a ground line into two triangle meshes and draws them. SetGround resets everything, works
 * out the bounds and length, then runs BuildFill and BuildEdge for the sprites it was given; Draw
 * only submits the stored vertices and indices. Both builders cut their geometry at the borders of
 * picture copies, so that each piece's texture coordinates stay within the sprite's area on its
 * page.
 */
#include "level/TerrainRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/DrawContext.h"
#include "engine/render/Sprite.h"

namespace game {
namespace {

using engine::Vec2;
using engine::Vertex2D;

// Page texture coordinates of the fractions (fu, fv) of a sprite's picture, v up.
Vec2 PageUv(const engine::Sprite& s, float fu, float fv) {
    // Page v runs the other way: fv = 0 gives v1 and fv = 1 gives v0.
    return {s.uv.u0 + (s.uv.u1 - s.uv.u0) * fu, s.uv.v1 - (s.uv.v1 - s.uv.v0) * fv};
}

// The part of a convex polygon above (keepAbove) or below a horizontal line.
void ClipY(const std::vector<Vec2>& poly, float limit, bool keepAbove, std::vector<Vec2>& out) {
    // Walks the polygon's edges, keeping inside corners and adding a point at each crossing. `out`
    // must be a different vector from `poly`, since it is cleared first.
    out.clear();
    auto inside = [&](Vec2 p) { return keepAbove ? p.y >= limit : p.y <= limit; };
    for (size_t i = 0; i < poly.size(); ++i) {
        const Vec2 a = poly[i], b = poly[(i + 1) % poly.size()];
        if (inside(a)) out.push_back(a);
        if (inside(a) != inside(b)) {
            // One end is inside and the other outside, so their heights differ and the division is
            // sound.
            const float t = (limit - a.y) / (b.y - a.y);
            out.push_back({a.x + (b.x - a.x) * t, limit});
        }
    }
}

Vec2 Normal(Vec2 a, Vec2 b) {
    const Vec2 d = (b - a).Normalized();
    // A quarter turn to the left, which points up for a line running right: direction (1, 0) gives
    // (0, 1).
    return {-d.y, d.x};
}

}  // namespace

void TerrainRenderer::SetGround(std::vector<Vec2> points, float bottom, const engine::Sprite* fill,
                                const engine::Sprite* edge, std::optional<Vec2> previous,
                                std::optional<Vec2> next, float edgeStart) {
    // Stored before the builders run, because they read the sprites from these fields.
    fillSprite = fill;
    edgeSprite = edge;
    fillVertices.clear();
    fillIndices.clear();
    edgeVertices.clear();
    edgeIndices.clear();
    hasBounds = points.size() >= 2;
    lineLength = 0.0f;
    if (!hasBounds) return;
    float top = points.front().y;
    for (size_t i = 0; i < points.size(); ++i) {
        top = std::max(top, points[i].y);
        if (i) lineLength += Vec2::Distance(points[i - 1], points[i]);
    }
    // The part of the edge picture above its pivot rises over the line, so the bounds grow by it:
    // height 2 with pivot 0.75 adds 0.5.
    const float above = edge ? edge->size.y * (1.0f - edge->pivot.y) : 0.0f;
    bounds = engine::Rect::FromMinMax({points.front().x, bottom}, {points.back().x, top + above});
    if (fill) BuildFill(points, bottom);
    if (edge) BuildEdge(points, previous, next, edgeStart);
}

void TerrainRenderer::BuildFill(const std::vector<Vec2>& line, float bottom) {
    const engine::Sprite& s = *fillSprite;
    const float tw = s.size.x, th = s.size.y;
    // A zero tile size would divide by zero below and keep the row loop from advancing.
    if (tw <= 0.0f || th <= 0.0f) return;
    std::vector<Vec2> column, lowerCut, cell;
    auto lineY = [&](size_t i, float x) {
        const Vec2 a = line[i], b = line[i + 1];
        return engine::math::Lerp(a.y, b.y, (x - a.x) / (b.x - a.x));
    };
    for (size_t i = 0; i + 1 < line.size(); ++i) {
        // The segment's column, cut where a copy of the picture ends so each piece maps into one copy.
        float x0 = line[i].x;
        while (x0 < line[i + 1].x) {
            // Tiles are counted from world zero, not from the chunk's start, so the pattern lines
            // up between chunks using the same picture. With tw = 4, x0 = 10 falls in the tile
            // from 8 to 12. The small term pushes an x0 rounded just short of a border into the
            // next tile.
            const float tileX = std::floor(x0 / tw + 1e-6f) * tw;
            const float x1 = std::min(line[i + 1].x, tileX + tw);
            if (x1 - x0 < 1e-5f) {
                x0 = x1 + 1e-5f;
                continue;
            }
            const float y0 = lineY(i, x0), y1 = lineY(i, x1);
            column = {{x0, bottom}, {x1, bottom}, {x1, y1}, {x0, y0}};
            const float topY = std::max(y0, y1);
            // Starts at the row border at or below the bottom: bottom -5 with th = 4 starts at -8,
            // and clipping the column drops the part under -5.
            for (float rowY = std::floor(bottom / th) * th; rowY < topY; rowY += th) {
                ClipY(column, rowY, true, lowerCut);
                ClipY(lowerCut, rowY + th, false, cell);
                if (cell.size() < 3) continue;
                const int base = static_cast<int>(fillVertices.size());
                for (Vec2 p : cell) {
                    // Depth is measured straight down from the line at the vertex's own x, clamped
                    // so that rounding can't read beyond the segment.
                    const float depth = lineY(i, std::clamp(p.x, line[i].x, line[i + 1].x)) - p.y;
                    // Brightness falls linearly: 1 at the line, 0.775 at 5 m, 0.55 from 10 m down.
                    const float shade =
                        1.0f - (1.0f - kDeepShade) * std::clamp(depth / kShadeDepth, 0.0f, 1.0f);
                    fillVertices.push_back({p, engine::Color(shade, shade, shade, 1.0f),
                                            PageUv(s, (p.x - tileX) / tw, (p.y - rowY) / th)});
                }
                // A fan from the first corner, which relies on the cell being convex: five corners
                // give three triangles.
                for (size_t k = 1; k + 1 < cell.size(); ++k) {
                    fillIndices.insert(fillIndices.end(),
                                       {base, base + static_cast<int>(k), base + static_cast<int>(k) + 1});
                }
            }
            x0 = x1;
        }
    }
}

void TerrainRenderer::BuildEdge(const std::vector<Vec2>& line, std::optional<Vec2> previous,
                                std::optional<Vec2> next, float edgeStart) {
    const engine::Sprite& s = *edgeSprite;
    const float w = s.size.x, h = s.size.y;
    if (w <= 0.0f || h <= 0.0f) return;
    const float below = s.pivot.y * h, above = h - below;
    // Vertex normals: the mean of the two segments' normals (the neighbour chunks' at the ends).
    std::vector<Vec2> normals(line.size());
    // Adjoining segments share the normal at their common point, so the ribbon bends there without
    // a gap or overlap. Only the direction of the sum matters, as it is normalized afterwards.
    for (size_t i = 0; i < line.size(); ++i) {
        Vec2 n{0, 0};
        if (i > 0) {
            n += Normal(line[i - 1], line[i]);
        } else if (previous) {
            n += Normal(*previous, line[0]);
        }
        if (i + 1 < line.size()) {
            n += Normal(line[i], line[i + 1]);
        } else if (next) {
            n += Normal(line[i], *next);
        }
        normals[i] = n.Normalized();
    }
    const engine::Color white{1, 1, 1, 1};
    float arc = edgeStart;
    for (size_t i = 0; i + 1 < line.size(); ++i) {
        const Vec2 a = line[i], b = line[i + 1];
        const float len = Vec2::Distance(a, b);
        // A repeated point has no direction and would divide by zero below.
        if (len <= 0.0f) continue;
        // Pieces of the segment, cut where a copy of the picture ends.
        float done = 0.0f;
        while (done < len - 1e-5f) {
            const float s0 = arc + done;
            const float tile = std::floor(s0 / w + 1e-6f);
            // Stops at the segment's end or the picture's end, whichever is nearer. With w = 4,
            // arc = 3 and len = 6 the pieces are 1, 4 and 1 long, with u running 0.75 to 1, 0 to 1
            // and 0 to 0.25.
            const float piece = std::min(len - done, (tile + 1.0f) * w - s0);
            const float t0 = done / len, t1 = (done + piece) / len;
            const Vec2 p0 = Vec2::Lerp(a, b, t0), p1 = Vec2::Lerp(a, b, t1);
            // A blend of two unit vectors is shorter than one, so it is normalized again to keep
            // the strip's thickness.
            const Vec2 n0 = Vec2::Lerp(normals[i], normals[i + 1], t0).Normalized();
            const Vec2 n1 = Vec2::Lerp(normals[i], normals[i + 1], t1).Normalized();
            const float u0 = s0 / w - tile, u1 = (s0 + piece) / w - tile;
            const int base = static_cast<int>(edgeVertices.size());
            edgeVertices.push_back({p0 - n0 * below, white, PageUv(s, u0, 0.0f)});
            edgeVertices.push_back({p1 - n1 * below, white, PageUv(s, u1, 0.0f)});
            edgeVertices.push_back({p1 + n1 * above, white, PageUv(s, u1, 1.0f)});
            edgeVertices.push_back({p0 + n0 * above, white, PageUv(s, u0, 1.0f)});
            edgeIndices.insert(edgeIndices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
            done += piece;
        }
        // Carries the arc length into the next segment so the picture continues instead of
        // restarting at each point.
        arc += len;
    }
}

bool TerrainRenderer::WorldBounds(engine::Rect& out) const {
    // `out` is left untouched when there is no ground.
    if (!hasBounds) return false;
    out = bounds;
    return true;
}

void TerrainRenderer::Draw(engine::DrawContext& context) {
    // The fill goes first so that the edge strip covers its upper border.
    if (fillSprite && !fillIndices.empty()) {
        context.DrawWorldTriangles(fillSprite->Texture(context.renderer()), fillVertices, fillIndices);
    }
    if (edgeSprite && !edgeIndices.empty()) {
        context.DrawWorldTriangles(edgeSprite->Texture(context.renderer()), edgeVertices, edgeIndices);
    }
}

}  // namespace game
