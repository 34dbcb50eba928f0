/*
 * Holds the registries in function-local statics, which are created on first use, so code that
 * registers during static initialisation never meets an unbuilt container. The accessors return
 * references, so callers change the shared value itself, and Clear resets through the same
 * accessors.
 */
#include "run/LevelPrefabs.h"

namespace game {

std::vector<engine::Prefab>& LevelPrefabs::Crates() {
    static std::vector<engine::Prefab> prefabs;
    return prefabs;
}

std::vector<engine::Prefab>& LevelPrefabs::WoodPlanks() {
    static std::vector<engine::Prefab> prefabs;
    return prefabs;
}

std::vector<engine::Prefab>& LevelPrefabs::Barrels() {
    static std::vector<engine::Prefab> prefabs;
    return prefabs;
}

engine::Prefab& LevelPrefabs::BrokenBeamPiece() {
    static engine::Prefab prefab;
    return prefab;
}

int& LevelPrefabs::PoolSize() {
    // A section rarely has more than this many obstacles of one kind in view at once.
    static int size = 4;
    return size;
}

int& LevelPrefabs::BrokenBeamPoolSize() {
    static int size = 4;
    return size;
}

std::map<std::string, LevelPrefabs::ObjectBuilder>& LevelPrefabs::Objects() {
    static std::map<std::string, ObjectBuilder> builders;
    return builders;
}

void LevelPrefabs::RegisterObject(const std::string& kind, ObjectBuilder builder) {
    Objects()[kind] = std::move(builder);
}

const LevelPrefabs::ObjectBuilder* LevelPrefabs::FindObject(const std::string& kind) {
    auto it = Objects().find(kind);
    // Points into the map: registering other kinds leaves it valid, Clear does not.
    return it == Objects().end() ? nullptr : &it->second;
}

void LevelPrefabs::Clear() {
    Crates().clear();
    WoodPlanks().clear();
    Barrels().clear();
    BrokenBeamPiece() = nullptr;
    // Repeats the starting value in PoolSize; change both together, as for the beam pool below.
    PoolSize() = 4;
    BrokenBeamPoolSize() = 4;
    Objects().clear();
}

}  // namespace game
