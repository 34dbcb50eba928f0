// Scene controller: the target is remembered and the loading scene of the direction replaces every open
// scene at the end of the frame; a direction that is neither loads nothing.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "startup/StartupTestSupport.h"

namespace {

using game::SceneController;
using startup_test::StartupTest;

class SceneControllerTest : public StartupTest {};

TEST_F(SceneControllerTest, EachDirectionSwitchesToItsLoadingSceneAtTheEndOfTheFrame) {
    struct Case {
        SceneController::LoadingScene direction;
        const char* target;
        const char* loadingScene;
    };
    const Case cases[] = {
        {SceneController::LoadingScene::MenuToGame, "lvl_3_2", "menuToGameLoadingScene"},
        {SceneController::LoadingScene::GameToMenu, "menu", "gameToMenuLoadingScene"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.loadingScene);
        RegisterStandIn("lvl_1_1", 1);
        engine->LoadNow("lvl_1_1");
        Frames(1);

        SceneController::LoadScene(c.target, c.direction);
        EXPECT_EQ(SceneController::sceneToLoad, c.target);
        EXPECT_EQ(ActiveName(), "lvl_1_1") << "the switch waits for the end of the frame";

        Frames(1);
        EXPECT_EQ(ActiveName(), c.loadingScene);
        // The persistent scene and the loading scene: the level went at once.
        EXPECT_EQ(engine::SceneManager::LoadedScenes().size(), 2u);
        EXPECT_EQ(engine::SceneManager::GetSceneByName("lvl_1_1"), nullptr);
        ASSERT_NE(Loader(), nullptr);
        EXPECT_TRUE(Loader()->loadOnStart);
    }
}

TEST_F(SceneControllerTest, ADirectionOutsideTheTwoLoadsNothing) {
    RegisterStandIn("lvl_1_1", 1);
    engine->LoadNow("lvl_1_1");
    engine::LogCapture log;

    SceneController::LoadScene("menu", static_cast<SceneController::LoadingScene>(2));
    Frames(2);

    EXPECT_EQ(ActiveName(), "lvl_1_1");
    EXPECT_EQ(SceneController::sceneToLoad, "menu")
        << "the target is remembered before the direction is read";
    EXPECT_TRUE(log.ContainsSubstring("loading scene 2 is none of the two"));
}

}  // namespace
