/*
 * Places a sprite in the world by running its pivot-relative rectangle through the object's
 * transform, both for drawing and for the world bounds, which are kept until something they depend
 * on changes.
 */
#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <tuple>

#include "engine/core/Transform.h"
#include "engine/render/SpriteLibrary.h"

namespace engine {

void SpriteRenderer::SetSprite(const std::string& name) { sprite = SpriteLibrary::Current().Get(name); }

Rect SpriteRenderer::LocalBounds() const {
    if (!sprite) return {};
    const float w = tiledWidth > 0.0f ? tiledWidth : sprite->size.x, h = sprite->size.y;
    float x0 = -sprite->pivot.x * w, y0 = -sprite->pivot.y * h;
    float x1 = x0 + w, y1 = y0 + h;
    // Mirroring about the pivot negates and swaps the ends: a width of 2 with pivot 0.25 spans
    // -0.5 to 1.5, and flipped -1.5 to 0.5.
    if (flipX) std::tie(x0, x1) = std::pair(-x1, -x0);
    if (flipY) std::tie(y0, y1) = std::pair(-y1, -y0);
    return Rect::FromMinMax({x0, y0}, {x1, y1});
}

bool SpriteRenderer::WorldBounds(Rect& out) const {
    if (!sprite) return false;
    const uint64_t pose = transform().PoseVersion();
    // The compared fields are public and can change without notice, so each is checked; any new
    // input to LocalBounds must join this test and KeptBounds.
    if (kept.pose == pose && kept.sprite == sprite && kept.flipX == flipX && kept.flipY == flipY &&
        kept.tiledWidth == tiledWidth) {
        out = kept.bounds;
        return true;
    }
    const Rect local = LocalBounds();
    const Affine2D m = Affine2D::FromTransform(transform());
    const Vec2 corners[4] = {m.Apply(local.min()), m.Apply({local.xMax(), local.yMin()}),
                             m.Apply(local.max()), m.Apply({local.xMin(), local.yMax()})};
    // All four corners are needed, since rotation can make any of them the extreme one.
    Rect r = Rect::FromMinMax(corners[0], corners[0]);
    for (const Vec2& c : corners) r = r.Encapsulated(c);
    kept = {sprite, flipX, flipY, tiledWidth, pose, r};
    out = r;
    return true;
}

void SpriteRenderer::Draw(DrawContext& context) {
    if (!sprite) return;
    context.DrawSpriteTiled(*sprite, Affine2D::FromTransform(transform()), color, tiledWidth, flipX, flipY,
                            additive ? BlendMode::Additive : BlendMode::Alpha);
}

}  // namespace engine
