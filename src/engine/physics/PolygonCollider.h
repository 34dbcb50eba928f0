#pragma once
// PolygonCollider: a simple polygon of local points (metres, before scale, either winding). A convex
// polygon of up to 8 points is one shape; any other simple polygon is cut into triangles, so concave
// outlines (a car body, a broken plank) collide as drawn.
#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

class PolygonCollider : public Collider {
public:
    const std::vector<Vec2>& points() const { return pointList; }
    void SetPoints(std::vector<Vec2> value);

protected:
    void BuildShapes(ShapeBuilder& builder) const override;

private:
    std::vector<Vec2> pointList;
};

}  // namespace engine
