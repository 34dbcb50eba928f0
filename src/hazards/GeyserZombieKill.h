#pragma once
// GeyserZombieKill: the column of a geyser's fountain. A zombie that enters it is flung straight up as a
// ragdoll, without paying or counting; a zombie already hit or killed is left alone.
#include "engine/core/Behaviour.h"

namespace engine {
class Collider;
}

namespace game {

// GeyserZombieKill: throws zombies up out of a geyser.
class GeyserZombieKill : public engine::Behaviour {
public:
    static constexpr int kZombieLayer = 17;

    float force = 10000.0f;  // newtons, upward, on the ragdoll's root

    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
