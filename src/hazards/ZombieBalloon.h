#pragma once
// ZombieBalloon: the balloon a flying zombie hangs from. Only the first thing that touches it counts:
// the car pops it, which hits the zombie (its coin, pushed by the car's speed); anything else spends it,
// and the car can no longer pop it. When its zombie is hit the balloon rises away and is gone after 3 s.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioSource;
class Body;
class CircleCollider;
class ParticleSystem;
class Renderer;
class SkeletonAnimation;
struct Collision;
}  // namespace engine

namespace game {

class FlyingZombie;

// ZombieBalloon: the poppable balloon of a flying zombie.
class ZombieBalloon : public engine::Behaviour {
public:
    static constexpr int kCarLayer = 8;
    // A freed balloon rises (negative gravity) and is gone this many seconds of game time later.
    static constexpr float kFlyAwayGravity = -1.7f;
    static constexpr float kFlyAwaySeconds = 3.0f;

    engine::Ref<engine::SkeletonAnimation> skeletonFigure;
    engine::Ref<FlyingZombie> zombie;
    engine::Ref<engine::CircleCollider> circleCollider;
    engine::Ref<engine::ParticleSystem> balloonPS;  // the popping shreds
    engine::Ref<engine::Renderer> balloonPicture;
    engine::Ref<engine::Body> balloonBody;
    engine::Ref<engine::AudioSource> audioSource;
    std::vector<std::string> audioClips;  // pops; the last is never drawn
    bool entered = false;                 // the balloon has been touched

    void StartAnimation();
    void StopAnimation();
    // Pops it (once): shreds and sound, body, picture, animation and collider off; the zombie is hit.
    void DestroyBalloon();
    // Lets it rise away and be gone after kFlyAwaySeconds.
    void FlyAway();
    void PlaySound();

    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    engine::Routine GoneAfterFlight();

    bool popped = false;
};

}  // namespace game
