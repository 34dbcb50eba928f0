#pragma once
// Gun: the roof gun. Each zombie that enters its trigger costs a bullet, shows the count on the HUD,
// plays a shot and blinks the muzzle flash; the last bullet switches the trigger off.
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

// Gun: roof gun behaviour that shoots zombies entering its firing zone.
class Gun : public engine::Behaviour {
public:
    int bullets = 0;                                          // bullets left; set by SetCar
    engine::Ref<engine::BoxCollider> gunTrigger;              // the firing zone (a trigger)
    engine::Ref<engine::SpriteRenderer> muzzleFlashAdditive;  // glow picture; the gun leaves it alone
    engine::Ref<engine::SpriteRenderer> muzzleFlash;          // blinks on each shot

    // Push given to a shot zombie: the gun's right direction × the zombie body's mass × this.
    static constexpr float kShotForcePerKg = 3000.0f;
    // Only zombies are shot. The firing zone sits on a layer that meets zombies but also the default
    // layer of the level's trigger areas (finish line, collectors), which must not cost a bullet.
    static constexpr int kZombieLayer = 17;

    // How a shot reaches the zombie it hit; the zombie code installs it. It gets the collider that
    // entered the firing zone and the push per kilogram (the gun's right direction × 3000): when that
    // object carries a zombie, the zombie calls HitZombie(pushPerKg × its body's mass). Unset, a shot
    // only spends the bullet, sounds and flashes.
    using ZombieShotHook = std::function<void(engine::Collider& entering, engine::Vec2 pushPerKg)>;
    static void SetZombieShotHook(ZombieShotHook hook);

    void OnTriggerEnter(engine::Collider& other) override;

private:
    void BlinkMuzzleFlash();
    static ZombieShotHook zombieShotHook;
};

}  // namespace game
