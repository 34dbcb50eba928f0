/*
 * Gives the builder a circle whose centre is in local units but whose radius is already scaled.
 */
#include "engine/physics/CircleCollider.h"

#include "engine/physics/ShapeBuilder.h"

namespace engine {

void CircleCollider::SetRadius(float value) {
    radiusValue = value;
    GeometryChanged();
}

void CircleCollider::BuildShapes(ShapeBuilder& builder) const {
    builder.AddCircle(offset(), radiusValue * builder.RadiusScale());
}

}  // namespace engine
