#pragma once
// BrokenBeamSpawner: the area before a breaking beam. The first collider of any kind that enters it
// spends it: an ordinary beam then breaks up into hanging pieces (out of sight, so the player sees the
// same beam); a beam that breaks all at once waits for the car's touch instead.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class BoxCollider;
class Collider;
}  // namespace engine

namespace game {

class BrokenBeam;

// BrokenBeamSpawner: breaks its beam up into pieces once something comes.
class BrokenBeamSpawner : public engine::Behaviour {
public:
    engine::Ref<engine::BoxCollider> boxCollider;  // the trigger area
    engine::Ref<BrokenBeam> brokenBeam;
    bool triggered = false;

    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
