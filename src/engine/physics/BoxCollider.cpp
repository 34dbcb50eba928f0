/*
 * Turns size and offset into four corners: a size of (2, 1) at offset (3, 0) spans x 2 to 4 and y
 * -0.5 to 0.5.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/physics/ShapeBuilder.h"

namespace engine {

void BoxCollider::SetSize(Vec2 value) {
    sizeValue = value;
    GeometryChanged();
}

void BoxCollider::BuildShapes(ShapeBuilder& builder) const {
    const Vec2 h = sizeValue * 0.5f;
    const Vec2 o = offset();
    const Vec2 corners[4] = {o + Vec2{-h.x, -h.y}, o + Vec2{h.x, -h.y}, o + Vec2{h.x, h.y},
                             o + Vec2{-h.x, h.y}};
    builder.AddPolygon(corners);
}

}  // namespace engine
