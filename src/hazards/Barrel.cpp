/*
 * Each enable switches the picture, body and collider back on and draws a fresh threshold, and a
 * collision that passes the tests switches the body off and hands over to InitExplosion.
 */
#include "hazards/Barrel.h"

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

void Barrel::OnEnable() {
    explosionImpuls = engine::Random::Range(kMinImpuls, kMaxImpuls);
    layerMask = kBlastLayers;
    if (boxCollider) boxCollider->SetEnabled(true);
    if (rigidBody) rigidBody->SetSimulated(true);
    if (spriteRenderer) spriteRenderer->SetEnabled(true);
    doExplosion = true;
}

void Barrel::OnCollisionEnter(const engine::Collision& collision) {
    if (!doExplosion) return;
    const engine::SceneObject* other = collision.gameObject();
    const bool crushed = other && other->layer == kCrushingPartLayer;
    // A hit exactly at the threshold is ignored: with 5.0 drawn, 5.0 does nothing and 5.1 sets it
    // off.
    if (!crushed && collision.relativeVelocity.Length() <= explosionImpuls) return;
    if (boxCollider) boxCollider->SetEnabled(false);
    if (rigidBody) {
        rigidBody->Sleep();
        rigidBody->SetSimulated(false);
    }
    InitExplosion();
}

}  // namespace game
