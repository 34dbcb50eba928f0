#pragma once
// BrokenBeam: a long wooden beam across the road, drawn as one tiled picture of equal segments with one
// collider. It is replaced by separate segment pieces from the level's beam pool — when its spawner sees
// something coming, or, for a beam set to break all at once, when the car touches it, and then every
// piece falls at once. Pieces hang where the segments were until the car touches them (BrokenBeamCrate).
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class BoxCollider;
class SpriteRenderer;
struct Collision;
}  // namespace engine

namespace game {

class BrokenBeamCrate;

// BrokenBeam: the whole beam until it breaks up into pieces.
class BrokenBeam : public engine::Behaviour {
public:
    static constexpr int kCarLayer = 8;

    engine::Ref<engine::SpriteRenderer> spriteRenderer;  // the whole beam (tiled)
    engine::Ref<engine::SpriteRenderer> obj;             // one segment's picture (its width is the segment's)
    engine::Ref<engine::BoxCollider> boxCollider;        // the whole beam's collider
    float breakForce = 10.0f;  // impact speed (units/s) that bursts a fallen piece; given to each piece
    bool brakeAll = false;     // breaks up only on the car's touch, and every piece falls at once
    int beamParts = 1;
    std::vector<engine::Vec2> beamPartsPositions;  // segment centres in the beam's space
    float spriteWidth = 0.0f;                      // of one segment, metres

    // Lays the beam out for `beamParts` segments: its picture and collider as wide as they are, the
    // segment centres side by side about the beam's origin.
    void OnBeamPartsCountChange();
    // Collider off, a piece from the pool at every segment (rotated like the beam, with the beam's
    // breakForce), then the picture hidden. A pool that hands out nothing leaves that segment out.
    void CrateBeamParts();
    // The pieces the beam broke up into (empty while whole).
    const std::vector<engine::Ref<BrokenBeamCrate>>& Pieces() const { return pieces; }

    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    std::vector<engine::Ref<BrokenBeamCrate>> pieces;
};

}  // namespace game
