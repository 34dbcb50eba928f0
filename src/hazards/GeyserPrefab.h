#pragma once
// GeyserPrefab: the object tree of a geyser, all on the geyser layer: the vent on the ground with its
// hiss (silent until the geyser starts), the fountain of water and steam from its mouth, and the column
// above the mouth that flings zombies up.
#include "engine/core/Math.h"
#include "hazards/GeyserRecord.h"

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace game {

// GeyserPrefab: prefab function of a geyser.
class GeyserPrefab {
public:
    static constexpr const char* kVentArt = "obstacles/geyser_vent";
    static constexpr const char* kSound = "geyser";
    // The mouth above the vent's foot, and the column's width, metres.
    static constexpr float kMouthHeight = 0.5f;
    static constexpr float kColumnWidth = 1.1f;

    // A geyser whose vent stands at `foot` on the ground; returns its root.
    static engine::SceneObject& BuildGeyser(engine::Scene& scene, const GeyserRecord& record,
                                            engine::Vec2 foot);
};

}  // namespace game
