#include "hazards/BarrelID.h"

#include "engine/render/SpriteRenderer.h"

namespace game {

void BarrelID::SetBarrelSprite() {
    if (!spriteRenderer) return;
    switch (type) {
        case BarrelType::Green:
            spriteRenderer->sprite = barrelSprites[1];
            break;
        case BarrelType::Red:
            spriteRenderer->sprite = barrelSprites[0];
            break;
    }
}

}  // namespace game
