#pragma once
// LevelScene: builds the 25 level scenes ("lvl_tutorial", "lvl_1_1" … "lvl_8_3") from their level files
// and level records, in steps so a background load reports progress: the persistent root; the physics
// world; the level's pictures, a step each (the level file and record are read before the first step,
// as they say which); the ground (chains on their layers, filled and edged); markers, finish line,
// turbo tutorial trigger and put-away areas; the camera with its follow, shake, left wall, the collector
// trailing it and the snow; the three-panel background; the object pools and the level text holder;
// scenery; placed objects; then the steps the level play code adds (level controller, car, interface), or
// instead of them the free camera when it is asked for.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "run/LevelBuildContext.h"

namespace engine {
class Camera2D;
class ParticleSystem;
class SceneObject;
}  // namespace engine

namespace game {

class CameraFollow;
class CameraShake;
class Finish;
class LevelObjectPooler;
class LevelTextController;
class ObjectCollector;
class Parallax;
class TurboTutorialTrigger;

// What a level scene's build has read and made so far; the level play code's steps take their references
// here.
struct LevelSceneParts : LevelBuildContext {
    engine::Ref<engine::SceneObject> startPosition;
    engine::Ref<engine::SceneObject> finishPosition;
    engine::Ref<Finish> finish;
    engine::Ref<TurboTutorialTrigger> turboTutorialTrigger;
    engine::Ref<engine::Camera2D> camera;
    engine::Ref<CameraFollow> cameraFollow;
    engine::Ref<CameraShake> cameraShake;
    engine::Ref<engine::SceneObject> leftWall;
    engine::Ref<ObjectCollector> collector;
    std::vector<engine::Ref<engine::ParticleSystem>> snowEmitters;
    engine::Ref<Parallax> parallax;
    engine::Ref<LevelObjectPooler> pools;
    engine::Ref<LevelTextController> levelTextController;
    std::vector<engine::Ref<engine::SceneObject>> terrainChunks;
};

// The free camera of level scenes, for looking at a level before the car exists.
struct LevelFlyOptions {
    bool enabled = false;
    std::optional<float> x;  // the camera's x at start; none: where the car would start
};

// LevelScene: the builder of every level scene.
class LevelScene {
public:
    // The free camera (the program's --fly and --fly-x): set before the scene is built.
    static inline LevelFlyOptions fly;
    // Called as the first step of every level scene's build, before anything of the scene is made or
    // draws a random number: a run's recording starts here (the seed, the store as the run finds it).
    static inline std::function<void(engine::Scene& scene)> onBuildStart;

    // A build step of the level play code, run after the builder's own; left out under the free camera.
    using Step = std::function<void(engine::Scene& scene, LevelSceneParts& parts)>;
    // Adds a step under an id (adding the same id again replaces it), in the order first added.
    static void AddBuildStep(const std::string& id, Step step);
    static void RemoveBuildStep(const std::string& id);

    // "lvl_tutorial", then "lvl_1_1" … "lvl_8_3".
    static const std::vector<std::string>& SceneNames();
    // Registers the builder under every level scene name.
    static void Register();
    static void Build(engine::SceneBuild& build);

    // The parts of the level scene built last (for tools and tests; empty refs once it is gone).
    static const LevelSceneParts* LastBuilt();
};

}  // namespace game
