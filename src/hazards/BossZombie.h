#pragma once
// BossZombie: the boss, a giant that does not move on its own. It wakes (with a roar) the first time it is
// seen while its body still sleeps, keeps animating out of view while alive, and pays 10 coins when hit.
#include "engine/core/Math.h"
#include "hazards/Zombie.h"

namespace game {

// BossZombie: ground zombie of kind Boss.
class BossZombie : public Zombie {
public:
    bool roarSoundPlayed = false;

    BossZombie();

    void HitZombie() override;
    void HitZombie(engine::Vec2 force) override;

    void Start() override;
    void OnBecameVisible() override;
    void OnBecameInvisible() override;
};

}  // namespace game
