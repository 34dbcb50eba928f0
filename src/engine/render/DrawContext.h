#pragma once
// DrawContext: draws sprites and world-space triangles through a camera's world-to-screen map onto a
// Renderer2D. Consecutive draws of one atlas page end up in one draw call (the renderer batches).
// Skeleton attachments, sprite renderers and particles all draw through it.
#include <span>
#include <vector>

#include "engine/render/Affine2D.h"
#include "engine/render/Rect.h"
#include "engine/render/Renderer2D.h"
#include "engine/render/Sprite.h"

namespace engine {

class DrawContext {
public:
    DrawContext(Renderer2D& renderer, const Affine2D& worldToScreen, const Rect& viewRect);

    Renderer2D& renderer() const { return target; }
    const Affine2D& WorldToScreen() const { return worldToScreen; }
    // The camera's view in world units; drawers may skip what lies outside it.
    const Rect& ViewRect() const { return view; }

    // The sprite placed by `world` (its local space: world units, origin at the pivot), tinted by
    // `tint`. A flip mirrors the picture about the pivot.
    void DrawSprite(const Sprite& sprite, const Affine2D& world, Color tint, bool flipX = false,
                    bool flipY = false, BlendMode blend = BlendMode::Alpha);
    // The sprite repeated side by side across `width` world units (the last copy cut), the pivot
    // applying to the whole strip; copies outside the view rect are skipped. width <= 0 draws it once.
    void DrawSpriteTiled(const Sprite& sprite, const Affine2D& world, Color tint, float width,
                         bool flipX = false, bool flipY = false, BlendMode blend = BlendMode::Alpha);
    // A quad of the sprite's picture between local corners `min` and `max` (world units), with uv
    // taken as the fractions uMin..uMax, vMin..vMax of the picture (0–1, v up).
    void DrawSpriteQuad(const Sprite& sprite, const Affine2D& world, Color tint, Vec2 min, Vec2 max,
                        float uMin = 0.0f, float uMax = 1.0f, float vMin = 0.0f, float vMax = 1.0f,
                        BlendMode blend = BlendMode::Alpha);
    // Triangles given in world units (uv in the texture, 0–1); texture 0 draws plain colour.
    void DrawWorldTriangles(TextureId texture, std::span<const Vertex2D> worldVertices,
                            std::span<const int> indices, BlendMode blend = BlendMode::Alpha);

private:
    void Submit(TextureId texture, std::span<const Vertex2D> vertices, std::span<const int> indices,
                BlendMode blend);

    Renderer2D& target;
    Affine2D worldToScreen;
    Rect view;
    std::vector<Vertex2D> scratch;
};

}  // namespace engine
