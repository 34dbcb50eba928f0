/*
 * Keeps a label's text and style, lays the text out on demand and turns the laid-out characters
 * into textured quads. SetText raises a version number; the parsed characters are compared with
 * that number, and each layout or measurement with a key holding it beside the style values it
 * depends on, so public style fields can change without notifying anything. Populate refreshes the
 * layout through textInfo first, because AddGlyphQuads reads the cached result directly. The font
 * face in FontLibrary and the inline sprite table are shared by all labels.
 */
#include "engine/ui/RichText.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/core/Engine.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

std::map<int, RichText::InlineSprite>& InlineSprites() {
    static std::map<int, RichText::InlineSprite> sprites;
    return sprites;
}

}  // namespace

void RichText::SetFontFace(FontFace face) { FontLibrary::Instance().SetCurrentFace(face); }
FontFace RichText::CurrentFontFace() { return FontLibrary::Instance().CurrentFace(); }
// The callback is stored and runs each time the sprite is resolved, so a label picks up a changed
// picture without a new layout.
void RichText::SetInlineSprite(int index, InlineSprite sprite) { InlineSprites()[index] = std::move(sprite); }
void RichText::ClearInlineSprites() { InlineSprites().clear(); }

// The name is looked up at resolve time, in whichever engine is current then; without an engine
// the result is null.
void RichText::SetInlineSpriteByName(int index, std::string spriteName) {
    SetInlineSprite(index, [name = std::move(spriteName)]() -> const Sprite* {
        return Engine::HasCurrent() ? SpriteLibrary::Current().Get(name) : nullptr;
    });
}

const Sprite* RichText::ResolveInlineSprite(int index) {
    auto& table = InlineSprites();
    // An entry wins even if its callback is empty or returns null: index 0 then skips the
    // library's coin, and AddGlyphQuads falls back to the atlas's own.
    if (auto it = table.find(index); it != table.end()) return it->second ? it->second() : nullptr;
    if (index == 0 && Engine::HasCurrent()) return SpriteLibrary::Current().Get(kCoinSpriteName);
    return nullptr;
}

void RichText::SetText(std::string_view value) {
    // Setting the same text again keeps the version, and with it the parsed characters and cached
    // layouts.
    if (value == source) return;
    source.assign(value);  // into the capacity the text had
    ++version;
}

void RichText::SetFontSize(float value) { size = std::max(0.0f, value); }

FontFace RichText::Face() const {
    return faceOverride ? *faceOverride : FontLibrary::Instance().CurrentFace();
}

const std::vector<RichTextMarkup::Char>& RichText::Parsed() {
    // The version starts at 1 and parsedVersion at 0, so the first call parses even an empty text.
    if (parsedVersion != version) {
        parsed = RichTextMarkup::Parse(source);
        parsedVersion = version;
    }
    return parsed;
}

int RichText::characterCount() { return static_cast<int>(Parsed().size()); }

TextLayout::Settings RichText::Settings(float pointSize, const Rect& rect) const {
    TextLayout::Settings s;
    s.face = Face();
    s.bold = bold;
    s.fontSize = pointSize;
    s.rect = rect;
    s.wordWrap = wordWrap;
    s.alignX = alignX;
    s.alignY = alignY;
    s.lineSpacing = lineSpacing;
    return s;
}

