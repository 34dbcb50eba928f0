/*
 * Turns the stored outline into fixtures through the ShapeBuilder. BuildShapes shifts the points
 * by the collider's offset and makes them counter-clockwise, which both the convexity test and the
 * ear clipping rely on. A small convex outline goes out whole; anything else is cut into
 * triangles, each added as its own shape.
 */
#include "engine/physics/PolygonCollider.h"

#include <box2d/b2_settings.h>

#include <algorithm>
#include <array>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/ShapeBuilder.h"

namespace engine {

namespace {

// Twice the signed area of triangle o, a, b: positive when b lies left of the line from o to a,
// zero when the three are in line.
float Cross(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Shoelace sum, positive for counter-clockwise points. The unit square (0,0), (1,0), (1,1), (0,1)
// adds 0 + 1 + 1 + 0, giving an area of 1.
float SignedArea(const std::vector<Vec2>& p) {
    float a = 0.0f;
    for (size_t i = 0; i < p.size(); ++i) {
        const Vec2& u = p[i];
        const Vec2& v = p[(i + 1) % p.size()];
        a += u.x * v.y - v.x * u.y;
    }
    return 0.5f * a;
}

// Counter-clockwise points: every turn is to the left (straight runs allowed).
bool IsConvex(const std::vector<Vec2>& ccw) {
    const size_t n = ccw.size();
    for (size_t i = 0; i < n; ++i) {
        if (Cross(ccw[i], ccw[(i + 1) % n], ccw[(i + 2) % n]) < 0.0f) return false;
    }
    return true;
}

// Expects a, b, c counter-clockwise. Points on the border count as inside, so a vertex touching a
// candidate ear's cut blocks it.
bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    return Cross(a, b, p) >= 0.0f && Cross(b, c, p) >= 0.0f && Cross(c, a, p) >= 0.0f;
}

// Ear clipping of a simple counter-clockwise polygon. Returns false if it is not simple.
bool Triangulate(const std::vector<Vec2>& ccw, std::vector<std::array<Vec2, 3>>& out) {
    std::vector<size_t> left(ccw.size());
    for (size_t i = 0; i < left.size(); ++i) left[i] = i;
    while (left.size() > 3) {
        bool clipped = false;
        const size_t n = left.size();
        for (size_t k = 0; k < n && !clipped; ++k) {
            const Vec2 a = ccw[left[(k + n - 1) % n]];
            const Vec2 b = ccw[left[k]];
            const Vec2 c = ccw[left[(k + 1) % n]];
            if (Cross(a, b, c) <= 0.0f) continue;  // a reflex or straight corner is no ear
            bool empty = true;
            for (size_t j = 0; j < n && empty; ++j) {
                if (j == k || j == (k + n - 1) % n || j == (k + 1) % n) continue;
                const Vec2 p = ccw[left[j]];
                // A repeated point equal to a corner would count as inside and block the ear.
                if (p == a || p == b || p == c) continue;
                empty = !InTriangle(p, a, b, c);
            }
            if (!empty) continue;
            out.push_back({a, b, c});
            left.erase(left.begin() + static_cast<long>(k));
            clipped = true;
        }
        // The triangles clipped so far stay in `out`, and the caller still uses them.
        if (!clipped) return false;
    }
    out.push_back({ccw[left[0]], ccw[left[1]], ccw[left[2]]});
    return true;
}

}  // namespace

void PolygonCollider::SetPoints(std::vector<Vec2> value) {
    pointList = std::move(value);
    GeometryChanged();
}

void PolygonCollider::BuildShapes(ShapeBuilder& builder) const {
    if (pointList.size() < 3) {
        if (!pointList.empty()) {
            Log::Warning("Collider on \"{}\": a polygon needs at least 3 points", gameObject().name);
        }
        return;
    }
    std::vector<Vec2> ccw;
    ccw.reserve(pointList.size());
    for (Vec2 p : pointList) ccw.push_back(p + offset());
    if (SignedArea(ccw) < 0.0f) std::reverse(ccw.begin(), ccw.end());
    // A convex outline of 9 points exceeds the limit and is clipped instead.
    if (ccw.size() <= static_cast<size_t>(b2_maxPolygonVertices) && IsConvex(ccw)) {
        builder.AddPolygon(ccw);
        return;
    }
    std::vector<std::array<Vec2, 3>> triangles;
    if (!Triangulate(ccw, triangles)) {
        Log::Warning("Collider on \"{}\": polygon crosses itself; only part of it collides",
                     gameObject().name);
    }
    for (const auto& t : triangles) builder.AddPolygon(t);
}

}  // namespace engine
