#pragma once
// SceneController: the way between scenes. It remembers the scene to load next and switches at once to
// the loading scene of the direction (menu to game or game to menu), whose SceneLoader then loads it.
#include <string>

namespace game {

// SceneController: the target of the next loading scene and the switch to that loading scene.
class SceneController {
public:
    enum class LoadingScene { MenuToGame = 0, GameToMenu = 1 };

    static inline const std::string gameToMenuLoadingScene = "gameToMenuLoadingScene";
    static inline const std::string menuToGameLoadingScene = "menuToGameLoadingScene";
    // The scene the next loading scene (or the splash) loads; lives for the whole program run.
    static inline std::string sceneToLoad;

    // Remembers the target and replaces every open scene by the loading scene of that direction at the
    // end of the frame. A direction outside the two loads nothing.
    static void LoadScene(const std::string& sceneToLoad, LoadingScene loadingScene);
};

}  // namespace game
