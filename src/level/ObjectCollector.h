#pragma once
// ObjectCollector: the trigger area that trails the level camera and takes away what the car has left
// behind. Obstacles (layer 11), zombies (17) and other loose objects (26) are
// deactivated, which sends pooled ones back to their pools; a geyser (25) is silenced: its particles
// and its sound stop (a Geyser fades its sound out and switches itself off). Anything else that enters
// is only noted in the debug log.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"

namespace game {

// ObjectCollector: deactivates collectable objects entering its trigger.
class ObjectCollector : public engine::Behaviour {
public:
    static constexpr int kObstacleLayer = 11;
    static constexpr int kZombieLayer = 17;
    static constexpr int kCollectedLayer = 26;
    static constexpr int kGeyserLayer = 25;
    // The collector's own area lies on this layer, which meets only what the collector handles.
    static constexpr int kAreaLayer = 19;

    int entered = 0;
    int collected = 0;
    std::vector<std::string> notCollected;  // kept with the scene's content; nothing fills it

    void OnTriggerEnter(engine::Collider& other) override;

private:
    // The geyser that `part` belongs to; without a Geyser, the particles and sounds of the topmost of
    // its ancestors that is still on the geyser layer, and everything under it.
    static void SilenceGeyser(engine::SceneObject& part);
};

}  // namespace game
