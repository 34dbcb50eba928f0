/*
 * Each Add method maps its points into body space first and checks them there, so the limits apply
 * to the scaled size. A shape that passes goes to Make, which creates the fixture and appends it
 * to the caller's list; a rejected one leaves that list untouched. The body, owner name and list
 * are held by reference and must outlive the builder.
 */
#include "engine/physics/ShapeBuilder.h"

#include <box2d/b2_body.h>
#include <box2d/b2_chain_shape.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_edge_shape.h>
#include <box2d/b2_polygon_shape.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/PhysicsMath.h"

namespace engine {

namespace {

// Box2D welds points closer than half a linear slop; keep well clear of that.
constexpr float kMinPointDistance = b2_linearSlop;
// Smallest polygon area Box2D can take a centroid of without asserting, with a margin (m²).
constexpr float kMinPolygonArea = 1e-5f;

float SignedArea(std::span<const b2Vec2> p) {
    float a = 0.0f;
    for (size_t i = 0; i < p.size(); ++i) {
        const b2Vec2& u = p[i];
        const b2Vec2& v = p[(i + 1) % p.size()];
        a += u.x * v.y - v.x * u.y;
    }
    return 0.5f * a;
}

}  // namespace

ShapeBuilder::ShapeBuilder(b2Body& body, const ShapeFrame& frame, const b2FixtureDef& base,
                           const std::string& ownerName, std::vector<b2Fixture*>& out)
    : body(body), frame(frame), base(base), ownerName(ownerName), out(out) {}

// A mirrored axis counts by its size: a scale of (-3, 2) gives 3.
float ShapeBuilder::RadiusScale() const {
    return std::max(std::fabs(frame.scale.x), std::fabs(frame.scale.y));
}

// Scales, then rotates, then shifts, so an uneven scale acts along the object's own axes. With
// origin (1, 0), a quarter turn and scale (2, 1), the point (1, 0) becomes (2, 0), then (0, 2),
// then (1, 2).
Vec2 ShapeBuilder::ToBody(Vec2 local) const {
    Vec2 s{local.x * frame.scale.x, local.y * frame.scale.y};
    float c = std::cos(frame.angle), n = std::sin(frame.angle);
    return frame.origin + Vec2{s.x * c - s.y * n, s.x * n + s.y * c};
}

void ShapeBuilder::Make(const b2Shape& shape) {
    b2FixtureDef def = base;
    // CreateFixture clones the shape, so callers can pass one that lives on their stack.
    def.shape = &shape;
    out.push_back(body.CreateFixture(&def));
}

void ShapeBuilder::AddCircle(Vec2 localCenter, float radius) {
    // The negated comparison also rejects NaN, which fails every ordering test.
    if (!(radius >= kMinPointDistance) || !std::isfinite(radius)) {
        Log::Warning("Collider on \"{}\": circle radius {} is too small; shape skipped", ownerName, radius);
        return;
    }
    b2CircleShape circle;
    circle.m_p = ToB2(ToBody(localCenter));
    circle.m_radius = radius;
    Make(circle);
}

void ShapeBuilder::AddPolygon(std::span<const Vec2> localPoints) {
    // Must come before the copy below, because `pts` has room for only b2_maxPolygonVertices
    // points.
    if (localPoints.size() < 3 || localPoints.size() > static_cast<size_t>(b2_maxPolygonVertices)) {
        Log::Warning("Collider on \"{}\": a convex piece needs 3 to {} points, got {}; shape skipped",
                     ownerName, b2_maxPolygonVertices, localPoints.size());
        return;
    }
    b2Vec2 pts[b2_maxPolygonVertices];
    for (size_t i = 0; i < localPoints.size(); ++i) {
        pts[i] = ToB2(ToBody(localPoints[i]));
        // NaN would slip through the distance and area tests below, since its comparisons are
        // false.
        if (!std::isfinite(pts[i].x) || !std::isfinite(pts[i].y)) {
            Log::Warning("Collider on \"{}\": polygon point is not finite; shape skipped", ownerName);
            return;
        }
    }
    std::span<const b2Vec2> placed{pts, localPoints.size()};
    // Compares all pairs, not just neighbours, because Box2D welds any two close points.
    for (size_t i = 0; i < placed.size(); ++i) {
        for (size_t j = i + 1; j < placed.size(); ++j) {
            if (b2Distance(placed[i], placed[j]) < kMinPointDistance) {
                Log::Warning("Collider on \"{}\": polygon points {} and {} coincide; shape skipped",
                             ownerName, i, j);
                return;
            }
        }
    }
    // Catches slivers whose points are well apart: a triangle 1 m long and 0.00001 m high has an
    // area of 0.000005. The absolute value is needed because a mirrored scale flips the winding.
    if (std::fabs(SignedArea(placed)) < kMinPolygonArea) {
        Log::Warning("Collider on \"{}\": polygon has no area; shape skipped", ownerName);
        return;
    }
    b2PolygonShape polygon;
    polygon.Set(pts, static_cast<int32>(localPoints.size()));
    Make(polygon);
}

void ShapeBuilder::AddChain(std::span<const Vec2> localPoints, bool loop, Vec2 prevGhost, Vec2 nextGhost) {
    // Our chains are hit from the left of their direction; Box2D's from the right. A mirrored scale turns
    // the sides over once more.
    bool mirrored = frame.scale.x * frame.scale.y < 0.0f;
    std::vector<b2Vec2> pts;
    pts.reserve(localPoints.size());
    for (Vec2 p : localPoints) {
        b2Vec2 q = ToB2(ToBody(p));
        if (!std::isfinite(q.x) || !std::isfinite(q.y)) {
            Log::Warning("Collider on \"{}\": chain point is not finite; shape skipped", ownerName);
            return;
        }
        // Points closer than the slop make Box2D assert; drop them (terrain is sampled far coarser).
        if (!pts.empty() && b2Distance(pts.back(), q) < kMinPointDistance) continue;
        pts.push_back(q);
    }
    // The loop above compares only consecutive points, so a closing point that repeats the first
    // is dropped here; CreateLoop closes the ring itself.
    if (loop && pts.size() > 2 && b2Distance(pts.front(), pts.back()) < kMinPointDistance) pts.pop_back();
    const size_t needed = loop ? 3 : 2;
    // Counts what is left after dropping close points, so a long but tightly packed input can
    // still be refused.
    if (pts.size() < needed) {
        Log::Warning("Collider on \"{}\": a {} needs at least {} distinct points, got {}; shape skipped",
                     ownerName, loop ? "loop" : "chain", needed, pts.size());
        return;
    }
    b2Vec2 prev = ToB2(ToBody(prevGhost));
    b2Vec2 next = ToB2(ToBody(nextGhost));
    // Reversing the run also exchanges its ends, so the ghosts must swap too: points 0, 1, 2 with
    // ghosts -1 and 3 become 2, 1, 0 with ghosts 3 and -1.
    if (!mirrored) {
        std::reverse(pts.begin(), pts.end());
        std::swap(prev, next);
    }
    b2ChainShape chain;
    if (loop) {
        chain.CreateLoop(pts.data(), static_cast<int32>(pts.size()));
    } else {
        chain.CreateChain(pts.data(), static_cast<int32>(pts.size()), prev, next);
    }
    Make(chain);
    madeChain = true;
}

void ShapeBuilder::AddEdge(Vec2 a, Vec2 b) {
    b2Vec2 p = ToB2(ToBody(a)), q = ToB2(ToBody(b));
    // Written as a negation so that NaN coordinates are refused as well.
    if (!(b2Distance(p, q) >= kMinPointDistance)) {
        Log::Warning("Collider on \"{}\": edge is too short; shape skipped", ownerName);
        return;
    }
    b2EdgeShape edge;
    edge.SetTwoSided(p, q);
    Make(edge);
}

}  // namespace engine
