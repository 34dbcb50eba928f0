// The game root: what its start-up loads, in which order, the tutorial's starting coins, and which level
// scene each of its play operations starts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "startup/GameController.h"
#include "startup/SceneController.h"
#include "state/AchievementsManager.h"
#include "state/CoinManager.h"
#include "state/GameData.h"
#include "state/GameDataManager.h"
#include "state/PrefArrayCodec.h"
#include "state/SoundManager.h"
#include "state/StateTestSupport.h"

namespace game {
namespace {

// What the other stores held when the root reached step 5, the menu ad reward.
struct SeenAtAdRewardStep {
    // The defaults are values the tests do not expect to see, so a step that never ran, or ran
    // before the stores were loaded, shows up in the comparison.
    int calls = 0;
    int coins = -1;
    bool music = true;
    float totalDistance = -1.0f;
    int levelID = -1;
};

class GameControllerTest : public state_test::StateSceneTest {
protected:
    void SetUp() override {
        StateSceneTest::SetUp();
        // The start-up calls this hook between loading the stores and giving the tutorial coins,
        // which makes it a probe for the order. It captures the fixture, so it is installed anew
        // for each test and has to be in place before MakeRoot().
        GameController::menuAdRewardLoader = [this] {
            ++seen.calls;
            seen.coins = CoinManager::coins;
            seen.music = SoundManager::IsMusicEnabled();
            seen.totalDistance = AchievementsManager::totalDistance;
            // Some tests make no state manager; -1 then stands for the missing level.
            seen.levelID = GameDataManager::I ? GameDataManager::I->LevelID() : -1;
        };
    }

