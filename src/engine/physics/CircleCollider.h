#pragma once
// CircleCollider: a circle of `radius` (metres, grown by the object's larger scale factor) at the offset.
#include "engine/physics/Collider.h"

namespace engine {

class CircleCollider : public Collider {
public:
    float radius() const { return radiusValue; }
    void SetRadius(float value);

protected:
    void BuildShapes(ShapeBuilder& builder) const override;

private:
    float radiusValue = 0.5f;
};

}  // namespace engine
