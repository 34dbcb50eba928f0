#include "startup/SceneController.h"

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"

namespace game {

void SceneController::LoadScene(const std::string& target, LoadingScene loadingScene) {
    // The engine builds a background load one step per frame and has no priority to raise here.
    SceneController::sceneToLoad = target;
    switch (loadingScene) {
        case LoadingScene::MenuToGame:
            engine::SceneManager::LoadScene(menuToGameLoadingScene);
            break;
        case LoadingScene::GameToMenu:
            engine::SceneManager::LoadScene(gameToMenuLoadingScene);
            break;
        default:
            engine::Log::Warning("SceneController: loading scene {} is none of the two; nothing is loaded",
                                 static_cast<int>(loadingScene));
            break;
    }
}

}  // namespace game
