/*
 * Passes a vanished shard's count to its piece, if there is one.
 */
#include "hazards/BrokenBeamShard.h"

#include "hazards/BrokenBeamCrate.h"

namespace game {

void BrokenBeamShard::CountOnOwner() {
    if (BrokenBeamCrate* piece = beamCrate.Get()) piece->AddDestroyedPart();
}

}  // namespace game
