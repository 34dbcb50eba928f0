#pragma once
// UiDrawContext: what a graphic may need while it builds its triangles: how many screen pixels one of
// its local units covers (texts rasterise their glyphs at that size) and the glyph atlas.
namespace engine {

class GlyphAtlas;

struct UiDrawContext {
    float pixelsPerUnit = 1.0f;
    GlyphAtlas* glyphs = nullptr;  // not owning; null when only the layout is wanted
};

}  // namespace engine
