#pragma once
// MenuScene: builds the scene "menu" (build index 1), the garage with its map and windows, in steps so a
// background load reports progress: the persistent root; the camera, the canvases and the menu's
// controllers; then one part a step (backdrop, garage, top bar, buttons, map, windows, tutorial picture,
// faders), each through its builder in scenes/menu/ with the MenuBuildContext.
#include "engine/core/SceneManager.h"

namespace game {

struct MenuBuildContext;

// MenuScene: the builder of the menu scene.
class MenuScene {
public:
    static constexpr const char* kSceneName = "menu";

    static void Register();
    static void Build(engine::SceneBuild& build);

    // The context of the menu scene built last (for tests and tools); its refs read null once it is gone.
    static const MenuBuildContext* LastBuilt();
};

}  // namespace game
