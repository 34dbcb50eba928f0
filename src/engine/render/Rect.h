#pragma once
// Rect: an axis-aligned rectangle in world units (y up) for view rects, world bounds and sprite extents.
#include <algorithm>

#include "engine/core/Math.h"

namespace engine {

struct Rect {
    float x = 0.0f;  // left edge
    float y = 0.0f;  // bottom edge
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float width_, float height_)
        : x(x_), y(y_), width(width_), height(height_) {}

    static constexpr Rect FromMinMax(Vec2 min, Vec2 max) {
        return {min.x, min.y, max.x - min.x, max.y - min.y};
    }
    static constexpr Rect FromCenter(Vec2 center, Vec2 size) {
        return {center.x - size.x * 0.5f, center.y - size.y * 0.5f, size.x, size.y};
    }

    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vec2 min() const { return {x, y}; }
    constexpr Vec2 max() const { return {x + width, y + height}; }
    constexpr Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr Vec2 size() const { return {width, height}; }

    // Edges count as inside, so a point-sized bounds on the edge of a view is in it.
    constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x <= xMax() && p.y >= y && p.y <= yMax(); }
    constexpr bool Overlaps(const Rect& o) const {
        return x <= o.xMax() && o.x <= xMax() && y <= o.yMax() && o.y <= yMax();
    }
    // The smallest rect holding this one and p.
    Rect Encapsulated(Vec2 p) const {
        Vec2 lo{std::min(x, p.x), std::min(y, p.y)};
        Vec2 hi{std::max(xMax(), p.x), std::max(yMax(), p.y)};
        return FromMinMax(lo, hi);
    }
    Rect Encapsulated(const Rect& o) const { return Encapsulated(o.min()).Encapsulated(o.max()); }
    constexpr bool operator==(const Rect&) const = default;
};

}  // namespace engine
