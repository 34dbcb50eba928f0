#include "engine/physics/CapsuleCollider.h"

#include <box2d/b2_common.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/ShapeBuilder.h"

namespace engine {

void CapsuleCollider::SetSize(Vec2 value) {
    sizeValue = value;
    GeometryChanged();
}

void CapsuleCollider::SetDirection(Direction value) {
    dir = value;
    GeometryChanged();
}

void CapsuleCollider::BuildShapes(ShapeBuilder& builder) const {
    const Vec2 scale{std::fabs(builder.Scale().x), std::fabs(builder.Scale().y)};
    if (scale.x < 1e-6f || scale.y < 1e-6f) {
        Log::Warning("Collider on \"{}\": capsule scaled to nothing; shape skipped", gameObject().name);
        return;
    }
    // Work in scaled metres along the capsule's own axes: `across` is the diameter, `along` the length.
    const bool vertical = dir == Direction::Vertical;
    const float across = vertical ? sizeValue.x * scale.x : sizeValue.y * scale.y;
    const float along = vertical ? sizeValue.y * scale.y : sizeValue.x * scale.x;
    const float radius = across * 0.5f;
    const float half = along * 0.5f - radius;  // from the centre to each round end's centre
    const Vec2 o = offset();
    if (half < b2_linearSlop) {
        builder.AddCircle(o, radius);
        return;
    }
    // Back to local (unscaled) units for the builder.
    const Vec2 axis = vertical ? Vec2{0.0f, half / scale.y} : Vec2{half / scale.x, 0.0f};
    builder.AddCircle(o + axis, radius);
    builder.AddCircle(o - axis, radius);
    const Vec2 h = vertical ? Vec2{radius / scale.x, half / scale.y} : Vec2{half / scale.x, radius / scale.y};
    const Vec2 corners[4] = {o + Vec2{-h.x, -h.y}, o + Vec2{h.x, -h.y}, o + Vec2{h.x, h.y},
                             o + Vec2{-h.x, h.y}};
    builder.AddPolygon(corners);
}

}  // namespace engine
