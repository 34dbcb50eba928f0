/*
 * Sets off a barrel's blast: rolls its strength, plays the effects, acts on what is in reach and
 * hides the barrel afterwards. InitExplosion rolls force, radius and uplift before Explode,
 * because the overlap query and Reach read them from the members. Reach sorts each collider by
 * whose body it belongs to: cars, zombies, two kinds of balloon, and other bodies, which are just
 * pushed. A BarrelBalloon is told to explode from there, so one blast can set off a chain before
 * Explode returns.
 */
#include "hazards/Explosion.h"

#include "camera/CameraShake.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenManager.h"
#include "hazards/BarrelBalloon.h"
#include "hazards/ParticleGroup.h"
#include "hazards/Zombie.h"
#include "hazards/ZombieBalloon.h"
#include "run/RunLink.h"
#include "run/RunState.h"
#include "state/SoundManager.h"
#include "vehicle/CarController.h"

namespace game {

namespace {

// Null when RunLink has no run state, and then nothing is counted.
RunState::Hazards* Counts() {
    RunState* run = RunLink::State();
    return run ? &run->hazards : nullptr;
}

}  // namespace

void Explosion::InitExplosion(const std::function<void()>& callback) {
    doExplosion = false;
    force = static_cast<float>(engine::Random::Range(kMinForce, kMaxForce));
    radius = engine::Random::Range(kMinRadius, kMaxRadius);
    upliftModifer = engine::Random::Range(kMinUplift, kMaxUplift);
    if (RunState::Hazards* counts = Counts()) ++counts->barrelsExploded;
    Explode();
    // Called once everything in reach has been handled; it does not wait for the particles'
    // duration.
    if (callback) callback();
}

void Explosion::Explode() {
    // Never both: a slowed blast does not shake the camera.
    if (engine::Random::Range(0, 100) < kSlowMotionChance) {
        SlowMotionEffect();
    } else if (CameraShake* shake = CameraShake::Instance.Get()) {
        shake->ShakeCamera();
    }
    // The blast's flash, fire, smoke and debris are systems of their own under the main one.
    ParticleGroup::Play(explosionParticles.Get());
    // Only the picture goes now; the object stays active because HideAfterBlast runs on it.
    if (spriteRenderer) spriteRenderer->SetEnabled(false);
    PlayExplosionSound();

    if (engine::PhysicsWorld* world = gameObject().scene().GetSystem<engine::PhysicsWorld>()) {
        world->OverlapCircleAll(transform().Position().XY(), radius, layerMask, inReach);
        // A copy: a chain reaction sets off other barrels, whose own blasts use their own lists, but the
        // reached objects may go away while the list is walked.
        const std::vector<engine::Ref<engine::Collider>> reached = inReach;
        for (const engine::Ref<engine::Collider>& c : reached) {
            if (c) Reach(*c);
        }
    }
    if (isActiveAndEnabled()) StartRoutine(HideAfterBlast());
}

void Explosion::Reach(engine::Collider& collider) {
    engine::Body* body = collider.attachedBody().Get();
    if (!body) return;  // the static ground
    const engine::Vec2 centre = transform().Position().XY();
    engine::SceneObject& bodyObject = body->gameObject();
    // The car is told by its body's layer, a zombie by the layer of the collider's own object. A
    // zombie-layer collider with no Zombie above it gets nothing, as the later branches are then
    // passed over.
    if (bodyObject.layer == kCarLayer) {
        const CarController* car = bodyObject.GetComponentInParent<CarController>();
        AddExplosionForce(*body, force * (car ? car->ArmorCoef() : 1.0f), radius, upliftModifer);
    } else if (collider.gameObject().layer == kZombieLayer) {
        // Not normalised: a zombie farther off is thrown harder.
        if (Zombie* zombie = collider.gameObject().GetComponentInParent<Zombie>())
            zombie->HitZombie((zombie->transform().Position().XY() - centre) * force);
    } else if (BarrelBalloon* held = bodyObject.GetComponent<BarrelBalloon>()) {
        held->Explode();
    } else if (ZombieBalloon* balloon = bodyObject.GetComponent<ZombieBalloon>()) {
        balloon->DestroyBalloon();
    } else {
        AddExplosionForce(*body, force, radius, upliftModifer);
    }
}

void Explosion::AddExplosionForce(engine::Body& body, float explosionForce, float explosionRadius,
                                  float upliftModifier) {
    // Normalised, unlike the zombies' throw: a body 1 m or 3 m off gets the same push.
    const engine::Vec2 away = (body.position() - transform().Position().XY()).Normalized() * explosionForce;
    body.AddForce(away);
    // Replaces any spin the body had; the length equals the force, so a force of 200 spins it at
    // 200 degrees per second.
    body.SetAngularVelocity(away.Length());
    if (upliftModifer != 0.0f)
        body.AddForce(engine::Vec2{0.0f, 1.0f} * explosionForce * (1.0f - upliftModifier / explosionRadius));
}

void Explosion::SlowMotionEffect() {
    if (RunState::Hazards* counts = Counts()) ++counts->slowMotions;
    // Pitch and time scale move in step: down over one ramp, held, then up over another, so the
    // whole takes two ramps and the hold. The delay stands on both upward tweens, or one would
    // start rising during the hold.
    auto& tweens = engine::TweenManager::Get();
    // Pitch is given no getter, hence From on its tweens; the time scale is read instead, which
    // matters when another blast has already slowed it.
    auto pitch = [](float p) { RunLink::SetPitch(p); };
    auto timeScale = [] { return engine::Time::timeScale(); };
    auto setTimeScale = [](float s) { engine::Time::SetTimeScale(s); };
    // No target: the sequence must run to its end (time scale 1) even if the barrel goes first.
    tweens.NewSequence()
        .Append(tweens.To({}, pitch, kSlowMotionScale, kSlowMotionRamp).From(1.0f))
        .Join(tweens.To(timeScale, setTimeScale, kSlowMotionScale, kSlowMotionRamp))
        .Append(tweens.To({}, pitch, 1.0f, kSlowMotionRamp).From(kSlowMotionScale).SetDelay(kSlowMotionHold))
        .Join(tweens.To(timeScale, setTimeScale, 1.0f, kSlowMotionRamp).SetDelay(kSlowMotionHold));
}

void Explosion::PlayExplosionSound() {
    if (!SoundManager::IsSoundEnabled() || !explosionAudioSource) return;
    explosionAudioSource->PlayOneShot(explosionAudioSource->clip(), 1.0f);
}

engine::Routine Explosion::HideAfterBlast() {
    // Without particles the wait is 0 s. Seconds are scaled game time, so slow motion stretches
    // the wait.
    const float seconds = explosionParticles ? explosionParticles->duration : 0.0f;
    co_await engine::Wait::Seconds(seconds);
    gameObject().SetActive(false);
}

}  // namespace game
