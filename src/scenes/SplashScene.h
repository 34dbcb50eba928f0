#pragma once
// SplashScene: builds the first scene of the game, "splash": the persistent root, the loading screen
// (the splash is its own loading screen), the splash picture with the game's logo over it, the splash
// text that fades in and out, the fade overlay on top and the SplashLoader that runs the start-up.
#include "engine/core/SceneManager.h"

namespace game {

// SplashScene: the builder of the splash scene.
class SplashScene {
public:
    static constexpr const char* kSceneName = "splash";
    // Shown only when the text resource has no tagline; the splash loader puts in the player's language.
    static constexpr const char* kSplashText = "WHATEVER HAPPENS, DON'T STOP";

    static void Register();
    static void Build(engine::SceneBuild& build);
};

}  // namespace game
