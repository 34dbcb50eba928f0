#pragma once
// LevelPrefabs: what the level builder takes from the parts of the game that come with their own
// objects: the templates of the obstacle and beam-piece pools, and a builder for each kind of placed
// object a level file lists (zombies, spawners, barrels, …). Those parts register here from their own
// registration code; a pool without a template stays empty, and an object of a kind nobody registered is
// logged (file, entry and kind) and skipped, so levels build before every kind exists.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/SceneManager.h"
#include "run/LevelBuildContext.h"
#include "run/LevelFile.h"

namespace game {

// LevelPrefabs: registries of pool templates and placed-object builders for level scenes.
class LevelPrefabs {
public:
    // Builds one placed object of a level file into the scene.
    using ObjectBuilder = std::function<void(engine::Scene& scene, const LevelFile::Object& entry,
                                             const LevelBuildContext& context)>;

    // Pool templates: crates by crate look index, wood planks by size number − 1, barrels by type.
    static std::vector<engine::Prefab>& Crates();
    static std::vector<engine::Prefab>& WoodPlanks();
    static std::vector<engine::Prefab>& Barrels();
    static engine::Prefab& BrokenBeamPiece();
    // Copies each pool makes while the level is built (pools grow beyond when they run out); the beam
    // pool is filled for a whole beam, whose pieces all come out at once.
    static int& PoolSize();
    static int& BrokenBeamPoolSize();

    // Builders of placed objects by kind; registering a kind again replaces it.
    static void RegisterObject(const std::string& kind, ObjectBuilder builder);
    static const ObjectBuilder* FindObject(const std::string& kind);
    // Forgets every registration (tests).
    static void Clear();

private:
    static std::map<std::string, ObjectBuilder>& Objects();
};

}  // namespace game