// The returned reference points at the cached layout, which a later call overwrites when the
// rectangle, text or style has changed.
const TextInfo& RichText::textInfo() {
    Rect r = rectTransform().rect();
    LayoutKey key{version,
                  r.width,
                  r.height,
                  size,
                  fontSizeMin,
                  fontSizeMax,
                  lineSpacing,
                  autoSize,
                  wordWrap,
                  bold,
                  static_cast<int>(Face()),
                  static_cast<int>(alignX),
                  static_cast<int>(alignY)};
    if (key == laidOut) return info;
    laidOut = key;
    const auto& chars = Parsed();
    if (!autoSize) {
        info = TextLayout::Layout(chars, Settings(size, r));
        return info;
    }
    // The largest whole size that fits; sizes are tried by halving the range.
    int lo = std::max(1, static_cast<int>(std::ceil(fontSizeMin)));
    // The limits are rounded inwards to whole sizes, 17.2 to 72.9 giving 18 to 72. If no whole
    // size lies between them, as with 20.5 to 20.8, both become 21.
    int hi = std::max(lo, static_cast<int>(std::floor(fontSizeMax)));
    auto fits = [&](int pt) {
        TextInfo t = TextLayout::Layout(chars, Settings(static_cast<float>(pt), r));
        // The small tolerance keeps float rounding from rejecting a text that fills the rectangle
        // exactly.
        return t.width <= r.width + 1e-3f && t.height <= r.height + 1e-3f;
    };
    int best = lo;
    if (fits(hi)) {
        best = hi;
    } else {
        // Relies on every size below a fitting one fitting too. With 18 to 72 and 40 the largest
        // fit, it tries 44, 30, 37, 40, 42 and 41, and ends with best at 40. If nothing fits, best
        // stays at the minimum.
        int a = lo, b = hi - 1;
        while (a <= b) {
            int mid = (a + b) / 2;
            if (fits(mid)) {
                best = mid;
                a = mid + 1;
            } else {
                b = mid - 1;
            }
        }
    }
    info = TextLayout::Layout(chars, Settings(static_cast<float>(best), r));
    return info;
}

float RichText::resolvedFontSize() { return textInfo().fontSize; }

// The key leaves out the rectangle, wrapping and alignment, so resizing the label does not measure
// it again. With autoSize the width is that of fontSizeMax, not of the size in use.
float RichText::preferredWidth() {
    LayoutKey key{version,
                  0,
                  0,
                  size,
                  fontSizeMin,
                  fontSizeMax,
                  lineSpacing,
                  autoSize,
                  false,
                  bold,
                  static_cast<int>(Face()),
                  0,
                  0};
    if (!(key == preferredKey)) {
        preferredKey = key;
        TextLayout::Settings s = Settings(autoSize ? fontSizeMax : size, Rect{});
        s.wordWrap = false;
        preferredW = TextLayout::Layout(Parsed(), s).width;
    }
    return preferredW;
}

float RichText::preferredHeight() {
    Rect r = rectTransform().rect();
    LayoutKey key{version,
                  r.width,
                  0,
                  size,
                  fontSizeMin,
                  fontSizeMax,
                  lineSpacing,
                  autoSize,
                  wordWrap,
                  bold,
                  static_cast<int>(Face()),
                  0,
                  0};
    if (!(key == preferredHeightKey)) {
        preferredHeightKey = key;
        // The width is in the key because wrapping depends on it; the height is passed as 0 and
        // left out, so the result does not follow the label's current height.
        preferredH =
            TextLayout::Layout(Parsed(), Settings(autoSize ? fontSizeMax : size, Rect{0, 0, r.width, 0}))
                .height;
    }
    return preferredH;
}

bool RichText::PreferredSize(int axis, float& value) {
    value = axis == 0 ? preferredWidth() : preferredHeight();
    return true;
}

void RichText::Populate(UiMesh& mesh, const UiDrawContext& context) {
    if (!context.glyphs) return;
    const TextInfo& t = textInfo();
    if (t.characters.empty()) return;
    // Effect copies go into the mesh before the label's own quads. With y up, the negative y
    // offset puts the shadow below and to the right.
    if (effect == Effect::Shadow) {
        AddGlyphQuads(mesh, context, {effectDistance, -effectDistance}, &effectColor);
    } else if (effect == Effect::Outline) {
        const float d = effectDistance;
        // 0.7 is close to 1/√2, so diagonal copies lie about as far out as straight ones: a
        // distance of 2 gives (1.4, 1.4), a length of 1.98.
        static constexpr Vec2 kDirections[] = {{1, 0},       {-1, 0},       {0, 1},        {0, -1},
                                               {0.7f, 0.7f}, {-0.7f, 0.7f}, {0.7f, -0.7f}, {-0.7f, -0.7f}};
        for (Vec2 dir : kDirections) AddGlyphQuads(mesh, context, dir * d, &effectColor);
    }
    AddGlyphQuads(mesh, context, {}, nullptr);
}

