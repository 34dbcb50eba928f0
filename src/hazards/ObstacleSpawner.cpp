/*
 * Turns a list of placeholders into live obstacles when a collider on one of two layers enters the
 * trigger. The trigger latches first, then the generation goes through the list: the placeholder's
 * type picks a pool list, its name, component or a draw picks the index, and the pool's object
 * takes over the placeholder's place. The list must be filled beforehand, since generation never
 * searches the scene itself.
 */
#include "hazards/ObstacleSpawner.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "hazards/BarrelID.h"
#include "hazards/ObstacleId.h"
#include "run/LevelObjectPooler.h"
#include "run/LevelObstacleSprites.h"
#include "run/ObjectPooler.h"

namespace game {

void ObstacleSpawner::OnTriggerEnter(engine::Collider& other) {
    const int layer = other.gameObject().layer;
    if (layer != kSpawnerTriggerLayer && layer != kCarLayer) return;
    if (isTriggered) return;
    // Latched before generating, so further colliders entering do nothing. GenerateObstacles does
    // not look at the flag, so a direct call bypasses it.
    isTriggered = true;
    GenerateObstacles();
}

// The pattern matches digits without a sign, so the result is never negative: "Plank2_30" gives 2.
// PoolFor subtracts 1, which turns the 0 of a nameless size into index -1, and its range check
// refuses that.
int ObstacleSpawner::PlankNumber(const std::string& name) const {
    std::smatch match;
    if (!std::regex_search(name, match, regex)) return 0;
    try {
        return std::stoi(match.str());
    } catch (const std::exception&) {
        return 0;  // more digits than an int holds
    }
}

int ObstacleSpawner::DrawCrateKind() const {
    if (generateByLevel) return obstacleSprites ? obstacleSprites->GetCrateIdxByLevelID() : 0;
    if (createIdxs.empty()) return 0;
    // The upper bound is left out of the draw, so three entries give places 0 to 2. Repeated
    // entries weigh the draw: {0, 0, 2} gives kind 0 twice as often as kind 2.
    return createIdxs[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(createIdxs.size())))];
}

// One flag serves every cause, so after a missing pool a later, different problem of the same
// spawner is not logged.
void ObstacleSpawner::WarnOnce(const std::string& what) {
    if (warned) return;
    warned = true;
    engine::Log::Warning("ObstacleSpawner {}: {}; its placeholder stays", gameObject().name, what);
}

ObjectPooler* ObstacleSpawner::PoolFor(const ObstacleId& placeholder) {
    LevelObjectPooler* pools = LevelObjectPooler::I.Get();
    if (!pools) {
        WarnOnce("the level has no object pools");
        return nullptr;
    }
    const std::vector<engine::Ref<ObjectPooler>>* list = &pools->crateOPs;
    int index = 0;
    switch (placeholder.obstacle) {
        case GameDataManager::Obstacle::WoodPlank:
            list = &pools->woodPlankOPs;
            index = PlankNumber(placeholder.gameObject().name) - 1;
            break;
        case GameDataManager::Obstacle::Barrel: {
            list = &pools->barrelOPs;
            const BarrelID* barrel = placeholder.gameObject().GetComponent<BarrelID>();
            // A barrel placeholder without a BarrelID falls back to the first barrel pool.
            index = barrel ? static_cast<int>(barrel->type) : 0;
            break;
        }
        default:
            index = DrawCrateKind();
            break;
    }
    // One check for the three lists: it catches a negative index, one past the end and an empty
    // slot in the list.
    if (index < 0 || index >= static_cast<int>(list->size()) || !(*list)[static_cast<size_t>(index)]) {
        WarnOnce("no pool " + std::to_string(index) + " for \"" + placeholder.gameObject().name + "\"");
        return nullptr;
    }
    return (*list)[static_cast<size_t>(index)].Get();
}

void ObstacleSpawner::GenerateObstacles() {
    for (const engine::Ref<ObstacleId>& ref : obstacles) {
        ObstacleId* placeholder = ref.Get();
        if (!placeholder) continue;
        ObjectPooler* pool = PoolFor(*placeholder);
        engine::SceneObject* object = pool ? pool->GetObject() : nullptr;
        if (!object) {
            if (pool) WarnOnce("pool " + pool->gameObject().name + " handed out nothing");
            continue;
        }
        const engine::Transform& from = placeholder->transform();
        // Placed and turned before it is switched on, so activation happens at the placeholder's
        // spot.
        object->transform().SetPosition(from.Position());
        object->transform().SetRotation(from.Rotation());
        object->SetActive(true);
        placeholder->gameObject().SetActive(false);
    }
    // Runs even when some placeholders found no obstacle; there is no second attempt for them.
    gameObject().SetActive(false);
}

void ObstacleSpawner::AddObstacles() {
    // Cleared first, so a repeated call does not list a placeholder twice; without a parent the
    // list ends up empty.
    obstacles.clear();
    engine::Transform* parent = transform().Parent();
    if (!parent) return;
    for (engine::Transform* child : parent->Children()) {
        if (ObstacleId* id = child->Owner().GetComponent<ObstacleId>()) obstacles.emplace_back(id);
    }
}

void ObstacleSpawner::SetSprites() {
    if (!obstacleSprites) return;
    for (const engine::Ref<ObstacleId>& ref : obstacles) {
        ObstacleId* placeholder = ref.Get();
        if (!placeholder || placeholder->obstacle == GameDataManager::Obstacle::WoodPlank ||
            placeholder->obstacle == GameDataManager::Obstacle::Barrel) {
            continue;
        }
        // This draw is separate from the one at generation, so with several kinds in createIdxs
        // the picture may differ from the crate that later appears.
        if (placeholder->obstacleSprite)
            placeholder->obstacleSprite->sprite = obstacleSprites->GetCrateSprite(DrawCrateKind());
    }
}

}  // namespace game
