#pragma once
// UiLine: a polyline through 2D points (local canvas units) drawn with a thickness; corners are
// mitred, and too sharp a corner (miter longer than kMiterLimit half-thicknesses) is bevelled with
// one extra triangle. An outline, when given, is the same polyline drawn wider beneath it in its own
// colour, so one line draws a road with its edges. The map draws its roads with it.
#include <vector>

#include "engine/ui/Graphic.h"

namespace engine {

class UiLine : public Graphic {
public:
    static constexpr float kMiterLimit = 2.0f;

    const std::vector<Vec2>& points() const { return pointList; }
    void SetPoints(std::vector<Vec2> points) { pointList = std::move(points); }
    float thickness = 10.0f;  // canvas units
    // The whole width of the outline drawn beneath the line (canvas units); none while it is not wider
    // than the line itself.
    float outlineThickness = 0.0f;
    Color outlineColor{0.0f, 0.0f, 0.0f, 1.0f};
    // Points per unit of length callers may ask for. A polyline of straight segments needs no
    // subdivision, so drawing does not use it; it is kept so a caller can read back what it set.
    float resolution = 1.0f;

    // Sum of the distances between consecutive points.
    float Length() const;
    void Populate(UiMesh& mesh, const UiDrawContext& context) override;
    // Hits within half the thickness (or the outline's) of a segment.
    bool HitTest(Vec2 local) const override;

private:
    // One strip of half-width h through the points, with the segments' directions.
    static void AddStrip(UiMesh& mesh, const std::vector<Vec2>& pts, const std::vector<Vec2>& dir, float h,
                         Color c, Vec2 uv);
    float HitWidth() const;

    std::vector<Vec2> pointList;
};

}  // namespace engine
