#pragma once
// UiTexture: which texture a run of interface triangles samples: none (plain colour), a sprite's
// atlas page, or a page of the glyph atlas. Two runs of equal textures can share a draw call.
#include "engine/render/Sprite.h"

namespace engine {

struct UiTexture {
    enum class Kind { None, Sprite, GlyphPage };
    Kind kind = Kind::None;
    const Sprite* sprite = nullptr;  // not owning
    int page = 0;

    static UiTexture Plain() { return {}; }
    static UiTexture OfSprite(const Sprite* s) { return s ? UiTexture{Kind::Sprite, s, 0} : UiTexture{}; }
    static UiTexture GlyphAtlasPage(int p) { return {Kind::GlyphPage, nullptr, p}; }
    bool operator==(const UiTexture& o) const {
        if (kind != o.kind) return false;
        if (kind == Kind::Sprite) return sprite->atlas == o.sprite->atlas && sprite->page == o.sprite->page;
        return kind == Kind::None || page == o.page;
    }
};

}  // namespace engine
