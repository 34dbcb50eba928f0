#pragma once
// BarrelBalloon: the bunch of balloons a flying barrel hangs from. In view it sways, bobs and can be
// touched; the car's touch pops it and lets the barrel drop; a nearby blast pops it and sets its barrel
// off where it hangs. It pops once; its shreds show for their particles' duration before it is gone.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class AudioSource;
class CapsuleCollider;
class ParticleSystem;
class Renderer;
class SkeletonAnimation;
struct Collision;
}  // namespace engine

namespace game {

class FlyingBarrel;
class LevitateOnY;

// BarrelBalloon: the balloons of a FlyingBarrel.
class BarrelBalloon : public engine::Behaviour {
public:
    static constexpr int kCarLayer = 8;

    engine::Ref<LevitateOnY> levitateOnY;
    engine::Ref<engine::SkeletonAnimation> skeletonFigure;
    engine::Ref<FlyingBarrel> flyingBarrel;
    engine::Ref<engine::CapsuleCollider> capsuleCollider;
    engine::Ref<engine::ParticleSystem> balloonPS;  // the popping shreds
    engine::Ref<engine::Renderer> balloonPicture;
    engine::Ref<engine::AudioSource> audioSource;
    std::vector<std::string> audioClips;  // pops; the last is never drawn
    bool destroyed = false;

    void StartAnimation();
    void StopAnimation();
    // Pops it (once): sound, bob stopped, picture, animation and collider off, shreds, gone after them.
    void DestroyBalloon();
    // A nearby blast: pops it and sets its barrel off where it hangs.
    void Explode();
    void PlaySound();

    void OnBecameVisible() override;
    void OnBecameInvisible() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    engine::Routine GoneAfterShreds();
};

}  // namespace game
