/*
 * Works out the colour of a paint at a point, projecting the point onto the gradient line and
 * blending the two stops around the resulting offset.
 */
#include "engine/render/VectorArt.h"

namespace engine {

Color VectorArt::Paint::At(Vec2 p) const {
    if (kind == Kind::Solid) return color;
    if (kind == Kind::None || stops.empty()) return Color(0, 0, 0, 0);
    return AtOffset(OffsetAt(p));
}

float VectorArt::Paint::OffsetAt(Vec2 p) const {
    // Offset of p projected on the from→to line, 0 at `from`, 1 at `to`.
    Vec2 d = to - from;
    float len2 = d.SqrLength();
    // From (0,0) to (4,0), the point (1,3) gives 4 / 16 = 0.25.
    return len2 > 0.0f ? Vec2::Dot(p - from, d) / len2 : 0.0f;
}

Color VectorArt::Paint::AtOffset(float t) const {
    if (stops.empty()) return Color(0, 0, 0, 0);
    if (t <= stops.front().offset) return stops.front().color;
    if (t >= stops.back().offset) return stops.back().color;
    for (size_t i = 1; i < stops.size(); ++i) {
        if (t <= stops[i].offset) {
            const GradientStop& a = stops[i - 1];
            const GradientStop& b = stops[i];
            float span = b.offset - a.offset;
            // With stops at 0.2 and 0.6, t = 0.3 blends a quarter of the way from the first to the
            // second.
            return Color::Lerp(a.color, b.color, span > 0.0f ? (t - a.offset) / span : 1.0f);
        }
    }
    return stops.back().color;
}

}  // namespace engine
