#pragma once
// GhostBuild: the ghost's step of a level scene's build. When the section has a best run that this game
// can still drive (same version, same content), the ghost setting is on and the run is not the
// tutorial's, it adds the ghost car and the time gap readout beside the distance bar.
#include <string>

namespace engine {
class Scene;
}

namespace game {

struct LevelSceneParts;

// GhostBuild: adds the ghost of the best run to level scenes.
class GhostBuild {
public:
    static constexpr const char* kStepId = "ghost";

    // Adds the step to every level build, reading the best runs kept under `dataDir`.
    static void Register(const std::string& dataDir);
    static void Unregister();
    static void Build(engine::Scene& scene, const LevelSceneParts& parts, const std::string& dataDir);
};

}  // namespace game
