#pragma once
// Zombie: the behaviour shared by every zombie of a level. It owns the figure with its ragdoll, the one
// rigid body that moves the living zombie and its colliders, picks the skin from the level's lists, reacts
// to the car's touch (or a crushing part's) and ends the zombie in one of two ways: a hit, counted and
// paid for, or a kill, which only lets the figure fall as a ragdoll. Each kind supplies the two hit
// operations and what its hit stops.
//
// Pushes are forces in newtons acting during the next physics step on the ragdoll's root piece.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "state/CoinManager.h"

namespace engine {
class Body;
class Collider;
class Ragdoll;
class SkeletonAnimation;
struct Collision;
}  // namespace engine

namespace game {

class LevelData;
class ZombieMove;

// Zombie: abstract base of the zombie kinds.
class Zombie : public engine::Behaviour {
public:
    // Which hit counter and which skin list of the level a zombie belongs to. Saved in statistics: append
    // only.
    enum class ZombieType { Small = 0, Big = 1, Large = 2, Boss = 3 };
    // Skin enumerations: each value is the skin's place in the figure's skin list.
    enum class SmallZombieSkin {
        Default = 0,
        Green = 1,
        CircularSaw = 2,
        Scythe = 3,
        Shovel = 4,
        GreyPilot = 5,
        RedJacket = 6,
        Halloween = 7,
        Indian = 8,
        Santa = 9
    };
    enum class BigZombieSkin { Default = 0, Green = 1, TwoHeaded = 2, Fire = 3, Halloween = 4, Yeti = 5 };
    enum class BigRunningZombieSkin { Default = 0, Green = 1, BlueWithBarrel = 2, Fire = 3 };
    enum class BossZombieSkin { Default = 0, Brown = 1, Indian = 2 };

    // Mass of each kind per unit of the run's weight factor (kg); the big running zombie is the
    // heaviest ground zombie after the boss.
    static constexpr float smallZombieWeightCoef = 2.0f;
    static constexpr float runningZombieWeightCoef = 20.0f;
    static constexpr float bigZombieWeightCoef = 5.0f;
    static constexpr float hangingZombieWeightCoef = 4.0f;
    static constexpr float flyingZombieWeightCoef = 1.0f;
    static constexpr float bossZombieWeightCoef = 30.0f;

    // Collision layers this family tests.
    static constexpr int kCarLayer = 8;
    static constexpr int kCrushingPartLayer = 21;
    static constexpr int kZombieLayer = 17;
    // The car's push: its velocity (units/s) × the zombie's mass (kg) × this.
    static constexpr float kCarPushFactor = 150.0f;
    // A crushing part's push along its parent's up direction: the zombie's mass (kg) × this.
    static constexpr float kCrushingPushFactor = 2500.0f;
    // The kill's default push, newtons (straight down).
    static constexpr engine::Vec2 kKillPush{0.0f, -1500.0f};

    // --- Settings and state, in the order of the game's scenes ---
    engine::Ref<engine::SkeletonAnimation> skeletonFigure;
    engine::Ref<engine::Ragdoll> ragdoll;
    std::vector<engine::Ref<engine::Collider>> colliders;  // the living zombie's colliders
    engine::Ref<engine::Body> body;                        // moves the living zombie
    bool setRandomSkin = false;
    bool ragdollApplied = false;  // set once the figure is a ragdoll: every hit and kill then does nothing
    bool isZombieDead = false;    // the car or a crushing part touched it: no more movement
    ZombieType type = ZombieType::Small;

    // A hit with the kind's default push, from the car's velocity.
    virtual void HitZombie() = 0;
    // A hit with the given push (explosions, the gun, crushing parts).
    virtual void HitZombie(engine::Vec2 force) = 0;

    // Takes a skin from the level's list for this kind when setRandomSkin is set (an empty list gives 0).
    void SetRandomSkin();
    // One more zombie of this kind hit in the run.
    void AddToZombieHitCounter();
    // Ragdoll without count, coins or sound: straight down with kKillPush, or with `force`.
    void KillZombie();
    void KillZombie(engine::Vec2 force);

    void Awake() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    // Lets the roof gun hit the zombie it shoots (done by every zombie's Awake; idempotent).
    static void InstallGunHook();

protected:
    // The hit sequence shared by the kinds: count, coins, splat, StopMovement, body and colliders off,
    // ragdoll, then the push (the car's velocity × mass × 150 when `force` is null).
    void ApplyHit(const engine::Vec2* force, CoinManager::ZombieCoins coins);
    // The kind's movement stops (step 5 of the hit).
    virtual void StopMovement() {}

    // Mass of the body and of the ragdoll's root: the run's weight factor × `weightCoef`.
    void SetMass(float weightCoef);
    // Moves the body's centre of mass down by `metres`.
    void LowerCenterOfMass(float metres);
    void SetCollidersEnabled(bool value);
    // Plays the figure's current animation on track 0, looping, at time scale 1.
    void PlayCurrentAnimationLooping();
    void PlayRoarSound();
    void PlaySplatSound();
    // The figure's tilt in (60°, 100°) counter-clockwise: it has fallen over.
    bool IsTippedOver() const;

    // The move routines of the ground kinds, each frame until stopped or the body is gone. `speed` is read
    // every frame (units/s, leftwards); `gated` walks only while `canMove` is set and stands otherwise.
    engine::Routine MoveRoutine(const float& speed, bool gated, bool& canMove, engine::Vec3& velocityState,
                                ZombieMove& self);
    engine::Routine IdleRoutine(bool& canMove);

    // Coming into view and leaving it, as the small, big and running kinds do it.
    void WakeInView(ZombieMove& move, bool& roarSoundPlayed);
    void PauseOutOfView(ZombieMove& move);
    // The first sight of a sleeping zombie: ragdoll component on and its pieces made ahead, colliders on,
    // body simulated, and the roar the first time. Nothing once the body runs, nor for a zombie that is
    // already a ragdoll.
    void WakeBody(bool& roarSoundPlayed);
    // A zombie that was hit or killed goes for good once out of view.
    void DeactivateIfDead();

private:
    static const LevelData* CurrentLevelData();  // not owning: the live level's record
};

}  // namespace game
