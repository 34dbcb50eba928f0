#pragma once
// EdgeCollider: a two-sided polyline (one Box2D edge per segment), hit from either side: thin platforms,
// beams and walls that bodies may meet from above or below.
#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

class EdgeCollider : public Collider {
public:
    const std::vector<Vec2>& points() const { return pointList; }
    // Local points (metres, before scale).
    void SetPoints(std::vector<Vec2> value);

protected:
    void BuildShapes(ShapeBuilder& builder) const override;

private:
    std::vector<Vec2> pointList;
};

}  // namespace engine
