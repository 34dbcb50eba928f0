#include "hazards/BrokenBeamCrate.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/render/SpriteRenderer.h"
#include "hazards/BrokenBeamShard.h"
#include "run/RunLink.h"
#include "run/RunState.h"
#include "state/SoundManager.h"

namespace game {

void BrokenBeamCrate::Start() {
    shardsCount = static_cast<int>(brokenBeamShards.size());
    BreakPiece::RecordPoses(brokenBeamShards, shardPositions, shardRotations);
}

void BrokenBeamCrate::OnCollisionEnter(const engine::Collision& collision) {
    // Touches of the same step that come after a burst (its collider is off) meet shards, not the piece.
    if (boxColl2D && !boxColl2D->enabled()) return;
    const engine::SceneObject* other = collision.gameObject();
    const int layer = other ? other->layer : -1;
    if (layer == kPutAwayLayer) {
        // Back in the pool: nothing more of this contact reaches a piece that has been put away (it would
        // burst there, and forget that it fell).
        ResetBeamPart();
        return;
    }
    if (isDestroyed) return;
    if (isActivated) {
        if (collision.relativeVelocity.Length() > brakeForce) Destroy();
        return;
    }
    if (layer == kCarLayer) {
        Fall();
        isActivated = true;
    }
}

void BrokenBeamCrate::Fall() {
    PlayFallSound();
    if (rb2D) rb2D->SetBodyType(engine::BodyType::Dynamic);
}

void BrokenBeamCrate::Destroy() {
    isDestroyed = true;
    if (RunState* run = RunLink::State()) ++run->hazards.beamsBroken;
    const engine::Vec2 v = rb2D ? rb2D->velocity() : engine::Vec2{};
    if (spriteRenderer) spriteRenderer->SetEnabled(false);
    if (boxColl2D) boxColl2D->SetEnabled(false);
    isDestroyed = false;
    isActivated = false;
    PlayBreakSound();
    for (const engine::Ref<BrokenBeamShard>& ref : brokenBeamShards) {
        BrokenBeamShard* shard = ref.Get();
        if (!shard) continue;
        shard->gameObject().SetActive(true);
        shard->AddForce(v);
    }
}

void BrokenBeamCrate::AddDestroyedPart() {
    ++destroyedParts;
    if (destroyedParts == shardsCount) ResetBeamPart();
}

void BrokenBeamCrate::MakeWhole() {
    destroyedParts = 0;
    transform().SetRotation(0.0f);
    for (const engine::Ref<BrokenBeamShard>& shard : brokenBeamShards) {
        if (shard) shard->gameObject().SetActive(false);
    }
    BreakPiece::RestorePoses(brokenBeamShards, shardPositions, shardRotations);
    if (rb2D) {
        rb2D->SetVelocity({});
        rb2D->SetAngularVelocity(0.0f);
        rb2D->Sleep();
        rb2D->SetBodyType(engine::BodyType::Kinematic);
    }
    if (boxColl2D) boxColl2D->SetEnabled(true);
    if (spriteRenderer) spriteRenderer->SetEnabled(true);
}

void BrokenBeamCrate::ResetBeamPart() {
    if (gameObject().activeSelf()) gameObject().SetActive(false);
    MakeWhole();
}

void BrokenBeamCrate::OnDisable() {
    // Taken away by the level's collector while falling or in shards: it goes back to the pool as it would
    // after its shards had vanished, so the next beam gets a whole, hanging piece.
    const bool whole = spriteRenderer && spriteRenderer->enabled() && rb2D &&
                       rb2D->bodyType() == engine::BodyType::Kinematic && destroyedParts == 0;
    if (!whole) MakeWhole();
}

void BrokenBeamCrate::PlayFallSound() { PlayClip(0, kMinFallVolume, kMaxFallVolume); }

void BrokenBeamCrate::PlayBreakSound() { PlayClip(1, kMinBreakVolume, kMaxBreakVolume); }

void BrokenBeamCrate::PlayClip(size_t index, float minVolume, float maxVolume) {
    if (!SoundManager::IsSoundEnabled() || !audioSource || index >= audiClips.size()) return;
    audioSource->PlayOneShot(audiClips[index], engine::Random::Range(minVolume, maxVolume));
}

}  // namespace game
