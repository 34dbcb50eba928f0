/*
 * Stores the ground as points with strictly rising x, which the constructor enforces and
 * everything else relies on: it permits binary search, keeps slope divisions away from zero and
 * lets the distance search stop early. Height, slope and distance queries find their segment
 * through SegmentAt.
 */
#include "run/TerrainProfile.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace game {

TerrainProfile::TerrainProfile(std::vector<engine::Vec2> input) {
    points.reserve(input.size());
    for (engine::Vec2 p : input) {
        // Compares with the last point kept, not the last one read: x values 0, 5, 3, 4, 6 leave
        // 0, 5, 6.
        if (!points.empty() && p.x <= points.back().x) continue;
        points.push_back(p);
    }
}

// Needs at least two points, since size() - 2 would wrap around below that; callers check first.
size_t TerrainProfile::SegmentAt(float x) const {
    auto it = std::upper_bound(points.begin(), points.end(), x,
                               [](float value, const engine::Vec2& p) { return value < p.x; });
    // With points at x = 0, 10, 20, x = 10 gives segment 1, the one starting there. x = 20 gives
    // 2, which the clamp below brings back to 1.
    size_t i = it == points.begin() ? 0 : static_cast<size_t>(it - points.begin()) - 1;
    return std::min(i, points.size() - 2);
}

float TerrainProfile::HeightAt(float x) const {
    if (points.empty()) return 0.0f;
    if (points.size() == 1 || x <= points.front().x) return points.front().y;
    if (x >= points.back().x) return points.back().y;
    const size_t i = SegmentAt(x);
    const engine::Vec2 a = points[i], b = points[i + 1];
    return engine::math::Lerp(a.y, b.y, (x - a.x) / (b.x - a.x));
}

float TerrainProfile::SlopeAt(float x) const {
    if (Empty() || x < points.front().x || x > points.back().x) return 0.0f;
    const size_t i = SegmentAt(x);
    const engine::Vec2 a = points[i], b = points[i + 1];
    return (b.y - a.y) / (b.x - a.x);
}

float TerrainProfile::DistanceTo(engine::Vec2 p) const {
    if (points.empty()) return std::numeric_limits<float>::max();
    if (points.size() == 1) return engine::Vec2::Distance(p, points.front());
    // Segments whose x span comes within the best distance so far can be closer; start near p.x.
    float best = std::numeric_limits<float>::max();
    auto segment = [&](size_t i) {
        const engine::Vec2 a = points[i], b = points[i + 1];
        const engine::Vec2 ab = b - a;
        // Clamping t keeps the nearest point on the segment instead of on its endless extension.
        const float t = std::clamp(engine::Vec2::Dot(p - a, ab) / ab.SqrLength(), 0.0f, 1.0f);
        best = std::min(best, engine::Vec2::Distance(p, a + ab * t));
    };
    const size_t start = SegmentAt(p.x);
    // The first segment is always measured, as best starts at the maximum. Later ones begin ever
    // farther right, so the first whose start lies beyond best ends the search.
    for (size_t i = start; i + 1 < points.size() && points[i].x - p.x <= best; ++i) segment(i);
    // The same going left, judged by each segment's right end; the test decrements i, so it begins
    // at start - 1.
    for (size_t i = start; i-- > 0 && p.x - points[i + 1].x <= best;) segment(i);
    return best;
}

TerrainProfile TerrainProfile::Simplified(float tolerance) const {
    if (points.size() < 3) return *this;
    // Whether the edge from points[from] to points[to] passes within the tolerance of every point between.
    auto covers = [&](size_t from, size_t to) {
        const engine::Vec2 a = points[from];
        const engine::Vec2 ab = points[to] - a;
        const float length = ab.Length();
        for (size_t k = from + 1; k < to; ++k) {
            const engine::Vec2 ap = points[k] - a;
            // The cross product is the distance from the edge times its length. For the edge (0,
            // 0) to (4, 0), point (2, 0.1) gives 0.4, within 0.8 at tolerance 0.2.
            if (std::abs(ap.x * ab.y - ap.y * ab.x) > tolerance * length) return false;
        }
        return true;
    };
    TerrainProfile out;
    out.points.push_back(points.front());
    // Each edge reaches as far along the line as it can; a point out of tolerance ends it.
    for (size_t from = 0, to = 1; to < points.size(); from = to, to = from + 1) {
        while (to + 1 < points.size() && covers(from, to + 1)) ++to;
        out.points.push_back(points[to]);
    }
    return out;
}

engine::Vec2 TerrainProfile::HeightRange(float x0, float x1) const {
    if (x1 < x0) std::swap(x0, x1);
    // Segments are straight, so extremes lie at the two ends or at a point between them.
    float lo = std::min(HeightAt(x0), HeightAt(x1));
    float hi = std::max(HeightAt(x0), HeightAt(x1));
    for (const engine::Vec2& p : points) {
        if (p.x < x0 || p.x > x1) continue;
        lo = std::min(lo, p.y);
        hi = std::max(hi, p.y);
    }
    return {lo, hi};
}

}  // namespace game
