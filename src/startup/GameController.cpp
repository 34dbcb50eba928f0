#include "startup/GameController.h"

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "run/LevelFile.h"
#include "startup/SceneController.h"
#include "state/AchievementsManager.h"
#include "state/CoinManager.h"
#include "state/GameDataManager.h"
#include "state/SoundManager.h"

namespace game {

engine::Ref<GameController> GameController::I;
std::function<void()> GameController::menuAdRewardLoader;

void GameController::Awake() {
    if (!I) {
        I = this;
        engine::DontDestroyOnLoad(gameObject());
    }
    // Every root runs the loads, registered or not.
    RunStartUp();
}

void GameController::RunStartUp() {
    // The state manager comes first in the scene that holds the root and must be registered by now.
    GameDataManager* state = GameDataManager::I.Get();
    if (state) {
        state->LoadGameData();
    } else {
        engine::Log::Error(
            "GameController: no GameDataManager is registered; the saved progress is not loaded");
    }
    CoinManager::LoadCoins();
    SoundManager::LoadSoundSettings();
    AchievementsManager::LoadAchievments();
    if (menuAdRewardLoader) {
        menuAdRewardLoader();
    } else {
        engine::Log::Warning("GameController: no menu ad reward loader is installed");
    }
    // Only in memory: the balance is stored by the first purchase or reward, and while the tutorial is
    // pending the next start wipes the store anyway.
    if (GameDataManager::ShowTutorial() && CoinManager::coins < kTutorialCoins) {
        CoinManager::coins = kTutorialCoins;
        if (state) state->ResetUpgradeLevels();
    }
}

void GameController::PlayGame() {
    if (GameDataManager::ShowTutorial()) {
        PlayGame(LevelFile::SceneName(0, 0));
        return;
    }
    GameDataManager* state = GameDataManager::I.Get();
    if (!state) {
        engine::Log::Error("GameController: no GameDataManager is registered; the first section is played");
        PlayGame(1, 1);
        return;
    }
    PlayGame(state->LevelID(), state->SectionID());
}

void GameController::PlayGame(const std::string& levelName) {
    isLevelUp = false;
    SceneController::LoadScene(levelName, SceneController::LoadingScene::MenuToGame);
}

void GameController::PlayGame(int levelID, int sectionID) {
    PlayGame(LevelFile::SceneName(levelID, sectionID));
}

void GameController::ResetGameData() {
    if (GameDataManager* state = GameDataManager::I.Get()) state->ResetGameData();
}

}  // namespace game
