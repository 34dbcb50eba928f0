#include "engine/ui/Image.h"

#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Image::SetNativeSize() {
    if (!spriteValue) return;
    RectTransform& rt = rectTransform();
    rt.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal,
                                 static_cast<float>(spriteValue->pixelWidth));
    rt.SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, static_cast<float>(spriteValue->pixelHeight));
}

bool Image::PreferredSize(int axis, float& size) {
    if (!spriteValue) return false;
    size = static_cast<float>(axis == 0 ? spriteValue->pixelWidth : spriteValue->pixelHeight);
    return true;
}

void Image::Populate(UiMesh& mesh, const UiDrawContext& context) {
    Rect r = rectTransform().rect();
    if (preserveAspect && spriteValue && spriteValue->pixelWidth > 0 && spriteValue->pixelHeight > 0 &&
        r.height > 0) {
        float aspect =
            static_cast<float>(spriteValue->pixelWidth) / static_cast<float>(spriteValue->pixelHeight);
        Vec2 centre = r.center();
        if (r.width / r.height > aspect) {
            r = Rect::FromCenter(centre, {r.height * aspect, r.height});
        } else {
            r = Rect::FromCenter(centre, {r.width, r.width / aspect});
        }
    }
    Vec2 lo = r.min(), hi = r.max();
    // Texture coordinates at the bottom-left and top-right corners (v grows downwards).
    Vec2 uvLo{0, 1}, uvHi{1, 0};
    if (spriteValue) {
        uvLo = {spriteValue->uv.u0, spriteValue->uv.v1};
        uvHi = {spriteValue->uv.u1, spriteValue->uv.v0};
    }
    if (type == Type::Filled) {
        if (fill <= 0.0f) return;
        float w = (hi.x - lo.x) * fill, du = (uvHi.x - uvLo.x) * fill;
        if (fillOrigin == FillOrigin::Left) {
            hi.x = lo.x + w;
            uvHi.x = uvLo.x + du;
        } else {
            lo.x = hi.x - w;
            uvLo.x = uvHi.x - du;
        }
    }
    if (!spriteValue && context.glyphs) {
        // Plain colour from the glyph page's white texel: batches with the texts around it.
        Vec2 white = context.glyphs->WhiteUv();
        mesh.SetTexture(UiTexture::GlyphAtlasPage(0));
        mesh.AddQuad(lo, hi, color(), white, white);
        return;
    }
    mesh.SetTexture(UiTexture::OfSprite(spriteValue));
    mesh.AddQuad(lo, hi, color(), uvLo, uvHi);
}

}  // namespace engine
