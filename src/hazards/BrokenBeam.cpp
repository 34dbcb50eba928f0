/*
 * Lays the beam out as equal segments and later swaps it for pooled pieces at the same places. The
 * layout fills beamPartsPositions, which CrateBeamParts walks, so it must have run before the beam
 * breaks. The swap is started by BrokenBeamSpawner or, with brakeAll, by the collision handler
 * here, which then drops the pieces it got.
 */
#include "hazards/BrokenBeam.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "hazards/BrokenBeamCrate.h"
#include "run/LevelObjectPooler.h"
#include "run/ObjectPooler.h"

namespace game {

void BrokenBeam::OnBeamPartsCountChange() {
    const engine::Sprite* segment = obj ? obj->sprite : nullptr;
    if (!segment) return;
    spriteWidth = segment->size.x;
    const engine::Vec2 size{spriteWidth * static_cast<float>(beamParts), segment->size.y};
    if (spriteRenderer) {
        spriteRenderer->sprite = segment;
        spriteRenderer->tiledWidth = size.x;
    }
    if (boxCollider) boxCollider->SetSize(size);
    beamPartsPositions.clear();
    for (int i = 0; i < beamParts; ++i) {
        // Centres are symmetric about the origin: three segments 1 m wide give -1, 0 and 1.
        beamPartsPositions.push_back(
            {spriteWidth * static_cast<float>(beamParts - 1) * -0.5f + spriteWidth * static_cast<float>(i),
             0.0f});
    }
}

void BrokenBeam::CrateBeamParts() {
    if (boxCollider) boxCollider->SetEnabled(false);
    ObjectPooler* pool = LevelObjectPooler::I ? LevelObjectPooler::I->brokenBeamOP.Get() : nullptr;
    if (!pool)
        engine::Log::Warning("BrokenBeam {}: the level has no beam pool; it stays whole", gameObject().name);
    pieces.clear();
    for (const engine::Vec2 local : beamPartsPositions) {
        engine::SceneObject* object = pool ? pool->GetObject() : nullptr;
        BrokenBeamCrate* piece = object ? object->GetComponent<BrokenBeamCrate>() : nullptr;
        if (!piece) continue;
        // Place and burst speed are set before the piece is switched on, so it starts out where
        // its segment was.
        object->transform().SetPosition({transform().TransformPoint(local), 0.0f});
        object->transform().SetRotation(transform().Rotation());
        piece->brakeForce = breakForce;
        object->SetActive(true);
        pieces.emplace_back(*piece);
    }
    // With no piece at all the beam becomes solid again and its picture, not yet hidden, stays; a
    // single piece is enough to hide it.
    if (pieces.empty() && boxCollider) {
        boxCollider->SetEnabled(true);
        return;
    }
    if (spriteRenderer) spriteRenderer->SetEnabled(false);
}

void BrokenBeam::OnCollisionEnter(const engine::Collision& collision) {
    const engine::SceneObject* other = collision.gameObject();
    if (!brakeAll || !other || other->layer != kCarLayer) return;
    CrateBeamParts();
    for (const engine::Ref<BrokenBeamCrate>& piece : pieces) {
        if (piece) piece->Fall();
    }
}

}  // namespace game
