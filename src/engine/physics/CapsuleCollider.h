#pragma once
// CapsuleCollider: a rectangle with round ends, `size` (metres, before scale) across its bounding box.
// Vertical capsules have their round ends at top and bottom (radius half the width), horizontal ones at
// the sides. Built from two circles and a box, so rays and overlaps see the exact rounded outline; a
// capsule no longer than it is wide is a circle.
#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
public:
    enum class Direction { Vertical = 0, Horizontal = 1 };

    Vec2 size() const { return sizeValue; }
    void SetSize(Vec2 value);
    Direction direction() const { return dir; }
    void SetDirection(Direction value);

protected:
    void BuildShapes(ShapeBuilder& builder) const override;

private:
    Vec2 sizeValue{0.5f, 1.0f};
    Direction dir = Direction::Vertical;
};

}  // namespace engine
