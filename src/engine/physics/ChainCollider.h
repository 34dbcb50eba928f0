#pragma once
// ChainCollider: a one-sided polyline for terrain (a Box2D chain). It is hit from the left of the
// direction its points run: a terrain line running left to right is solid below and met from above;
// a clockwise loop is a solid block. Ghost points (the neighbours beyond each end, e.g. the last point of
// the previous terrain chunk and the first of the next) make bodies roll over chunk joins without
// catching; without them the ends are extended straight.
#include <optional>
#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

class ChainCollider : public Collider {
public:
    const std::vector<Vec2>& points() const { return pointList; }
    // Local points (metres, before scale); points closer than half a centimetre to the previous are dropped.
    void SetPoints(std::vector<Vec2> value, std::optional<Vec2> previousGhost = std::nullopt,
                   std::optional<Vec2> nextGhost = std::nullopt);
    bool loop() const { return isLoop; }
    void SetLoop(bool value);

protected:
    void BuildShapes(ShapeBuilder& builder) const override;

private:
    std::vector<Vec2> pointList;
    std::optional<Vec2> prevGhost;
    std::optional<Vec2> nextGhost;
    bool isLoop = false;
};

}  // namespace engine
