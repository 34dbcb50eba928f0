#pragma once
// LevelObjectPooler: the level's pools of obstacles and beam pieces, found through `I` by the obstacle
// spawners (crates by look index, wood planks by size number − 1, barrels by type) and the breaking
// beams (their pieces).
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "run/ObjectPooler.h"

namespace game {

// LevelObjectPooler: single instance holding the level's object pools.
class LevelObjectPooler : public engine::Behaviour {
public:
    // The first one created while none is live.
    static inline engine::Ref<LevelObjectPooler> I;

    std::vector<engine::Ref<ObjectPooler>> crateOPs;      // by crate look index
    std::vector<engine::Ref<ObjectPooler>> woodPlankOPs;  // by plank size number − 1
    std::vector<engine::Ref<ObjectPooler>> barrelOPs;     // by barrel type
    engine::Ref<ObjectPooler> brokenBeamOP;

    void Awake() override;
};

}  // namespace game
