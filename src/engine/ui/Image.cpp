#include "engine/ui/Image.h"

#include <algorithm>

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

void Image::PopulateSliced(UiMesh& mesh, const Rect& r, float cutLo, float cutHi) const {
    const Sprite& s = *spriteValue;
    const float pw = static_cast<float>(s.pixelWidth), ph = static_cast<float>(s.pixelHeight);
    // Borders in picture pixels, kept inside the picture.
    const float left = std::clamp(s.border.left, 0.0f, pw);
    const float right = std::clamp(s.border.right, 0.0f, pw - left);
    const float bottom = std::clamp(s.border.bottom, 0.0f, ph);
    const float top = std::clamp(s.border.top, 0.0f, ph - bottom);
    // Canvas size of the borders; both shrink together when the rectangle cannot hold them.
    auto fit = [](float a, float b, float room) {
        const float need = (a + b) * kBorderUnitsPerPixel;
        return need > room && need > 0.0f ? std::max(room, 0.0f) / need : 1.0f;
    };
    const float kx = fit(left, right, r.width) * kBorderUnitsPerPixel;
    const float ky = fit(bottom, top, r.height) * kBorderUnitsPerPixel;
    const float xs[4] = {r.xMin(), r.xMin() + left * kx, r.xMax() - right * kx, r.xMax()};
    const float ys[4] = {r.yMin(), r.yMin() + bottom * ky, r.yMax() - top * ky, r.yMax()};
    // Texture coordinates of the same lines; v grows downwards, so the picture's bottom is v1.
    const Sprite::UvRect& uv = s.uv;
    const float du = uv.u1 - uv.u0, dv = uv.v1 - uv.v0;
    const float us[4] = {uv.u0, uv.u0 + du * left / pw, uv.u1 - du * right / pw, uv.u1};
    const float vs[4] = {uv.v1, uv.v1 - dv * bottom / ph, uv.v0 + dv * top / ph, uv.v0};
    mesh.SetTexture(UiTexture::OfSprite(spriteValue));
    for (int i = 0; i < 3; ++i) {
        const float x0 = std::max(xs[i], cutLo), x1 = std::min(xs[i + 1], cutHi);
        if (x1 <= x0) continue;
        // A cut column keeps its own scale: the part shown is the part of the picture under it.
        const float span = xs[i + 1] - xs[i];
        auto u = [&](float x) { return us[i] + (us[i + 1] - us[i]) * (x - xs[i]) / span; };
        const float u0 = u(x0), u1 = u(x1);
        for (int j = 0; j < 3; ++j) {
            if (ys[j + 1] <= ys[j]) continue;
            mesh.AddQuad({x0, ys[j]}, {x1, ys[j + 1]}, color(), {u0, vs[j]}, {u1, vs[j + 1]});
        }
    }
}

void Image::Populate(UiMesh& mesh, const UiDrawContext& context) {
    Rect r = rectTransform().rect();
    if (type == Type::Sliced && spriteValue && spriteValue->pixelWidth > 0 && spriteValue->pixelHeight > 0) {
        if (fill <= 0.0f || r.width <= 0.0f || r.height <= 0.0f) return;
        float cutLo = r.xMin(), cutHi = r.xMax();
        if (fillOrigin == FillOrigin::Left) {
            cutHi = r.xMin() + r.width * fill;
        } else {
            cutLo = r.xMax() - r.width * fill;
        }
        PopulateSliced(mesh, r, cutLo, cutHi);
        return;
    }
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
    // A sliced image without a picture is a plain rectangle, filled like the Filled type.
    if (type == Type::Filled || type == Type::Sliced) {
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
