#pragma once
// SkeletonRenderer: draws a SkeletonAnimation's figure: each slot's attachment in slot order, placed by
// its bone, tinted by the slot colour and `color`. Its world bounds (for culling and the visibility
// pass) are the attachments' area around the current pose. It stays on when the animation is switched
// off, so a paused figure is still drawn and still seen.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

class SkeletonAnimation;

class SkeletonRenderer : public Renderer {
public:
    Color color;  // multiplies every attachment

    void SetSource(SkeletonAnimation* animation);
    SkeletonAnimation* Source() const;  // not owning

    bool WorldBounds(Rect& out) const override;
    void Draw(DrawContext& context) override;

private:
    Ref<SkeletonAnimation> source;
    const void* cachedFigure = nullptr;  // not owning: identity of the figure the cache was made for
    int cachedSkin = -2;
    std::vector<const Sprite*> cache;  // not owning: the SpriteLibrary keeps them; per attachment
    std::vector<bool> cached;
};

}  // namespace engine
