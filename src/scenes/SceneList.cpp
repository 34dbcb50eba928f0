#include "scenes/SceneList.h"

#include "engine/core/SceneManager.h"
#include "hazards/HazardPrefabs.h"
#include "scenes/LevelPlayBuild.h"
#include "scenes/LevelScene.h"
#include "scenes/LoadingScene.h"
#include "scenes/MenuScene.h"
#include "scenes/SplashScene.h"

namespace game {

const std::vector<std::string>& SceneList::Names() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n{"splash", "menu", "menuToGameLoadingScene", "gameToMenuLoadingScene",
                                   "lvl_tutorial"};
        for (int level = 1; level <= 8; ++level) {
            for (int section = 1; section <= 3; ++section) {
                n.push_back("lvl_" + std::to_string(level) + "_" + std::to_string(section));
            }
        }
        return n;
    }();
    return names;
}

void SceneList::Register() {
    engine::SceneManager::SetBuildList(Names());
    // Scene builders are added here as the scenes are made.
    SplashScene::Register();
    LoadingScene::Register();
    MenuScene::Register();
    LevelScene::Register();
    // Zombies, spawner groups and the obstacle templates of the level pools, which level files place.
    HazardPrefabs::Register();
    // The run itself (level controller, car, interface, audio) is a step of every level scene.
    LevelPlayBuild::Register();
}

}  // namespace game
