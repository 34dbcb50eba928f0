#pragma once
// AirbornePrefabs: the object trees of the zombies that are not on the ground. A flying zombie is its
// figure (on the zombies' layer) under a balloon (on the obstacles' layer), both floating as weightless
// moving bodies and bobbing together; a hanging zombie is its figure hanging by its hands under a gantry's
// crossbar, with the trigger area on the road before it.
#include "engine/core/Math.h"
#include "hazards/FlyingZombieRecord.h"
#include "hazards/HangingZombieRecord.h"

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace game {

class TerrainProfile;

// AirbornePrefabs: prefab functions of flying and hanging zombies.
class AirbornePrefabs {
public:
    // The living airborne zombie's capsule, metres from its hands (the figure's origin): the body hangs
    // below them.
    static constexpr engine::Vec2 kCapsuleSize{0.6f, 1.75f};
    static constexpr engine::Vec2 kCapsuleOffset{0.0f, -0.95f};
    // The zombie balloon's circle around the balloon, above the string's end (the zombie's hands).
    static constexpr float kBalloonRadius = 0.42f;
    static constexpr engine::Vec2 kBalloonCentre{0.0f, 1.3f};
    // The balloon weighs next to nothing: a car that touches it is not slowed.
    static constexpr float kBalloonMass = 0.2f;
    // The pops of the zombie balloon; the last entry is never drawn (see PopSound), so it repeats the first.
    static const std::vector<std::string>& PopClips();

    // A flying zombie whose hands are at `hands`; returns the zombie's object (its balloon is a child).
    static engine::SceneObject& BuildFlyingZombie(engine::Scene& scene, const FlyingZombieRecord& record,
                                                  engine::Vec2 hands);
    // A hanging zombie gripping at `grip`, its gantry and its trigger standing on the ground below (the
    // level's ground line when given, else the grip's height less 4.4 m). Returns the zombie's object.
    static engine::SceneObject& BuildHangingZombie(engine::Scene& scene, const HangingZombieRecord& record,
                                                   engine::Vec2 grip, const TerrainProfile* ground = nullptr);
};

}  // namespace game
