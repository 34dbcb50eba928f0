#pragma once
// BarrelID: on a barrel placeholder of a spawner group, which barrel goes there: its type is also the
// index of the level's barrel pool. The placeholder shows that barrel's picture.
#include <array>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
struct Sprite;
class SpriteRenderer;
}  // namespace engine

namespace game {

// BarrelID: the barrel type of a placeholder.
class BarrelID : public engine::Behaviour {
public:
    // Saved in level files as numbers: append only.
    enum class BarrelType { Red = 0, Green = 1 };

    BarrelType type = BarrelType::Red;
    std::array<const engine::Sprite*, 2> barrelSprites{};  // [0] red, [1] green; not owning
    engine::Ref<engine::SpriteRenderer> spriteRenderer;    // the placeholder's picture

    // Shows the picture of its type; a type outside the two changes nothing.
    void SetBarrelSprite();
};

}  // namespace game
