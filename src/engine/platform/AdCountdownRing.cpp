#include "engine/platform/AdCountdownRing.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// An annulus arc from `start` (radians) sweeping `sweep` clockwise, as quads between the two radii.
void AddArc(UiMesh& mesh, Vec2 centre, float inner, float outer, float start, float sweep, int segments,
            Color color, Vec2 uv) {
    if (segments <= 0 || sweep <= 0.0f) return;
    int previousIn = -1, previousOut = -1;
    for (int i = 0; i <= segments; ++i) {
        float a = start - sweep * static_cast<float>(i) / static_cast<float>(segments);
        Vec2 dir{std::cos(a), std::sin(a)};
        int in = mesh.AddVertex(centre + dir * inner, color, uv);
        int out = mesh.AddVertex(centre + dir * outer, color, uv);
        if (previousIn >= 0) {
            mesh.AddTriangle(previousIn, previousOut, out);
            mesh.AddTriangle(previousIn, out, in);
        }
        previousIn = in;
        previousOut = out;
    }
}

}  // namespace

void AdCountdownRing::Populate(UiMesh& mesh, const UiDrawContext& context) {
    Rect r = rectTransform().rect();
    float outer = std::min(r.width, r.height) * 0.5f;
    float inner = std::max(0.0f, outer - thickness);
    if (outer <= 0.0f) return;
    Vec2 centre{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    // Plain colour from the glyph page's white texel, so the ring batches with the texts around it.
    Vec2 uv;
    if (context.glyphs) {
        uv = context.glyphs->WhiteUv();
        mesh.SetTexture(UiTexture::GlyphAtlasPage(0));
    } else {
        mesh.SetTexture(UiTexture::Plain());
    }
    const float top = kPi * 0.5f;
    AddArc(mesh, centre, inner, outer, top, 2.0f * kPi, kSegments, trackColor, uv);
    int arcSegments = static_cast<int>(std::ceil(kSegments * fractionValue));
    AddArc(mesh, centre, inner, outer, top, 2.0f * kPi * fractionValue, arcSegments, color(), uv);
}

}  // namespace engine
