#pragma once
// SpriteRenderer: draws one sprite at its object's transform, tinted, optionally flipped, or repeated
// side by side across a tiled width (ground strips, fences, background rows).
#include <string>

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

class SpriteRenderer : public Renderer {
public:
    const Sprite* sprite = nullptr;  // not owning: the SpriteLibrary keeps its sprites
    Color color;                     // multiplies the picture
    bool flipX = false;              // mirrors about the pivot
    bool flipY = false;
    float tiledWidth = 0.0f;  // world units; > 0 repeats the sprite across this width
    bool additive = false;    // adds the picture's light to what lies behind (glows, flashes, flames)

    // The library's sprite of that name (null and logged when it has none).
    void SetSprite(const std::string& name);

    // The drawn area in the object's local space (before its transform), world units.
    Rect LocalBounds() const;
    bool WorldBounds(Rect& out) const override;
    void Draw(DrawContext& context) override;

private:
    // The last world bounds and what they were worked out from: most sprites (scenery, ground, still
    // props) never move, and the visibility pass asks for every sprite's bounds every frame.
    struct KeptBounds {
        const Sprite* sprite = nullptr;
        bool flipX = false, flipY = false;
        float tiledWidth = 0.0f;
        uint64_t pose = 0;
        Rect bounds;
    };
    mutable KeptBounds kept;
};

}  // namespace engine
