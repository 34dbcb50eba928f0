#pragma once
// Explosion: what a barrel does when it goes off, shared by the standing and the flying barrel. A blast
// draws its force, radius and uplift anew, shakes the camera or (three times in ten) slows the whole game
// down for a moment with the level audio's pitch following, shows its flash and debris, and reaches every
// collider on the car's, the obstacles' and the zombies' layers within its radius: the car is thrown
// (less so the better its armour), zombies are hit (counted and paid), a balloon holding a barrel sets
// that barrel off, a flying zombie's balloon pops, and anything else is thrown away from the barrel and
// spun. The barrel's object is switched off once the blast's particles are over (a standing barrel goes
// back to its pool).
//
// Forces are newtons acting during the next physics step; the spin is in degrees per second.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class AudioSource;
class Body;
class BoxCollider;
class Collider;
class ParticleSystem;
class SpriteRenderer;
}  // namespace engine

namespace game {

// Explosion: base of the barrels.
class Explosion : public engine::Behaviour {
public:
    static constexpr int kCarLayer = 8;
    static constexpr int kZombieLayer = 17;
    static constexpr int kCrushingPartLayer = 21;
    // The layers a blast reaches: the car (8), obstacles (11) and zombies (17).
    static constexpr uint32_t kBlastLayers = 0x20900;
    // A blast's force (a whole number from 700 to 899), radius (metres) and uplift term.
    static constexpr int kMinForce = 700;
    static constexpr int kMaxForce = 900;
    static constexpr float kMinRadius = 8.0f;
    static constexpr float kMaxRadius = 15.0f;
    static constexpr float kMinUplift = 0.5f;
    static constexpr float kMaxUplift = 0.75f;
    // Blasts in a hundred that slow the game down instead of shaking the camera.
    static constexpr int kSlowMotionChance = 30;
    // The slow motion: down to this time scale and pitch in kSlowMotionRamp seconds, held for
    // kSlowMotionHold, back up in kSlowMotionRamp (all of scaled game time, so it lasts longer in real time).
    static constexpr float kSlowMotionScale = 0.15f;
    static constexpr float kSlowMotionRamp = 0.4f;
    static constexpr float kSlowMotionHold = 0.5f;

    engine::Ref<engine::SpriteRenderer> spriteRenderer;      // the barrel's picture
    engine::Ref<engine::ParticleSystem> explosionParticles;  // its duration is how long the blast shows
    engine::Ref<engine::BoxCollider> boxCollider;
    engine::Ref<engine::Body> rigidBody;
    engine::Ref<engine::AudioSource> explosionAudioSource;
    float explosionImpuls = 0.0f;  // units/s: an impact faster than this sets a standing barrel off
    bool doExplosion = true;       // armed
    uint32_t layerMask = kBlastLayers;
    float force = 0.0f;          // of the current blast, newtons
    float radius = 0.0f;         // of the current blast, metres
    float upliftModifer = 0.0f;  // of the current blast

    // Disarms and goes off now; `callback` runs once the blast has been applied.
    void InitExplosion(const std::function<void()>& callback = {});
    void Explode();
    // Slows the game to kSlowMotionScale and back, the level audio's pitch with it; each sequence ends at
    // time scale 1.
    static void SlowMotionEffect();
    void PlayExplosionSound();
    // Throws `body` away from the barrel with `explosionForce`, spins it counter-clockwise by as many
    // degrees per second, and lifts it.
    void AddExplosionForce(engine::Body& body, float explosionForce, float explosionRadius,
                           float upliftModifier);

private:
    void Reach(engine::Collider& collider);
    engine::Routine HideAfterBlast();

    std::vector<engine::Ref<engine::Collider>> inReach;  // scratch of the blast's overlap query
};

}  // namespace game
