#pragma once
// MenuSceneTest: the player's fixture (fresh engine and store, the game's scenes, taps and keys) with the
// real menu scene opened directly: as a returning player in English unless told otherwise, run until the
// top fader has gone. Also the menu's controllers and the state they read.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "localization/TextManager.h"
#include "menu/MenuController.h"
#include "menu/MenuTextController.h"
#include "menu/RateUsWindow.h"
#include "menu/map/MapController.h"
#include "scenario/EndOfRunScenarioSupport.h"
#include "scenes/MenuScene.h"
#include "scenes/menu/MenuBuildContext.h"
#include "state/GameDataManager.h"
#include "state/PrefArrayCodec.h"

namespace menu_test {

constexpr int kEnglish = 2;

class MenuSceneTest : public scenario_test::PlayerScenarioTest {
protected:
    void TearDown() override {
        PlayerScenarioTest::TearDown();
        game::MapController::OnMapInit.RemoveAllListeners();
        game::MenuTextController::OnLanguageChange.RemoveAllListeners();
        game::TextManager::languageIdx = 0;
    }

    // The tutorial flag as a store written by an earlier run holds it.
    static void StoreTutorial(bool pending) {
        game::PrefArrayCodec::SetBool(game::GameDataManager::kShowTutorialKey, pending);
        game::GameDataManager::LoadTutorial();
    }
    // Progress as a store written by an earlier run holds it, read when the game root starts up.
    void StoreProgress(int level, int section, int car, bool finished) {
        store->SetInt(game::GameDataManager::kLevelKey, level);
        store->SetInt(game::GameDataManager::kSectionKey, section);
        store->SetInt(game::GameDataManager::kCarKey, car);
        game::PrefArrayCodec::SetBool(game::GameDataManager::kGameFinishedKey, finished);
        // Every car's upgrade levels, as a game played to its end has them (a finished game without them
        // predates the later cars and goes on with the first of them).
        const int none[game::GameDataManager::kUpgradeKindCount] = {};
        for (int n = 0; n < 8; ++n) game::PrefArrayCodec::SetIntArray(game::GameDataManager::UpgradeKey(n), none);
    }
    static void UseLanguage(int index) {
        game::TextManager::languageIdx = index;
        game::TextManager::ChangeLanguage(index);
    }
    // Loads "menu" and runs until the reveal is over (the top fader gone), at most a few seconds.
    void OpenMenu(bool tutorialPending = false, int language = kEnglish) {
        StoreTutorial(tutorialPending);
        UseLanguage(language);
        engine->LoadNow(game::MenuScene::kSceneName);
        ASSERT_TRUE(RunUntil([] { return Revealed(); }, 4.0)) << "the menu never lifted its top fader";
    }
    static bool Revealed() {
        const game::MenuController* menu = game::MenuController::I.Get();
        return menu && menu->elementsInited >= game::MenuController::elementsToInit && menu->topFader &&
               !menu->topFader->gameObject().activeSelf();
    }
    // Runs until nothing of the menu's interface moves any more.
    void Settle(double maxSeconds = 2.0) {
        RunUntil([] { return !Moving(); }, maxSeconds);
    }
    static bool Moving() {
        if (!game::MenuController::I) return false;  // the menu has been left
        game::MenuController& m = Menu();
        for (const auto& rect : {m.settingsWindow, m.quitWindow, m.resetWindow, m.gameFinishedWindow}) {
            if (rect && engine::TweenManager::Get().IsTweening(engine::TweenId(*rect))) return true;
        }
        for (const auto& fader : {m.windowFader, m.menuFader, m.topFader}) {
            if (fader && engine::TweenManager::Get().IsTweening(engine::TweenId(*fader))) return true;
        }
        if (const game::RateUsWindow* rateUs = game::RateUsWindow::I.Get()) {
            if (rateUs->window && engine::TweenManager::Get().IsTweening(engine::TweenId(*rateUs->window)))
                return true;
            if (rateUs->faderImage && engine::TweenManager::Get().IsTweening(engine::TweenId(*rateUs->faderImage)))
                return true;
        }
        return false;
    }
    static game::MenuController& Menu() { return *game::MenuController::I; }
    static const game::MenuBuildContext& Built() { return *game::MenuScene::LastBuilt(); }
    static bool Shown(const engine::Ref<engine::RectTransform>& rect) {
        return rect && rect->gameObject().activeInHierarchy();
    }
    static game::GameDataManager& State() { return *game::GameDataManager::I; }
};

}  // namespace menu_test
