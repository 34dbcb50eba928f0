#pragma once
// ObstaclePart: one piece of a broken obstacle. It flies off with the obstacle's velocity (a little
// faster or slower, spinning), and vanishes after 3 s of game time, or at once when it leaves the view
// first; each vanished piece is counted on its obstacle.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Body;
class SpriteRenderer;
}  // namespace engine

namespace game {

class Obstacle;

// ObstaclePart: a flying piece of a crate or plank.
class ObstaclePart : public engine::Behaviour {
public:
    static constexpr float kVanishSeconds = 3.0f;  // scaled game time
    // The piece's share of the obstacle's velocity, and its spin in degrees per second.
    static constexpr float kMinSpeedFactor = 0.85f;
    static constexpr float kMaxSpeedFactor = 1.8f;
    static constexpr float kMinSpin = 40.0f;
    static constexpr float kMaxSpin = 70.0f;

    engine::Ref<Obstacle> obstacle;
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    engine::Ref<engine::Body> rb2D;
    bool destroyRoutineIsRunning = false;

    // Throws the piece (units/s) and starts its vanish timer.
    void AddForce(engine::Vec2 velocity);
    // Vanish now: counted on the obstacle, the piece switched off.
    void DestroyPart();
    void HidePart();

    void OnBecameInvisible() override;

private:
    engine::Routine VanishTimer();
    void Vanish();

    engine::RoutineHandle timer;
};

}  // namespace game
