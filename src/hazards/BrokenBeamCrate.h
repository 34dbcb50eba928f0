#pragma once
// BrokenBeamCrate: one segment piece of a broken-up beam, from the level's beam pool. It hangs where its
// segment was until the car touches it, then falls; once falling, an impact faster than the beam's
// breakForce bursts it into shards that vanish within 3 s, after which it is whole again and back in the
// pool. A put-away area sends it back to the pool without bursting; a piece put back that way keeps
// having fallen, so the car's touch no longer drops it when it is used again (a hard impact still bursts
// it).
#include <string>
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

class BrokenBeamShard;

// BrokenBeamCrate: a hanging, falling or burst piece of a beam.
class BrokenBeamCrate : public engine::Behaviour {
public:
    static constexpr int kCarLayer = 8;
    static constexpr int kPutAwayLayer = 15;
    // Volume scales of the falling and the bursting sound.
    static constexpr float kMinFallVolume = 0.5f;
    static constexpr float kMaxFallVolume = 0.7f;
    static constexpr float kMinBreakVolume = 0.3f;
    static constexpr float kMaxBreakVolume = 0.4f;

    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    engine::Ref<engine::Body> rb2D;  // kinematic (hanging) until it falls
    engine::Ref<engine::BoxCollider> boxColl2D;
    std::vector<engine::Ref<BrokenBeamShard>> brokenBeamShards;
    float brakeForce = 15.0f;  // replaced by the beam's breakForce when placed
    engine::Ref<engine::AudioSource> audioSource;
    std::vector<std::string> audiClips;  // [0] falling, [1] bursting
    std::vector<engine::Vec3> shardPositions;
    std::vector<float> shardRotations;  // degrees
    int shardsCount = 0;
    int destroyedParts = 0;  // shards vanished since the last burst
    bool isDestroyed = false;
    bool isActivated = false;  // the car has touched it and it falls

    // Drops it: a moving body, with the falling sound.
    void Fall();
    // Bursts it into its shards, which fly off with its velocity.
    void Destroy();
    // Whole, hanging and at rest again, and out of the level (back in the pool). Keeps isActivated.
    void ResetBeamPart();
    // One shard has vanished; the last one resets the piece.
    void AddDestroyedPart();
    void PlayFallSound();
    void PlayBreakSound();

    void Start() override;
    void OnDisable() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    void MakeWhole();
    void PlayClip(size_t index, float minVolume, float maxVolume);
};

}  // namespace game
