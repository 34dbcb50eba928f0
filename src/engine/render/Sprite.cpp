/*
 * Finds a sprite's texture by passing its page index to its atlas.
 */
#include "engine/render/Sprite.h"

#include "engine/render/SpriteAtlas.h"

namespace engine {

TextureId Sprite::Texture(Renderer2D& renderer) const {
    return atlas ? atlas->PageTexture(page, renderer) : 0;
}

}  // namespace engine
