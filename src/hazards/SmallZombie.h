#pragma once
// SmallZombie: the small ground zombie. It starts running or walking (drawn at random unless the scene
// says otherwise, never standing by chance), wakes with a roar when first seen, walks in steps between
// the foot-fall events of its walk, pauses out of view and pays 1 coin when hit.
#include <array>
#include <string>

#include "engine/core/Math.h"
#include "hazards/Zombie.h"
#include "hazards/ZombieMove.h"

namespace engine {
class TrackEntry;
struct AnimationEvent;
}  // namespace engine

namespace game {

// SmallZombie: ground zombie of kind Small.
class SmallZombie : public Zombie {
public:
    // Animation events of the walk: the foot is down (advance) and lifted (stand).
    static constexpr const char* kFootDownEvent = "nohadole";
    static constexpr const char* kFootUpEvent = "nohahore";
    static constexpr float kCenterOfMassDrop = 1.0f;  // metres

    float walkSpeed = 1.0f;  // units/s, leftwards
    float runSpeed = 1.0f;   // units/s, leftwards
    bool setRandomAnimation = true;
    ZombieMove moveZombie;
    bool canMove = false;  // while walking: the current step lets the body advance
    bool roarSoundPlayed = false;
    engine::Vec3 m_Velocity;  // state of the velocity smoothing
    // Candidates of the random start animation; the last one is never drawn.
    const std::array<std::string, 3> animationNames{"Run", "walk", "idle"};

    SmallZombie();

    void HitZombie() override;
    void HitZombie(engine::Vec2 force) override;
    void StartMove();
    void StopAnimation();
    void HandleEvent(engine::TrackEntry& entry, const engine::AnimationEvent& event);

    void Start() override;
    void OnBecameVisible() override;
    void OnBecameInvisible() override;

protected:
    void StopMovement() override { moveZombie.Stop(*this); }
};

}  // namespace game
