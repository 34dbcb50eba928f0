#pragma once
// VectorArt: a picture made of filled and outlined shapes (the content/art format, see
// content/art/README.md), read by VectorArtReader and rasterised once into the atlas.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Rect.h"
#include "engine/render/Sprite.h"

namespace engine {

struct VectorArt {
    struct GradientStop {
        float offset = 0.0f;  // 0–1 along the gradient
        Color color;
    };
    // A fill or outline colour: none, one colour, or a linear gradient between two points.
    struct Paint {
        enum class Kind { None, Solid, Linear };
        Kind kind = Kind::None;
        Color color;                      // Solid
        Vec2 from, to;                    // Linear: art coordinates where offset 0 and 1 lie
        std::vector<GradientStop> stops;  // Linear: sorted by offset
        // The colour at a point (art coordinates).
        Color At(Vec2 p) const;
        // Linear: where a point lies from `from` (0) to `to` (1). It changes at a fixed rate along any
        // line, so a row of pixels can step it instead of projecting each pixel.
        float OffsetAt(Vec2 p) const;
        // Linear: the colour at an offset.
        Color AtOffset(float t) const;
        bool IsVisible() const { return kind != Kind::None; }
    };
    struct Stroke {
        Paint paint;
        float width = 0.0f;  // art units
        bool roundJoins = true;
        bool roundCaps = false;
    };
    struct Shape {
        enum class Kind { Polygon, Circle, Ellipse, RoundedRect, Path };
        Kind kind = Kind::Polygon;
        std::vector<Vec2> points;   // Polygon, Path
        bool closed = true;         // Path: the last point joins the first
        Vec2 center;                // Circle, Ellipse
        Vec2 radii;                 // Circle (x = y), Ellipse
        float rotation = 0.0f;      // Ellipse, RoundedRect: degrees counter-clockwise about the centre
        Rect rect;                  // RoundedRect
        float cornerRadius = 0.0f;  // RoundedRect
        bool evenOdd = false;       // fill rule for self-crossing polygons (default non-zero)
        Paint fill;
        Stroke stroke;
        float opacity = 1.0f;
    };

    Vec2 size{1.0f, 1.0f};   // world units
    Vec2 pivot{0.5f, 0.5f};  // 0–1 of size, from the bottom-left
    float pixelsPerUnit = 100.0f;
    Rect viewBox{0, 0, 1, 1};  // art coordinates (y up) that cover the picture
    bool wrapX = false;        // the picture repeats side by side (its gutter wraps)
    bool wrapY = false;
    Sprite::Border border;      // nine-slice borders, picture pixels
    std::vector<Shape> shapes;  // drawn in order, later over earlier
    std::string image;          // instead of shapes: a PNG beside the file (relative name)
};

}  // namespace engine
