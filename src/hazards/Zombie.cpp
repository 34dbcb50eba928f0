/*
 * Runs a zombie from first sight to ragdoll. WakeInView switches on its body, colliders and
 * movement; MoveRoutine then drives the body each frame until the body is gone or the routine is
 * stopped. A collision or a gun shot goes through the kind's HitZombie, while falling over goes
 * straight to KillZombie. The shared hit sequence and the kill both set ragdollApplied, and
 * whichever comes first shuts out the other. PauseOutOfView halts the movement, and removes a
 * zombie that is already finished.
 */
#include "hazards/Zombie.h"

#include <string>

#include "camera/SmoothDamp.h"
#include "engine/anim/Ragdoll.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "hazards/ZombieMove.h"
#include "run/LevelData.h"
#include "run/RunLink.h"
#include "vehicle/CarController.h"
#include "vehicle/Gun.h"

namespace game {

namespace {

// Seconds the run and walk routines take to ease the body's velocity onto the target.
constexpr float kMoveSmoothTime = 0.05f;
// Tilt band, degrees counter-clockwise (0–360), in which a moving zombie has fallen over.
constexpr float kTipMin = 60.0f;
constexpr float kTipMax = 100.0f;

}  // namespace

const LevelData* Zombie::CurrentLevelData() { return RunLink::CurrentLevelData(); }

void Zombie::InstallGunHook() {
    // The hook gets a push per kilogram, so it is scaled by mass: 10 per kg on a 40 kg zombie is
    // 400. The zombie is looked up through the parents because the collider may sit on a child
    // object; without a body there is no mass to scale by, and the shot is ignored.
    Gun::SetZombieShotHook([](engine::Collider& entering, engine::Vec2 pushPerKg) {
        Zombie* zombie = entering.gameObject().GetComponentInParent<Zombie>();
        if (!zombie || !zombie->body) return;
        zombie->HitZombie(pushPerKg * zombie->body->mass());
    });
}

void Zombie::Awake() { InstallGunHook(); }

void Zombie::SetRandomSkin() {
    if (!setRandomSkin || !skeletonFigure) return;
    const LevelData* data = CurrentLevelData();
    int skin = data ? data->GetZombieSkinID(static_cast<int>(type)) : 0;
    engine::SkeletonAnimation& figure = *skeletonFigure;
    const auto& skins = figure.Data().skins;
    // The level's number is checked against this figure's own list, since the two are kept apart.
    // An empty list also ends up here, then leaves below without a skin.
    if (skin < 0 || skin >= static_cast<int>(skins.size())) {
        engine::Log::Warning("{}: figure \"{}\" has no skin {}; using skin 0", gameObject().name,
                             figure.FigureName(), skin);
        skin = 0;
    }
    if (skins.empty()) return;
    figure.SetSkin(skins[static_cast<size_t>(skin)].name);
    // Reset after the skin is set, so that the slots take their setup attachments from the new
    // skin.
    figure.skeleton().SetSlotsToSetupPose();
    figure.ApplyNow();
}

void Zombie::AddToZombieHitCounter() { RunLink::ZombieHit(static_cast<int>(type)); }

void Zombie::OnCollisionEnter(const engine::Collision& collision) {
    if (ragdollApplied) return;
    // The first contact point names the collider that was touched; the collision's own collider is
    // the fallback when there are no points.
    const engine::Collider* other =
        collision.pointCount > 0 ? collision.points[0].collider.Get() : collision.collider.Get();
    if (!other) return;
    const int layer = other->gameObject().layer;
    if (layer == kCarLayer && !isZombieDead) {
        // Set before the hit, so further contacts with the car or a crushing part no longer start
        // one.
        isZombieDead = true;
        HitZombie();
    } else if (layer == kCrushingPartLayer && !isZombieDead) {
        isZombieDead = true;
        const engine::Transform& part = other->transform();
        const engine::Transform& parent = part.Parent() ? *part.Parent() : part;
        const engine::Vec2 right = parent.Right();
        // Right turned a quarter counter-clockwise: (1, 0) becomes (0, 1). A 40 kg zombie then
        // gets 100000 N along it, tilted as the part's parent is.
        const engine::Vec2 up{-right.y, right.x};
        const float mass = body ? body->mass() : 0.0f;
        HitZombie(up * mass * kCrushingPushFactor);
    }
}

void Zombie::ApplyHit(const engine::Vec2* force, CoinManager::ZombieCoins coins) {
    if (ragdollApplied) return;
    // Set before anything is counted, so a zombie is counted and paid for once at most.
    ragdollApplied = true;
    AddToZombieHitCounter();
    const int earned = CoinManager::GetZombieCoins(coins);
    RunLink::AddZombieCoins(earned);
    PlaySplatSound();
    StopMovement();
    const float mass = body ? body->mass() : 0.0f;
    if (body) body->SetSimulated(false);
    SetCollidersEnabled(false);
    // Count, coins, splat and the switched-off body stand even if the figure cannot become a
    // ragdoll; only the push is skipped.
    if (!ragdoll || !ragdoll->Apply({})) return;
    engine::Vec2 push;
    if (force) {
        push = *force;
    } else {
        const engine::Ref<engine::SceneObject> carObject = RunLink::Car();
        const CarController* car = carObject ? carObject->GetComponent<CarController>() : nullptr;
        const engine::Vec2 carVelocity = car && car->carBody ? car->carBody->velocity() : engine::Vec2{};
        // At 10 units/s a 40 kg zombie gets 40 × 10 × 150 = 60000 N; without a car the push is
        // zero and the ragdoll just drops.
        push = carVelocity * mass * kCarPushFactor;
    }
    if (engine::Body* root = ragdoll->RootBody()) root->AddForce(push);
}

void Zombie::KillZombie() { KillZombie(kKillPush); }

// Neither stops the movement nor switches the body off; MoveRoutine does both before calling it.
void Zombie::KillZombie(engine::Vec2 force) {
    if (ragdollApplied) return;
    ragdollApplied = true;
    SetCollidersEnabled(false);
    if (!ragdoll || !ragdoll->Apply({})) return;
    if (engine::Body* root = ragdoll->RootBody()) root->AddForce(force);
}

void Zombie::SetMass(float weightCoef) {
    const float mass = RunLink::ObstacleWeightsCoef() * weightCoef;
    if (body) body->SetMass(mass);
    // The root gets the same mass as the body, so pushes worked out from the body's mass suit the
    // ragdoll they act on.
    if (ragdoll) ragdoll->SetRootMass(mass);
}

void Zombie::LowerCenterOfMass(float metres) {
    if (!body) return;
    const engine::Vec2 c = body->centerOfMass();
    // Relative to the current centre, so a second call lowers it again.
    body->SetCenterOfMass({c.x, c.y - metres});
}

void Zombie::SetCollidersEnabled(bool value) {
    for (const auto& c : colliders) {
        if (c) c->SetEnabled(value);
    }
}

void Zombie::PlayCurrentAnimationLooping() {
    if (!skeletonFigure) return;
    const std::string name = skeletonFigure->AnimationName();
    if (name.empty()) return;
    if (engine::TrackEntry* entry = skeletonFigure->state().SetAnimation(0, name, true))
        entry->timeScale = 1.0f;
}

void Zombie::PlayRoarSound() { RunLink::PlayZombieRoarSound(); }

void Zombie::PlaySplatSound() { RunLink::PlayZombieSplatSound(); }

bool Zombie::IsTippedOver() const {
    // Wrapping makes -270 count as 90, which is inside the band; a clockwise fall to -90 becomes
    // 270 and is not. Both ends are excluded.
    const float tilt = engine::math::WrapAngle360(transform().Rotation());
    return tilt > kTipMin && tilt < kTipMax;
}

engine::Routine Zombie::IdleRoutine(bool& canMove) {
    canMove = false;
    PlayCurrentAnimationLooping();
    // This wait makes the function a coroutine; the routine ends after one frame while the
    // animation loops on.
    co_await engine::Wait::NextFrame();
}

// The reference parameters are used again after every wait, so what they refer to must outlive the
// routine; fields of the zombie do.
engine::Routine Zombie::MoveRoutine(const float& speed, bool gated, bool& canMove,
                                    engine::Vec3& velocityState, ZombieMove& self) {
    canMove = false;
    PlayCurrentAnimationLooping();
    // Tested again after each wait, because the body may have gone in the meantime.
    while (body) {
        engine::Body& b = *body;
        const engine::Vec2 v = b.velocity();
        if (!gated || canMove) {
            // The target's vertical part is the body's horizontal velocity: once running, the zombie is
            // pressed down at about its running speed, which keeps it on the ground over bumps.
            const engine::Vec3 target{-speed, v.x, 0.0f};
            const engine::Vec3 next = SmoothDamp::Step(engine::Vec3{v, 0.0f}, target, velocityState,
                                                       kMoveSmoothTime, engine::Time::deltaTime());
            b.SetVelocity(next.XY());
        } else {
            // Clears the vertical speed too, so a standing zombie builds up no fall between steps.
            b.SetVelocity({0.0f, 0.0f});
        }
        if (IsTippedOver()) {
            // Falling over is a kill, so it brings no count, coins or splat. The living body is
            // switched off first, leaving the ragdoll to fall alone.
            self.Stop(*this);
            b.SetSimulated(false);
            KillZombie();
        }
        co_await engine::Wait::NextFrame();
    }
}

void Zombie::WakeInView(ZombieMove& move, bool& roarSoundPlayed) {
    if (!isZombieDead) move.Start(*this);
    if (skeletonFigure) skeletonFigure->SetEnabled(true);
    // A body that is already simulated was woken before: movement and figure resume above, but the
    // roar and the waking steps are skipped.
    if (!body || body->simulated()) return;
    // A ragdoll that drifts back into view keeps lying loose: its body and colliders stay off.
    if (ragdollApplied) return;
    if (ragdoll) ragdoll->SetEnabled(true);
    SetCollidersEnabled(true);
    body->SetSimulated(true);
    if (!roarSoundPlayed) {
        PlayRoarSound();
        roarSoundPlayed = true;
    }
}

void Zombie::PauseOutOfView(ZombieMove& move) {
    if (isZombieDead || ragdollApplied) gameObject().SetActive(false);
    // Still runs after the object was switched off above. The body stays simulated, which is how
    // WakeInView recognises a zombie it has already woken.
    move.Stop(*this);
    if (skeletonFigure) skeletonFigure->SetEnabled(false);
}

}  // namespace game
