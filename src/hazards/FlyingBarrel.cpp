/*
 * Arms an airborne barrel whenever it comes into view and turns its first contact into a blast. A
 * contact takes the barrel out of physics, then pops the balloons, then explodes. The two rigid
 * body methods release the barrel to fall or take it out of simulation.
 */
#include "hazards/FlyingBarrel.h"

#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "hazards/BarrelBalloon.h"

namespace game {

void FlyingBarrel::Start() { layerMask = kBlastLayers; }

void FlyingBarrel::OnBecameVisible() {
    if (boxCollider) boxCollider->SetEnabled(true);
    doExplosion = true;
}

void FlyingBarrel::OnCollisionEnter(const engine::Collision&) {
    if (!doExplosion) return;
    if (boxCollider) boxCollider->SetEnabled(false);
    if (rigidBody) rigidBody->SetSimulated(false);
    if (barrelBalloon) barrelBalloon->DestroyBalloon();
    InitExplosion();
}

// A body that is already dynamic returns early, so its simulation is not switched on again.
void FlyingBarrel::TurnOnRigidBody() {
    if (!rigidBody || rigidBody->bodyType() == engine::BodyType::Dynamic) return;
    rigidBody->SetBodyType(engine::BodyType::Dynamic);
    rigidBody->SetSimulated(true);
    rigidBody->SetGravityScale(kDropGravityScale);
}

void FlyingBarrel::TurnOffRigidBody() {
    if (rigidBody) rigidBody->SetSimulated(false);
}

}  // namespace game
