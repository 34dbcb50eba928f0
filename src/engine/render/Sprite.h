#pragma once
// Sprite: a named picture in a texture atlas page, with its size in world units and its pivot.
// Made and kept by a SpriteLibrary (or a SpriteAtlas); everyone else holds a `const Sprite*`.
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Renderer2D.h"

namespace engine {

class SpriteAtlas;

struct Sprite {
    // Texture coordinates of the picture in its page, 0–1, v down (row 0 is the top of the page).
    struct UvRect {
        float u0 = 0.0f, v0 = 0.0f;  // top-left of the picture
        float u1 = 1.0f, v1 = 1.0f;  // bottom-right
    };
    // Nine-slice borders in picture pixels (for interface images that stretch); all 0 when unsliced.
    struct Border {
        float left = 0.0f, bottom = 0.0f, right = 0.0f, top = 0.0f;
    };

    std::string name;
    Vec2 size{1.0f, 1.0f};   // world units at scale 1
    Vec2 pivot{0.5f, 0.5f};  // 0–1 of size from the bottom-left corner; (0.5, 0.5) is the centre
    int pixelWidth = 0;      // of the picture in its page
    int pixelHeight = 0;
    UvRect uv;
    Border border;
    int page = 0;                  // atlas page index
    SpriteAtlas* atlas = nullptr;  // not owning: the atlas owns the page

    // Pixels per world unit the picture was made for.
    float PixelsPerUnit() const { return size.y > 0.0f ? pixelHeight / size.y : 0.0f; }
    // The page's texture in this renderer, uploaded on first use (or again after the page changed);
    // 0 when there is no atlas or the upload failed.
    TextureId Texture(Renderer2D& renderer) const;
};

}  // namespace engine
