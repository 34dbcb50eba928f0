#pragma once
// BoxCollider: a rectangle of `size` (metres, before scale) centred on the collider's offset.
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    Vec2 size() const { return sizeValue; }
    void SetSize(Vec2 value);

protected:
    void BuildShapes(ShapeBuilder& builder) const override;

private:
    Vec2 sizeValue{1.0f, 1.0f};
};

}  // namespace engine
