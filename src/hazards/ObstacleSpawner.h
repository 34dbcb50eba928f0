#pragma once
// ObstacleSpawner: puts real obstacles on the road when the car comes near. Its placeholders (siblings
// with an ObstacleId) are replaced, in list order, by crates, planks and barrels taken from the level's
// pools; the placeholders are hidden and the spawner switches itself off. A group is generated once.
// A pool that hands out nothing leaves its placeholder where it is (one warning per spawner).
#include <regex>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Collider;
}

namespace game {

class LevelObstacleSprites;
class ObjectPooler;
class ObstacleId;

// ObstacleSpawner: one spawner group's trigger and its generation.
class ObstacleSpawner : public engine::Behaviour {
public:
    // Layers whose colliders set the spawner off: the car's spawner sensor and the car itself.
    static constexpr int kSpawnerTriggerLayer = 24;
    static constexpr int kCarLayer = 8;

    const LevelObstacleSprites* obstacleSprites = nullptr;  // not owning: part of the level's record
    std::vector<engine::Ref<ObstacleId>> obstacles;
    bool generateByLevel = true;  // crate kinds from the level rather than from createIdxs
    std::vector<int> createIdxs;
    bool isTriggered = false;
    std::regex regex{"\\d+"};

    int ObstaclesCount() const { return static_cast<int>(obstacles.size()); }

    void OnTriggerEnter(engine::Collider& other) override;
    void GenerateObstacles();

    // Design-time: the placeholders among the spawner's siblings, in child order; and a crate picture for
    // each crate placeholder, drawn as the generation draws the kind.
    void AddObstacles();
    void SetSprites();

    // The plank size in a placeholder's name (first run of digits), or 0 when it has none.
    int PlankNumber(const std::string& name) const;

private:
    int DrawCrateKind() const;
    // The pool for a placeholder, or null (logged once) when there is none such.
    ObjectPooler* PoolFor(const ObstacleId& placeholder);  // not owning
    void WarnOnce(const std::string& what);

    bool warned = false;
};

}  // namespace game
