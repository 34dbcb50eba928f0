/*
 * Keeps a local polyline and passes it to the builder with the offset added, building the shapes
 * again after a change.
 */
#include "engine/physics/ChainCollider.h"

#include "engine/physics/ShapeBuilder.h"

namespace engine {

void ChainCollider::SetPoints(std::vector<Vec2> value, std::optional<Vec2> previousGhost,
                              std::optional<Vec2> next) {
    pointList = std::move(value);
    prevGhost = previousGhost;
    nextGhost = next;
    GeometryChanged();
}

void ChainCollider::SetLoop(bool value) {
    isLoop = value;
    GeometryChanged();
}

void ChainCollider::BuildShapes(ShapeBuilder& builder) const {
    if (pointList.size() < 2) return;
    std::vector<Vec2> pts;
    pts.reserve(pointList.size());
    for (Vec2 p : pointList) pts.push_back(p + offset());
    const size_t n = pts.size();
    // A missing ghost mirrors the neighbouring point outward: (0, 0) and (1, 0) give (-1, 0)
    // before and (2, 0) after, which needs the two points checked above.
    Vec2 prev = prevGhost ? *prevGhost + offset() : pts[0] * 2.0f - pts[1];
    Vec2 next = nextGhost ? *nextGhost + offset() : pts[n - 1] * 2.0f - pts[n - 2];
    builder.AddChain(pts, isLoop, prev, next);
}

}  // namespace engine
