#pragma once
// RichText: a text label with markup (see RichTextMarkup: colour spans, inline sprites such as the
// coin, line breaks), its colour and alpha, alignment, word wrap, optional auto-size between a
// largest and a smallest point size, an optional shadow or outline, and maxVisibleCharacters for
// typewriter reveals. textInfo() gives every character's box in local canvas units, so a caller can
// find the last character (the coin that ends every coin amount).
//
// Point sizes are canvas units per em; glyphs are rasterised at the size they cover on the screen.
// The face (which Chinese shapes) is program-wide and follows the language: SetFontFace.
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/ui/FontFace.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

namespace engine {

class RichText : public Graphic {
public:
    enum class Effect { None, Shadow, Outline };
    static constexpr int kAllCharacters = std::numeric_limits<int>::max();
    // What <sprite=N> draws: a sprite (not owned), or null for the built-in coin.
    using InlineSprite = std::function<const Sprite*()>;
    // The sprite library's picture that <sprite=0> draws unless SetInlineSprite(0, …) says otherwise.
    static constexpr const char* kCoinSpriteName = "coin";

    const std::string& text() const { return source; }
    void SetText(std::string_view value);

    float fontSize() const { return size; }
    void SetFontSize(float value);
    // With autoSize the text takes the largest whole point size from fontSizeMax down to
    // fontSizeMin at which it fits its rectangle (wrapped when wordWrap), else fontSizeMin.
    bool autoSize = false;
    float fontSizeMin = 18.0f;
    float fontSizeMax = 72.0f;
    bool wordWrap = true;
    bool bold = false;
    float lineSpacing = 1.0f;
    TextAlignX alignX = TextAlignX::Left;
    TextAlignY alignY = TextAlignY::Top;
    // Characters from this index on are laid out but not drawn (sprites count as one).
    int maxVisibleCharacters = kAllCharacters;
    Effect effect = Effect::None;
    Color effectColor{0.0f, 0.0f, 0.0f, 0.6f};
    float effectDistance = 2.0f;  // canvas units
    // A face for this label only (otherwise the program-wide one).
    std::optional<FontFace> faceOverride;

    // Characters after the tags are taken out, sprites counted once.
    int characterCount();
    // The layout in the label's current rectangle.
    const TextInfo& textInfo();
    // The point size in use (the auto-sized one with autoSize).
    float resolvedFontSize();
    // Unwrapped width and, at the current width, the height the text needs (for layout groups).
    float preferredWidth();
    float preferredHeight();

    static void SetFontFace(FontFace face);
    static FontFace CurrentFontFace();
    // Sprite index N of <sprite=N>. Unset, index 0 is the sprite library's "coin", or the glyph
    // atlas's built-in coin when the library has none.
    static void SetInlineSprite(int index, InlineSprite sprite);
    // The same through the current engine's sprite library, by name.
    static void SetInlineSpriteByName(int index, std::string spriteName);
    static void ClearInlineSprites();

    void Populate(UiMesh& mesh, const UiDrawContext& context) override;
    bool PreferredSize(int axis, float& size) override;

private:
    struct LayoutKey {
        uint64_t version = 0;
        float width = -1, height = -1, size = 0, sizeMin = 0, sizeMax = 0, lineSpacing = 0;
        bool autoSize = false, wrap = false, bold = false;
        int face = -1, alignX = 0, alignY = 0;
        bool operator==(const LayoutKey&) const = default;
    };
    const std::vector<RichTextMarkup::Char>& Parsed();
    TextLayout::Settings Settings(float pointSize, const Rect& rect) const;
    FontFace Face() const;
    static const Sprite* ResolveInlineSprite(int index);
    void AddGlyphQuads(UiMesh& mesh, const UiDrawContext& context, Vec2 offset, const Color* forced);

    std::string source;
    float size = 36.0f;
    uint64_t version = 1;
    uint64_t parsedVersion = 0;
    std::vector<RichTextMarkup::Char> parsed;
    LayoutKey laidOut;
    TextInfo info;
    LayoutKey preferredKey;
    float preferredW = 0.0f;
    LayoutKey preferredHeightKey;
    float preferredH = 0.0f;
};

}  // namespace engine
