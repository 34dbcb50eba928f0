/*
 * Draws the current pose of the source animation's skeleton and reports the world area it covers.
 * Both read the skeleton through the source on each call, so a changed figure is picked up without
 * telling the renderer. Sprites are looked up once per attachment and kept until the figure or
 * skin changes.
 */
#include "engine/anim/SkeletonRenderer.h"

#include <algorithm>

#include "engine/anim/FigureLibrary.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteLibrary.h"

namespace engine {

void SkeletonRenderer::SetSource(SkeletonAnimation* animation) { source = Ref<SkeletonAnimation>(animation); }

SkeletonAnimation* SkeletonRenderer::Source() const { return source.Get(); }

bool SkeletonRenderer::WorldBounds(Rect& out) const {
    SkeletonAnimation* a = source.Get();
    if (!a) return false;
    Rect local;
    if (!a->skeleton().LocalBounds(local)) return false;
    // Four corners are needed because the object may be rotated: a 2 by 2 box turned 45 degrees
    // needs an upright box about 2.83 wide, which two opposite corners alone would not give.
    const Affine2D m = Affine2D::FromTransform(transform());
    const Vec2 corners[4] = {m.Apply(local.min()), m.Apply({local.xMax(), local.yMin()}),
                             m.Apply(local.max()), m.Apply({local.xMin(), local.yMax()})};
    Rect r = Rect::FromMinMax(corners[0], corners[0]);
    for (const Vec2& c : corners) r = r.Encapsulated(c);
    out = r;
    return true;
}

void SkeletonRenderer::Draw(DrawContext& context) {
    SkeletonAnimation* a = source.Get();
    if (!a) return;
    Skeleton& skeleton = a->skeleton();
    const SkeletonData& data = skeleton.Data();
    // The skin is part of the check because the sprite lookup depends on it; the same attachment
    // can have another sprite under another skin.
    if (cachedFigure != &data || cachedSkin != skeleton.SkinIndex()) {
        cachedFigure = &data;
        cachedSkin = skeleton.SkinIndex();
        cache.assign(data.attachments.size(), nullptr);
        cached.assign(data.attachments.size(), false);
    }
    SpriteLibrary& sprites = SpriteLibrary::Current();
    const Affine2D object = Affine2D::FromTransform(transform());
    for (int s = 0; s < skeleton.SlotCount(); ++s) {
        const SkeletonData::Attachment* att = skeleton.SlotAttachment(s);
        if (!att) continue;
        const Color slotColor = skeleton.SlotColor(s);
        // Fully transparent slots are skipped before the lookup, so their sprites are not
        // requested until they show.
        if (slotColor.a <= 0.0f) continue;
        // The attachment points into this data's vector, so the pointer difference is its index in
        // both cache arrays.
        const size_t index = static_cast<size_t>(att - data.attachments.data());
        // A separate flag is needed because null is a valid cached result: an attachment without a
        // sprite is not looked up again each frame.
        if (!cached[index]) {
            cached[index] = true;
            cache[index] =
                FigureLibrary::AttachmentSprite(data, static_cast<int>(index), cachedSkin, sprites);
        }
        const Sprite* sprite = cache[index];
        if (!sprite) continue;
        const Color tint{slotColor.r * color.r, slotColor.g * color.g, slotColor.b * color.b,
                         std::clamp(slotColor.a * color.a, 0.0f, 1.0f)};
        // The attachment is placed in skeleton space first, then carried into the world by the
        // object's transform.
        context.DrawSprite(*sprite, object * skeleton.AttachmentTransform(s), tint);
    }
}

}  // namespace engine