    // Call this before MakeRoot(): the root's start-up runs at once and looks for a manager that
    // is already registered.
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
    // Eight cars, car0 to car7, each with its own key.
    for (int n = 0; n < 8; ++n) {
        EXPECT_EQ(store->GetString("car" + std::to_string(n)), "AQAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA")
            << "car " << n << ": the marker 01 and eight zero levels";
    }
    // Eight entries are exactly the eight car keys, so neither coins nor progress was written
    // besides.
    EXPECT_EQ(store->Entries().size(), 8u) << "the wipe left only the car keys";
    EXPECT_EQ(state.LevelID(), 1);
}

TEST_F(GameControllerTest, LoadsEveryStoreBeforeTheAdRewardStepAndTheTutorialCoinsAfterIt) {
    // With the tutorial done, the state load does not wipe the store, and the values set below
    // live long enough to be read.
    PrefArrayCodec::SetBool(GameDataManager::kShowTutorialKey, false);
    store->SetInt(GameDataManager::kLevelKey, 4);
    // Below fifty on purpose: tutorial coins given by mistake would turn 30 into 50 and be
    // noticed.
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
    // Above fifty on purpose: had the wipe come after the coins were read, the balance would stay
    // at 400 instead of ending at 50.
    store->SetInt("coins", 400);
    MakeState();
    MakeRoot();
    EXPECT_EQ(seen.coins, 0) << "the state load wiped the store before the coins were read";
    EXPECT_EQ(CoinManager::coins, 50);
}

TEST_F(GameControllerTest, TutorialCoinsOnlyRaiseABalanceBelowFifty) {
    struct Case {
        int before;
        int after;
    };
    // The result is the larger of the balance and 50: 49 becomes 50, while 75 stays 75 and is not
    // added to.
    const Case cases[] = {{0, 50}, {49, 50}, {50, 50}, {75, 75}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        store->DeleteAll();
        // The hook runs after the stored coins are loaded and before the tutorial coins, so a
        // balance set here is the one the tutorial step sees.
        GameController::menuAdRewardLoader = [&] { CoinManager::coins = c.before; };
        MakeRoot();  // no state manager needed for the coins
        EXPECT_EQ(CoinManager::coins, c.after);
    }
}

TEST_F(GameControllerTest, FirstRootIsPublishedAndKeptWhileLaterOnesStillLoad) {
    MakeState();
    GameController& root = MakeRoot();
    // Unlike a second notification wrapper, a second root made this way is not destroyed: it stays
    // in its scene unpublished and still runs the start-up.
    GameController& copy = MakeRoot();
    EXPECT_EQ(GameController::I.Get(), &root);
    EXPECT_NE(GameController::I.Get(), &copy);
    EXPECT_EQ(seen.calls, 2) << "every root runs the start-up";
    EXPECT_EQ(&root.gameObject().scene(), &engine::SceneManager::persistentScene());
    EXPECT_NE(&copy.gameObject().scene(), &engine::SceneManager::persistentScene());

    engine::SceneManager::SetBuildList({"test", "menu"});
    engine::SceneManager::RegisterBuilder("menu", [](engine::SceneBuild&) {});
    ASSERT_TRUE(engine::SceneManager::LoadScene("menu"));
    Frames(1);
    EXPECT_EQ(GameController::I.Get(), &root);
    EXPECT_TRUE(GameDataManager::I);
}

TEST_F(GameControllerTest, WithoutAStateManagerTheOtherStoresStillLoad) {
    PrefArrayCodec::SetBool(GameDataManager::kShowTutorialKey, false);
    // No manager is made in this test, so it loads the stored tutorial flag itself.
    GameDataManager::LoadTutorial();
    store->SetInt("coins", 70);
    // Opened before the root is made, because the message is logged during its start-up.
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
    // The missing step is only reported; the tutorial coins that follow it are still given.
    EXPECT_EQ(CoinManager::coins, 50);
}

// Starting a level from the menu: which scene each play operation asks for. Every one clears the level-up
// flag of the last run and goes through the menu-to-game loading scene, which then loads the target.
class GameControllerPlayTest : public GameControllerTest {
protected:
    void SetUp() override {
        GameControllerTest::SetUp();
        // The target is static, so one left by an earlier test could otherwise pass for this one's
        // result.
        SceneController::sceneToLoad.clear();
        // Only the loading scene can be built here. Its empty builder puts no loader in it, so the
        // target level is never requested and the level scenes need no builders.
        engine::SceneManager::SetBuildList({"test", SceneController::menuToGameLoadingScene});
        engine::SceneManager::RegisterBuilder(SceneController::menuToGameLoadingScene,
                                              [](engine::SceneBuild&) {});
    }
    void TearDown() override {
        SceneController::sceneToLoad.clear();
        // The case tests set this static flag to true, so it is put back for whatever runs next.
        GameController::isLevelUp = false;
        GameControllerTest::TearDown();
    }
};

struct PlayCase {
    const char* name;
    bool tutorialPending;
    int storedLevel, storedSection;
    // A plain function pointer is enough, as the lambdas in the table capture nothing.
    void (*play)(GameController&);
    const char* expected;
};

// Without arguments the tutorial comes first while it is pending, and otherwise the stored
// progress: 3 and 2 give "lvl_3_2". A name or numbers win over both, so (2, 1) gives "lvl_2_1"
// even with the tutorial pending. The stored numbers differ from the arguments, so mixing them up
// would show.
const PlayCase kPlayCases[] = {
    {"StoredProgressWhileTheTutorialIsPending", true, 3, 2, [](GameController& g) { g.PlayGame(); },
     "lvl_tutorial"},
    {"StoredProgress", false, 3, 2, [](GameController& g) { g.PlayGame(); }, "lvl_3_2"},
    {"StoredLastSection", false, 8, 3, [](GameController& g) { g.PlayGame(); }, "lvl_8_3"},
    {"ByName", false, 3, 2, [](GameController& g) { g.PlayGame("lvl_5_1"); }, "lvl_5_1"},
    {"ByNumbers", false, 3, 2, [](GameController& g) { g.PlayGame(7, 3); }, "lvl_7_3"},
    {"ByNumbersWhileTheTutorialIsPending", true, 1, 1, [](GameController& g) { g.PlayGame(2, 1); },
     "lvl_2_1"},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// PlayCase; without it a failing case would be printed as raw bytes.
void PrintTo(const PlayCase& c, std::ostream* os) { *os << c.name; }

class GameControllerPlayCaseTest : public GameControllerPlayTest,
                                   public ::testing::WithParamInterface<PlayCase> {};

TEST_P(GameControllerPlayCaseTest, LoadsItsLevelThroughTheMenuToGameLoadingScene) {
    const PlayCase& c = GetParam();
    PrefArrayCodec::SetBool(GameDataManager::kShowTutorialKey, c.tutorialPending);
    GameDataManager::LoadTutorial();
    store->SetInt(GameDataManager::kLevelKey, c.storedLevel);
    store->SetInt(GameDataManager::kSectionKey, c.storedSection);
    GameDataManager& state = MakeState();
    GameController& root = MakeRoot();  // its start-up reads the stored progress
    ASSERT_EQ(GameDataManager::ShowTutorial(), c.tutorialPending);
    // A pending tutorial wipes the stored progress during the state load, so the stored numbers
    // can be expected back only when it is done.
    if (!c.tutorialPending) {
        ASSERT_EQ(state.LevelID(), c.storedLevel);
        ASSERT_EQ(state.SectionID(), c.storedSection);
    }
    // Set after the start-up and just before the play call, so that call must be what clears it.
    GameController::isLevelUp = true;  // left by the last finished section

    c.play(root);
    EXPECT_FALSE(GameController::isLevelUp);
    EXPECT_EQ(SceneController::sceneToLoad, c.expected);
    EXPECT_EQ(engine::SceneManager::activeScene().name(), "test") << "the switch waits for the frame's end";
    Frames(1);
    EXPECT_EQ(engine::SceneManager::activeScene().name(), SceneController::menuToGameLoadingScene);
}

// GoogleTest allows only unique names of letters, digits and underscores here, which the `name` of
// a new case must respect.
INSTANTIATE_TEST_SUITE_P(Operations, GameControllerPlayCaseTest, ::testing::ValuesIn(kPlayCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameControllerPlayTest, WithoutAStateManagerTheStoredProgressFallsBackToTheFirstSection) {
    PrefArrayCodec::SetBool(GameDataManager::kShowTutorialKey, false);
    GameDataManager::LoadTutorial();
    GameController& root = MakeRoot();
    // Opened after the root's start-up, which logs the same complaint; the line found below
    // therefore comes from PlayGame().
    engine::LogCapture log;
    root.PlayGame();
    EXPECT_TRUE(log.ContainsSubstring("no GameDataManager is registered"));
    EXPECT_EQ(SceneController::sceneToLoad, "lvl_1_1");
}

TEST_F(GameControllerPlayTest, ResetGameDataWipesTheStoredProgress) {
    PrefArrayCodec::SetBool(GameDataManager::kShowTutorialKey, false);
    GameDataManager::LoadTutorial();
    store->SetInt(GameDataManager::kLevelKey, 5);
    GameDataManager& state = MakeState();
    GameController& root = MakeRoot();
    ASSERT_EQ(state.LevelID(), 5);
    root.ResetGameData();
    EXPECT_EQ(state.LevelID(), 1);
    // The fallback is the old value 5, so a key that was merely deleted would fail here: the reset
    // must have written 1.
    EXPECT_EQ(store->GetInt(GameDataManager::kLevelKey, 5), 1);
}

}  // namespace
}  // namespace game
