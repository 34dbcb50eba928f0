#pragma once
// BeamPrefabs: the object trees of the breaking beams. A beam is one tiled picture with one solid box on
// the obstacles' layer (the ground under it carries nothing: the beam is a bridge across a gully) and its
// spawner's area on the road before it; a beam piece (the template of the level's beam pool) is one
// segment that hangs still, with four shards under it.
#include "engine/core/Math.h"
#include "engine/core/SceneManager.h"
#include "hazards/BrokenBeamRecord.h"

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace game {

class TerrainProfile;

// BeamPrefabs: prefab functions of beams and beam pieces.
class BeamPrefabs {
public:
    static constexpr const char* kSegmentArt = "obstacles/beam_segment";
    // Each piece's box is this share of its segment's width, so neighbours never rub as one drops.
    static constexpr float kPieceShapeShare = 0.98f;
    // The pool holds enough pieces for the longest beam.
    static constexpr int kPoolSize = BrokenBeamRecord::kMaxParts;

    // A beam centred on `centre`, with its spawner's area standing on the ground before it (the level's
    // ground line when given, else the beam's height). Returns the beam's object.
    static engine::SceneObject& BuildBrokenBeam(engine::Scene& scene, const BrokenBeamRecord& record,
                                                engine::Vec2 centre, const TerrainProfile* ground = nullptr);
    // One hanging piece with its shards (inactive children).
    static engine::SceneObject& BuildBeamPiece(engine::Scene& scene, engine::Transform* parent = nullptr);
    static engine::Prefab BeamPiecePrefab();
};

}  // namespace game
