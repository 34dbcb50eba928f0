#pragma once
// Obstacle: a crate or wood plank on the road that breaks into pieces when struck hard enough (or by a
// crushing part at any speed). Its pieces fly off and vanish within 3 s; once the last has vanished the
// obstacle is made whole again and goes back to its pool. Until its first break, touching a put-away area
// sends it back to its pool unbroken.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioSource;
class Body;
class BoxCollider;
class SpriteRenderer;
struct Collision;
}  // namespace engine

namespace game {

class ObstaclePart;

// Obstacle: one breakable crate or plank.
class Obstacle : public engine::Behaviour {
public:
    static constexpr int kPutAwayLayer = 15;
    static constexpr int kCrushingPartLayer = 21;
    // Impact speeds (units/s) between which each obstacle draws its threshold.
    static constexpr float kMinBrakeForce = 3.0f;
    static constexpr float kMaxBrakeForce = 7.0f;
    // Volume of the breaking sound (above 1 plays at full volume).
    static constexpr float kMinBreakVolume = 0.8f;
    static constexpr float kMaxBreakVolume = 1.3f;

    int id = 0;  // crate kind: index into the economy record's crate weights
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    engine::Ref<engine::Body> rb2D;
    engine::Ref<engine::BoxCollider> boxColl2D;
    std::vector<engine::Ref<ObstaclePart>> obstacleParts;
    float brakeForce = 15.0f;  // replaced at start by a draw from 3 to 7
    engine::Ref<engine::AudioSource> audioSource;
    std::vector<engine::Vec3> cratePartsPosition;  // local positions of the pieces at start
    std::vector<float> cratePartsRotation;         // local rotations of the pieces at start, degrees
    int cratePartsCount = 0;
    int destroyedCratePartsCount = 0;
    bool isDestroyed = false;  // set by the first break, never cleared

    void Start() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnDisable() override;

    // Breaks it: sound, picture and collider off, body static, pieces off with the body's velocity.
    void Destroy();
    void PlaySound();
    // One piece has vanished; the last one makes the obstacle whole again.
    void AddDestroyedPart();
    void ResetObstacle();

    // Pieces flying now (active pieces of a break not yet made whole).
    bool HasPiecesOut() const;

private:
    void MakeWhole();
};

}  // namespace game
