#include "engine/render/DrawContext.h"

#include <algorithm>
#include <cmath>

namespace engine {

DrawContext::DrawContext(Renderer2D& renderer, const Affine2D& toScreen, const Rect& viewRect)
    : target(renderer), worldToScreen(toScreen), view(viewRect) {}

void DrawContext::Submit(TextureId texture, std::span<const Vertex2D> vertices, std::span<const int> indices,
                         BlendMode blend) {
    // Alpha-blended draws take the renderer's plain call, which every renderer answers (some only
    // override that one); only additive draws need the blend-aware call.
    if (blend == BlendMode::Alpha) {
        target.DrawTriangles(texture, vertices, indices);
    } else {
        target.DrawTriangles(texture, vertices, indices, blend);
    }
}

void DrawContext::DrawSpriteQuad(const Sprite& sprite, const Affine2D& world, Color tint, Vec2 min, Vec2 max,
                                 float uMin, float uMax, float vMin, float vMax, BlendMode blend) {
    TextureId texture = sprite.Texture(target);
    if (texture == 0) return;
    const Affine2D m = worldToScreen * world;
    // Fractions of the picture (v up) to page texture coordinates (v down).
    const Sprite::UvRect& uv = sprite.uv;
    auto u = [&](float f) { return uv.u0 + (uv.u1 - uv.u0) * f; };
    auto v = [&](float f) { return uv.v1 - (uv.v1 - uv.v0) * f; };
    const Vertex2D quad[4] = {
        {m.Apply({min.x, min.y}), tint, {u(uMin), v(vMin)}},
        {m.Apply({max.x, min.y}), tint, {u(uMax), v(vMin)}},
        {m.Apply({max.x, max.y}), tint, {u(uMax), v(vMax)}},
        {m.Apply({min.x, max.y}), tint, {u(uMin), v(vMax)}},
    };
    static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
    Submit(texture, quad, kQuad, blend);
}

void DrawContext::DrawSprite(const Sprite& sprite, const Affine2D& world, Color tint, bool flipX, bool flipY,
                             BlendMode blend) {
    DrawSpriteTiled(sprite, world, tint, 0.0f, flipX, flipY, blend);
}

void DrawContext::DrawSpriteTiled(const Sprite& sprite, const Affine2D& world, Color tint, float width,
                                  bool flipX, bool flipY, BlendMode blend) {
    const float w = sprite.size.x, h = sprite.size.y;
    if (w <= 0.0f || h <= 0.0f) return;
    const float total = width > 0.0f ? width : w;
    // Local space: origin at the pivot of the whole strip. A flip mirrors about that origin.
    const Affine2D flipped = world * Affine2D::Scale({flipX ? -1.0f : 1.0f, flipY ? -1.0f : 1.0f});
    const float left = -sprite.pivot.x * total, bottom = -sprite.pivot.y * h;
    if (width <= 0.0f) {
        DrawSpriteQuad(sprite, flipped, tint, {left, bottom}, {left + w, bottom + h}, 0.0f, 1.0f, 0.0f, 1.0f,
                       blend);
        return;
    }
    // Copies share their edge x exactly (left + i·w), so neighbours meet without a gap or overlap.
    constexpr int kMaxCopies = 4096;  // a strip of a whole level's width stays bounded
    const int whole = static_cast<int>(std::floor(total / w + 1e-4f));
    const int copies = std::min(kMaxCopies, whole);
    // A strip may run the length of a level: copies outside the view are skipped.
    auto inView = [&](float x0, float x1) {
        const Vec2 c[4] = {flipped.Apply({x0, bottom}), flipped.Apply({x1, bottom}),
                           flipped.Apply({x1, bottom + h}), flipped.Apply({x0, bottom + h})};
        Rect r = Rect::FromMinMax(c[0], c[0]);
        for (const Vec2& p : c) r = r.Encapsulated(p);
        return r.Overlaps(view);
    };
    for (int i = 0; i < copies; ++i) {
        const float x0 = left + w * static_cast<float>(i), x1 = left + w * static_cast<float>(i + 1);
        if (inView(x0, x1)) {
            DrawSpriteQuad(sprite, flipped, tint, {x0, bottom}, {x1, bottom + h}, 0.0f, 1.0f, 0.0f, 1.0f,
                           blend);
        }
    }
    const float rest = total - w * static_cast<float>(copies);
    if (copies < kMaxCopies && rest > 1e-4f * w) {
        const float x0 = left + w * static_cast<float>(copies);
        if (inView(x0, left + total)) {
            DrawSpriteQuad(sprite, flipped, tint, {x0, bottom}, {left + total, bottom + h}, 0.0f, rest / w,
                           0.0f, 1.0f, blend);
        }
    }
}

void DrawContext::DrawWorldTriangles(TextureId texture, std::span<const Vertex2D> worldVertices,
                                     std::span<const int> indices, BlendMode blend) {
    scratch.assign(worldVertices.begin(), worldVertices.end());
    for (Vertex2D& v : scratch) v.position = worldToScreen.Apply(v.position);
    Submit(texture, scratch, indices, blend);
}

}  // namespace engine
