#pragma once
// FlyingBarrel: an explosive barrel hanging from a bunch of balloons over the road. It is armed each
// time it comes into view and goes off on any touch at all, popping its balloons with it. Popping the
// balloons with the car lets it drop, twice as fast as things fall, onto whatever is below.
#include "engine/core/Ref.h"
#include "hazards/Explosion.h"

namespace engine {
struct Collision;
}

namespace game {

class BarrelBalloon;

// FlyingBarrel: the barrel under a BarrelBalloon; its body hangs (kinematic) until it is let go.
class FlyingBarrel : public Explosion {
public:
    static constexpr float kDropGravityScale = 2.0f;

    engine::Ref<BarrelBalloon> barrelBalloon;

    // Lets it drop: a moving body under double gravity (nothing when it already moves).
    void TurnOnRigidBody();
    void TurnOffRigidBody();

    void Start() override;
    void OnBecameVisible() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
};

}  // namespace game
