#pragma once
// LevelPlayBuild: the level play code's step of every level scene build: the car loader, the level
// audio, the interface canvas (HUD, driving buttons, more-fuel window, then the tutorial hints, turbo
// lesson, pause menu and result screen over it) and, last, the level controller
// wired to them and to what the scene builder made (markers, camera, background, texts, snow, level
// record). Objects wake in creation order and the controller sets the run up when it wakes.
#include <string>

namespace engine {
class Scene;
}

namespace game {

class LevelTextController;
class LevelUIController;
struct LevelSceneParts;

// LevelPlayBuild: adds the level controller, HUD and level audio to a level scene.
class LevelPlayBuild {
public:
    static constexpr const char* kStepId = "levelPlay";

    // Adds the step to the level scene builder (once; again replaces it).
    static void Register();
    static void Build(engine::Scene& scene, LevelSceneParts& parts);
    // The windows over the HUD, wired into `ui`; their texts are registered with `texts` when given.
    static void BuildWindows(LevelUIController& ui, LevelTextController* texts);
};

}  // namespace game
