/*
 * Hands its polyline to the ShapeBuilder as one edge per neighbouring pair of points, each shifted
 * by the collider's offset.
 */
#include "engine/physics/EdgeCollider.h"

#include "engine/physics/ShapeBuilder.h"

namespace engine {

void EdgeCollider::SetPoints(std::vector<Vec2> value) {
    pointList = std::move(value);
    GeometryChanged();
}

void EdgeCollider::BuildShapes(ShapeBuilder& builder) const {
    // Four points give three edges; writing i + 1 keeps an empty list from wrapping below zero.
    for (size_t i = 0; i + 1 < pointList.size(); ++i) {
        builder.AddEdge(pointList[i] + offset(), pointList[i + 1] + offset());
    }
}

}  // namespace engine
