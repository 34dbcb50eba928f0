#include "hazards/Obstacle.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/render/SpriteRenderer.h"
#include "hazards/ObstaclePart.h"
#include "run/RunLink.h"
#include "run/RunState.h"
#include "state/GameData.h"
#include "state/GameDataManager.h"
#include "state/SoundManager.h"

namespace game {

namespace {

// Falls back to the shipped record when there is no manager or it holds no data, so a mass can be
// worked out either way.
const GameData& Economy() {
    if (GameDataManager* state = GameDataManager::I.Get(); state && state->gameData) return *state->gameData;
    return GameData::Shipped();
}

}  // namespace

void Obstacle::Start() {
    cratePartsCount = static_cast<int>(obstacleParts.size());
    destroyedCratePartsCount = 0;
    BreakPiece::RecordPoses(obstacleParts, cratePartsPosition, cratePartsRotation);
    brakeForce = engine::Random::Range(kMinBrakeForce, kMaxBrakeForce);
    if (rb2D) rb2D->SetMass(RunLink::ObstacleWeightsCoef() * Economy().GetCrateWeightCoef(id));
}

void Obstacle::OnCollisionEnter(const engine::Collision& collision) {
    const engine::SceneObject* other = collision.gameObject();
    if (!other) return;
    // A car meets a crate with its body and its wheels in the same step; once the first of those touches
    // has broken it (its collider is off), the others come too late to break it again.
    if (boxColl2D && !boxColl2D->enabled()) return;
    if (!isDestroyed && other->layer == kPutAwayLayer) {
        gameObject().SetActive(false);
        transform().SetRotation(0.0f);
        return;
    }
    if (other->layer == kCrushingPartLayer) {
        Destroy();
    } else if (collision.relativeVelocity.Length() > brakeForce) {
        Destroy();
    }
}

void Obstacle::Destroy() {
    isDestroyed = true;
    if (RunState* run = RunLink::State()) ++run->hazards.cratesBroken;
    PlaySound();
    const engine::Vec2 v = rb2D ? rb2D->velocity() : engine::Vec2{};
    if (spriteRenderer) spriteRenderer->SetEnabled(false);
    if (rb2D) rb2D->SetBodyType(engine::BodyType::Static);
    if (boxColl2D) boxColl2D->SetEnabled(false);
    for (const engine::Ref<ObstaclePart>& ref : obstacleParts) {
        ObstaclePart* part = ref.Get();
        if (!part) continue;
        part->gameObject().SetActive(true);
        part->AddForce(v);
    }
}

void Obstacle::PlaySound() {
    if (!SoundManager::IsSoundEnabled() || !audioSource) return;
    audioSource->PlayOneShot(audioSource->clip(), engine::Random::Range(kMinBreakVolume, kMaxBreakVolume));
}

void Obstacle::AddDestroyedPart() {
    ++destroyedCratePartsCount;
    if (destroyedCratePartsCount == cratePartsCount) ResetObstacle();
}

void Obstacle::MakeWhole() {
    destroyedCratePartsCount = 0;
    transform().SetRotation(0.0f);
    BreakPiece::RestorePoses(obstacleParts, cratePartsPosition, cratePartsRotation);
    if (boxColl2D) boxColl2D->SetEnabled(true);
    if (spriteRenderer) spriteRenderer->SetEnabled(true);
    if (rb2D) rb2D->SetBodyType(engine::BodyType::Dynamic);
}

void Obstacle::ResetObstacle() {
    MakeWhole();
    if (gameObject().activeInHierarchy()) {
        if (rb2D) rb2D->Sleep();
        // This runs OnDisable, which returns at once after the last piece has vanished, as no
        // piece is active any more.
        gameObject().SetActive(false);
    }
}

bool Obstacle::HasPiecesOut() const {
    for (const engine::Ref<ObstaclePart>& part : obstacleParts) {
        // Asks for the piece's own flag: in OnDisable the parent is already off, so a hierarchy
        // test would miss pieces still out.
        if (part && part->gameObject().activeSelf()) return true;
    }
    return false;
}

void Obstacle::OnDisable() {
    // Taken away (by the level's collector) while its pieces still fly: their timers ended with it, so
    // nothing would make it whole again. Do it now, so the pool hands out a whole obstacle.
    if (!isDestroyed || !HasPiecesOut()) return;
    for (const engine::Ref<ObstaclePart>& part : obstacleParts) {
        if (part) part->gameObject().SetActive(false);
    }
    MakeWhole();
}

}  // namespace game
