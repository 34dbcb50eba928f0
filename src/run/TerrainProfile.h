#pragma once
// TerrainProfile: the ground line of a level as one polyline running left to right (x rising), with the
// ground height under any x, the slope there and the distance of a point from the line. The generator,
// the level builder, the free camera and the tests share it.
#include <vector>

#include "engine/core/Math.h"

namespace game {

// TerrainProfile: height queries on a left-to-right ground polyline.
class TerrainProfile {
public:
    TerrainProfile() = default;
    // Points in x order; a point whose x is not above the previous one is dropped.
    explicit TerrainProfile(std::vector<engine::Vec2> points);

    const std::vector<engine::Vec2>& Points() const { return points; }
    bool Empty() const { return points.size() < 2; }
    float MinX() const { return points.empty() ? 0.0f : points.front().x; }
    float MaxX() const { return points.empty() ? 0.0f : points.back().x; }

    // Ground height at x (metres), held at the end heights outside the line.
    float HeightAt(float x) const;
    // Rise over run of the segment under x (0 outside the line).
    float SlopeAt(float x) const;
    // Shortest distance of p from the line (metres).
    float DistanceTo(engine::Vec2 p) const;
    // Lowest and highest point between x0 and x1 (the line's points and the heights at both ends).
    engine::Vec2 HeightRange(float x0, float x1) const;
    // The same line with fewer, longer edges: a point is dropped where the straight edge over it passes
    // within `tolerance` (metres, measured square to the edge) of it and of every other point it replaces.
    // The ends are kept, and every point kept is one of the line's, so the two lines never lie farther
    // apart than the tolerance.
    TerrainProfile Simplified(float tolerance) const;

private:
    // Index i of the segment [i, i + 1] holding x, clamped to the line.
    size_t SegmentAt(float x) const;

    std::vector<engine::Vec2> points;
};

}  // namespace game