void RichText::AddGlyphQuads(UiMesh& mesh, const UiDrawContext& context, Vec2 offset, const Color* forced) {
    const TextInfo& t = info;
    const Color base = color();
    const FontFace face = Face();
    const float p = t.fontSize;
    // Size 36 at 1.25 pixels per unit is rasterised at 45 pixels, each 0.8 units wide. When the
    // clamp limits the raster size, unitsPerPixel grows instead, so the glyph keeps its laid-out
    // size.
    const int rasterSize =
        std::clamp(static_cast<int>(std::lround(p * std::max(context.pixelsPerUnit, 0.01f))), 1,
                   GlyphAtlas::kMaxPixelSize);
    const float unitsPerPixel = p / static_cast<float>(rasterSize);
    const int visible = std::min(maxVisibleCharacters, t.characterCount());
    // An upright label puts each glyph picture on whole screen pixels, so every texel lands on one
    // pixel: strokes keep an even weight instead of losing or doubling a column.
    const float ppu = context.pixelsPerUnit;
    const bool snap = ppu > 0.0f && std::fabs(math::WrapAngle180(transform().Rotation())) < 1e-3f;
    const Vec2 originPx = snap ? transform().TransformPoint({0, 0}) : Vec2{};
    auto snapped = [&](float local, float originAxis) {
        // Rounds the screen position, then returns to local units. With the origin at 100.3, local
        // 10 and 2 pixels per unit, 120.3 becomes 120 and the result is 9.85.
        return snap ? (std::round(originAxis + local * ppu) - originAxis) / ppu : local;
    };
    for (int i = 0; i < visible; ++i) {
        const TextInfo::Character& c = t.characters[static_cast<size_t>(i)];
        // Characters without a picture are skipped here but still count towards
        // maxVisibleCharacters.
        if (!c.isVisible) continue;
        Color col = base;
        // A span's alpha is multiplied by the label's, so fading the label fades its coloured
        // words too: 0.5 of 0.5 gives 0.25.
        if (c.colored) col = {c.color.r, c.color.g, c.color.b, c.color.a * base.a};
        if (forced) col = {forced->r, forced->g, forced->b, forced->a * base.a};

        if (c.sprite >= 0) {
            const Sprite* sprite = ResolveInlineSprite(c.sprite);
            // Pictures keep their own colours; only the label's alpha (or the effect colour) applies.
            Color spriteColor = forced ? col : Color{1, 1, 1, base.a};
            Vec2 lo = c.bottomLeft + offset, hi = c.topRight + offset;
            // The picture is copied into the glyph pages, so the text and its icons share a texture.
            const GlyphAtlas::Glyph* picture = nullptr;
            if (sprite) picture = &context.glyphs->FromSprite(*sprite);
            // Only index 0 has a built-in picture to fall back on; other indexes without a usable
            // sprite draw nothing, though their space in the layout remains.
            if ((!picture || picture->empty) && c.sprite == 0) picture = &context.glyphs->Coin();
            if (!picture || picture->empty) continue;
            mesh.SetTexture(UiTexture::GlyphAtlasPage(picture->page));
            // Quads start at the bottom-left while the atlas names its top-left and bottom-right
            // corners, so the v values are swapped between the two.
            mesh.AddQuad(lo, hi, spriteColor, {picture->uvTopLeft.x, picture->uvBottomRight.y},
                         {picture->uvBottomRight.x, picture->uvTopLeft.y});
            continue;
        }
        const GlyphAtlas::Glyph& g = context.glyphs->Get(face, bold, rasterSize, c.codepoint);
        if (g.empty) continue;
        // The glyph's top is measured up from the character's origin, so subtracting the height
        // gives its lower edge: top 20 and height 24 at 0.5 units per pixel put it 2 units below.
        Vec2 lo{snapped(c.origin.x + g.left * unitsPerPixel + offset.x, originPx.x),
                snapped(c.origin.y + (g.top - static_cast<float>(g.height)) * unitsPerPixel + offset.y,
                        originPx.y)};
        // The far corner is derived from the snapped one rather than snapped itself, so rounding
        // cannot stretch the glyph by a pixel.
        Vec2 hi{lo.x + static_cast<float>(g.width) * unitsPerPixel,
                lo.y + static_cast<float>(g.height) * unitsPerPixel};
        mesh.SetTexture(UiTexture::GlyphAtlasPage(g.page));
        mesh.AddQuad(lo, hi, col, {g.uvTopLeft.x, g.uvBottomRight.y}, {g.uvBottomRight.x, g.uvTopLeft.y});
    }
}

}  // namespace engine
