#pragma once
// BrokenBeamShard: one shard of a burst beam piece; a vanished shard is counted on its piece.
#include "engine/core/Ref.h"
#include "hazards/BreakPiece.h"

namespace game {

class BrokenBeamCrate;

// BrokenBeamShard: a flying shard of a beam piece.
class BrokenBeamShard : public BreakPiece {
public:
    engine::Ref<BrokenBeamCrate> beamCrate;

protected:
    void CountOnOwner() override;
};

}  // namespace game
