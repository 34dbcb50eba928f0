#pragma once
// SheetCanvas: an off-screen picture in screen pixels for the viewer, with helpers for plain rectangles,
// checkerboards, labels and sprites. Sprite positions are given in pixels with y up from the bottom edge
// (like the world), rectangles and labels in pixels with y down from the top (like the screen).
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Affine2D.h"
#include "engine/render/DrawContext.h"
#include "engine/render/SdlRenderer2D.h"
#include "engine/render/Sprite.h"

namespace artview {

class SheetCanvas {
public:
    // Null renderer (and logged) when SDL cannot make the surface.
    SheetCanvas(int width, int height, engine::Color clear);
    bool IsValid() const { return renderer != nullptr; }
    int Width() const { return width; }
    int Height() const { return height; }

    void FillRect(float x, float y, float w, float h, engine::Color color);
    void FrameRect(float x, float y, float w, float h, float thickness, engine::Color color);
    void Checker(float x, float y, float w, float h, float square, engine::Color a, engine::Color b);
    void Label(const std::string& text, float x, float y, int scale, engine::Color color);
    // The sprite with its pivot at (x, yUp) pixels, `pixelsPerUnit` screen pixels per world unit.
    void Sprite(const engine::Sprite& sprite, float x, float yUp, float pixelsPerUnit, float degrees = 0.0f,
                engine::Color tint = {1, 1, 1, 1});
    // The sprite's picture stretched into a rectangle (y up, bottom-left at x, yUp) by its nine-slice
    // borders; `displayScale` is screen pixels per picture pixel for the borders.
    void NineSlice(const engine::Sprite& sprite, float x, float yUp, float w, float h, float displayScale);
    // The sprite placed by `place` (its local space in world units, origin at the pivot, to canvas pixels
    // with y up), as DrawContext::DrawSprite does.
    void SpriteAt(const engine::Sprite& sprite, const engine::Affine2D& place,
                  engine::Color tint = {1, 1, 1, 1});
    // A piece of the picture: fractions u0..u1, v0..v1 (v up) into the rectangle (y up).
    void SpritePart(const engine::Sprite& sprite, float x, float yUp, float w, float h, float u0, float u1,
                    float v0, float v1);
    engine::DrawContext& Draw() { return *context; }
    // Screen-pixel triangles (y down) of one texture (0: plain colour).
    void Triangles(engine::TextureId texture, const std::vector<engine::Vertex2D>& vertices,
                   const std::vector<int>& indices);

    bool WritePng(const std::string& path);

private:
    // A textured quad between local corners `lo` and `hi`, cut into cells that are fans of four triangles
    // around their centres: SDL's software geometry path mis-draws some two-triangle quads (half of one
    // shows another part of the page) and samples wrong texels in very large triangles.
    void Quad(const engine::Sprite& sprite, const engine::Affine2D& place, engine::Color tint,
              engine::Vec2 lo, engine::Vec2 hi, float u0, float u1, float v0, float v1);

    int width = 0, height = 0;
    std::unique_ptr<engine::SdlRenderer2D> renderer;
    std::unique_ptr<engine::DrawContext> context;
};

}  // namespace artview
