#pragma once
// VectorRasterizer: turns a VectorArt into RGBA8 pixels once, at load. Each shape becomes polygons
// (curves flattened to within a twentieth of a pixel, outlines as unions of segment quads and joins);
// coverage is exact across each row and sampled on 16 sub-rows per pixel, then composited in order (a
// large picture in bands of rows on several threads).
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/VectorArt.h"

namespace engine {

class VectorRasterizer {
public:
    using Contour = std::vector<Vec2>;

    static constexpr int kSubRows = 16;  // vertical samples per pixel

    // Pixels [x0, x1) × [y0, y1) of a picture, x right, y down.
    struct PixelBox {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        int Width() const { return x1 - x0; }
        int Height() const { return y1 - y0; }
        bool Empty() const { return x1 <= x0 || y1 <= y0; }
    };

    // Picture size in pixels for the art: size × pixelsPerUnit, at least 1, at most maxSide on
    // the longer side (the aspect is kept).
    static void PixelSize(const VectorArt& art, int maxSide, int& width, int& height);
    // Straight-alpha RGBA8 (see PixelFormat.h), row 0 at the top of the picture.
    static std::vector<uint32_t> Rasterize(const VectorArt& art, int width, int height);

    // Coverage 0–1 per pixel of closed contours given in pixel coordinates (x right, y down).
    static void Coverage(const std::vector<Contour>& contours, bool evenOdd, int width, int height,
                         std::vector<float>& coverage);
    // The same for the pixels of `box` only (row after row, box.Width() to a row; the box lies inside
    // the picture). Coverage outside the box must be 0, which holds for a box containing Bounds().
    static void CoverageIn(const std::vector<Contour>& contours, bool evenOdd, PixelBox box,
                           std::vector<float>& coverage);
    // The pixels contours in pixel coordinates may touch, with a pixel to spare, clipped to the
    // picture; empty when they lie outside it.
    static PixelBox Bounds(const std::vector<Contour>& contours, int width, int height);
    // The outline of a shape (art coordinates) as closed contours; `tolerance` is the largest
    // distance a flattened curve may stray from the true one.
    static std::vector<Contour> ShapeOutline(const VectorArt::Shape& shape, float tolerance);
    // A stroke along a polyline as contours whose non-zero union is the stroked area.
    static std::vector<Contour> StrokeContours(const Contour& line, bool closed,
                                               const VectorArt::Stroke& stroke, float tolerance);
};

}  // namespace engine
