// Start-up of the game root: what it loads, in which order, and the tutorial's starting coins.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "state/AchievementsManager.h"
#include "state/CoinManager.h"
#include "state/GameController.h"
#include "state/GameData.h"
#include "state/GameDataManager.h"
#include "state/PrefArrayCodec.h"
#include "state/SoundManager.h"
#include "state/StateTestSupport.h"

namespace game {
namespace {

// What the other stores held when the root reached step 5, the menu ad reward.
struct SeenAtAdRewardStep {
    // The starting values differ from what the tests expect to see, so a step that did not run
    // cannot pass for one that saw loaded data.
    int calls = 0;
    int coins = -1;
    bool music = true;
    float totalDistance = -1.0f;
    int levelID = -1;
};

// Puts a recording function in the place of the menu ad reward loader. The root calls it in the
// middle of its start-up, so the copy in seen shows which stores were loaded by then, while checks
// made after MakeRoot show the final state. The start-up has finished when MakeRoot returns; no
// frame is needed.
class GameControllerTest : public state_test::StateSceneTest {
protected:
    void SetUp() override {
        StateSceneTest::SetUp();
        // The loader is a static member, so it is set again for each test; a test that replaces it
        // does not affect the next one.
        GameController::menuAdRewardLoader = [this] {
            ++seen.calls;
            seen.coins = CoinManager::coins;
            seen.music = SoundManager::IsMusicEnabled();
            seen.totalDistance = AchievementsManager::totalDistance;
            seen.levelID = GameDataManager::I ? GameDataManager::I->LevelID() : -1;
        };
    }

    GameDataManager& MakeState() {
        return scene->CreateObject("GameDataManager").AddComponent<GameDataManager>(data);
    }
    GameController& MakeRoot() {
        return scene->CreateObject("GameController").AddComponent<GameController>();
    }

    GameData data;
    SeenAtAdRewardStep seen;
};

TEST_F(GameControllerTest, FirstStartGivesFiftyCoinsInMemoryAndWritesEveryCarsZeroLevels) {
    GameDataManager& state = MakeState();
    MakeRoot();

    EXPECT_EQ(CoinManager::coins, 50);
    EXPECT_FALSE(store->HasKey("coins")) << "the starting coins are not written at start-up";
    for (int n = 0; n < 8; ++n) {
        EXPECT_EQ(store->GetString("car" + std::to_string(n)), "AQAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA")
            << "car " << n << ": the marker 01 and eight zero levels";
    }
    EXPECT_EQ(store->Entries().size(), 8u) << "the wipe left only the car keys";
    EXPECT_EQ(state.LevelID(), 1);
}

TEST_F(GameControllerTest, LoadsEveryStoreBeforeTheAdRewardStepAndTheTutorialCoinsAfterIt) {
    // With the tutorial still pending, the load would wipe the four values stored next, and the
    // recorded ones would be defaults.
    PrefArrayCodec::SetBool(GameDataManager::kShowTutorialKey, false);
    store->SetInt(GameDataManager::kLevelKey, 4);
    store->SetInt("coins", 30);
    store->SetInt("isMusicEnabled", 0);
    store->SetFloat("achievement_totalDistance", 12.5f);
    MakeState();
    MakeRoot();

    EXPECT_EQ(seen.calls, 1);
    EXPECT_EQ(seen.levelID, 4);
    EXPECT_EQ(seen.coins, 30);
    EXPECT_FALSE(seen.music);
    EXPECT_EQ(seen.totalDistance, 12.5f);
    EXPECT_EQ(CoinManager::coins, 30) << "no tutorial coins once the tutorial is done";
    EXPECT_FALSE(store->HasKey("car0")) << "nor fresh upgrade arrays";
}

TEST_F(GameControllerTest, PendingTutorialWipesStoredCoinsBeforeTheyAreLoaded) {
    store->SetInt("coins", 400);
    MakeState();
    MakeRoot();
    EXPECT_EQ(seen.coins, 0) << "the state load wiped the store before the coins were read";
    // The stored 400 is gone, the balance is read as 0, and the tutorial then raises it to 50.
    EXPECT_EQ(CoinManager::coins, 50);
}

TEST_F(GameControllerTest, TutorialCoinsOnlyRaiseABalanceBelowFifty) {
    struct Case {
        int before;
        int after;
    };
    // The coins are raised to 50, not by 50: 49 becomes 50 and not 99, while 50 and 75 stay as
    // they are.
    const Case cases[] = {{0, 50}, {49, 50}, {50, 50}, {75, 75}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        store->DeleteAll();
        // The loader runs after the coins are read and before the tutorial coins are given, so a
        // balance set here is the one the tutorial step sees.
        GameController::menuAdRewardLoader = [&] { CoinManager::coins = c.before; };
        MakeRoot();  // no state manager needed for the coins
        EXPECT_EQ(CoinManager::coins, c.after);
    }
}

TEST_F(GameControllerTest, FirstRootIsPublishedAndKeptWhileLaterOnesStillLoad) {
    MakeState();
    GameController& root = MakeRoot();
    GameController& copy = MakeRoot();
    EXPECT_EQ(GameController::I.Get(), &root);
    EXPECT_NE(GameController::I.Get(), &copy);
    EXPECT_EQ(seen.calls, 2) << "every root runs the start-up";
    // The published root's object is moved to the persistent scene, which is what carries it
    // through the scene change below; the copy stays in the ordinary scene.
    EXPECT_EQ(&root.gameObject().scene(), &engine::SceneManager::persistentScene());
    EXPECT_NE(&copy.gameObject().scene(), &engine::SceneManager::persistentScene());

    engine::SceneManager::SetBuildList({"test", "menu"});
    engine::SceneManager::RegisterBuilder("menu", [](engine::SceneBuild&) {});
    ASSERT_TRUE(engine::SceneManager::LoadScene("menu"));
    // The scene change requested above is carried out when a frame runs.
    Frames(1);
    EXPECT_EQ(GameController::I.Get(), &root);
    EXPECT_TRUE(GameDataManager::I);
}

TEST_F(GameControllerTest, WithoutAStateManagerTheOtherStoresStillLoad) {
    PrefArrayCodec::SetBool(GameDataManager::kShowTutorialKey, false);
    // The tutorial flag is static, so it can be loaded without a manager object.
    GameDataManager::LoadTutorial();
    store->SetInt("coins", 70);
    engine::LogCapture log;
    MakeRoot();
    EXPECT_TRUE(log.ContainsSubstring("no GameDataManager is registered"));
    EXPECT_EQ(CoinManager::coins, 70);
    EXPECT_EQ(seen.calls, 1);
}

TEST_F(GameControllerTest, MissingAdRewardLoaderIsReported) {
    GameController::menuAdRewardLoader = nullptr;
    MakeState();
    engine::LogCapture log;
    MakeRoot();
    EXPECT_TRUE(log.Contains("GameController: no menu ad reward loader is installed"));
    // The coins come after the missing step, so a balance of 50 shows that the start-up went on
    // past it.
    EXPECT_EQ(CoinManager::coins, 50);
}

}  // namespace
}  // namespace game
