/*
 * Turns a zombie's entry into the firing zone into one shot: the count drops, the HUD and sound
 * are told through RunLink, the flash blinks, and a static hook shared by every gun hands the push
 * to the zombie code.
 */
#include "vehicle/Gun.h"

#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShortcuts.h"
#include "run/RunLink.h"

namespace game {

namespace {

constexpr float kFlashBlink = 0.05f;  // seconds to full flash and as long back to nothing

}  // namespace

Gun::ZombieShotHook Gun::zombieShotHook;

void Gun::SetZombieShotHook(ZombieShotHook hook) { zombieShotHook = std::move(hook); }

void Gun::OnTriggerEnter(engine::Collider& other) {
    if (other.layer() != kZombieLayer) return;
    --bullets;
    // The last bullet takes the count from 1 to 0 and still sounds; below 0 the HUD, sound and
    // switch-off are skipped.
    if (bullets >= 0) {
        RunLink::UpdateBulletCounter(bullets);
        RunLink::PlayShotSound();
        if (bullets == 0) {
            if (muzzleFlash) muzzleFlash->gameObject().SetActive(false);
            if (gunTrigger) gunTrigger->SetEnabled(false);
        }
    }
    BlinkMuzzleFlash();
    // A gun whose right direction is (1, 0) passes (3000, 0).
    if (zombieShotHook) zombieShotHook(other, transform().Right() * kShotForcePerKg);
}

void Gun::BlinkMuzzleFlash() {
    if (!muzzleFlash) return;
    engine::SpriteRenderer& flash = *muzzleFlash;
    engine::TweenManager::Get()
        .NewSequence()
        .Append(engine::TweenShortcuts::DoFade(flash, &engine::SpriteRenderer::color, 1.0f, kFlashBlink))
        .Append(engine::TweenShortcuts::DoFade(flash, &engine::SpriteRenderer::color, 0.0f, kFlashBlink));
}

}  // namespace game
