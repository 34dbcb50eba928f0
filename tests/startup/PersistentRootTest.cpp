// Persistent root prefab: the state manager is registered before the root starts up, the first copy of
// each object survives in the persistent scene, and a later copy removes itself before it runs anything.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "startup/StartupTestSupport.h"

namespace {

using game::CoinManager;
using game::GameController;
using game::GameDataManager;
using game::PersistentRoot;
using startup_test::StartupTest;

class PersistentRootTest : public StartupTest {};

TEST_F(PersistentRootTest, StateManagerIsRegisteredBeforeTheRootStartsUp) {
    engine::LogCapture log;
    PersistentRoot::Build(*scene);

    ASSERT_TRUE(GameDataManager::I);
    ASSERT_TRUE(GameController::I);
    EXPECT_FALSE(log.ContainsSubstring("no GameDataManager is registered"));
    EXPECT_EQ(CoinManager::coins, GameController::kTutorialCoins) << "a first start's coins";
    EXPECT_TRUE(store->HasKey("car7")) << "the start-up reset the upgrade levels through the manager";
    engine::Scene& persistent = engine::SceneManager::persistentScene();
    EXPECT_EQ(&GameDataManager::I->gameObject().scene(), &persistent);
    EXPECT_EQ(&GameController::I->gameObject().scene(), &persistent);
}

TEST_F(PersistentRootTest, ALaterCopyRemovesItselfWithoutStartingUpAgain) {
    PersistentRoot::Build(*scene);
    GameDataManager* state = GameDataManager::I.Get();
    GameController* root = GameController::I.Get();
    // A start-up would reload the stored balance and, with the tutorial pending, wipe the store.
    CoinManager::coins = 321;
    store->SetInt("probe", 1);

    PersistentRoot::Build(*scene);
    // Asleep at once and on their way out (Find no longer sees objects that are being destroyed).
    int copies = 0;
    for (const auto& o : scene->Objects()) {
        if (o->name != "GameDataManager" && o->name != "GameController") continue;
        ++copies;
        EXPECT_FALSE(o->activeSelf()) << o->name;
        EXPECT_TRUE(o->IsDestroyRequested()) << o->name;
    }
    EXPECT_EQ(copies, 2);

    Frames(1);
    EXPECT_EQ(scene->Find("GameDataManager"), nullptr);
    EXPECT_EQ(scene->Find("GameController"), nullptr);
    EXPECT_EQ(GameDataManager::I.Get(), state);
    EXPECT_EQ(GameController::I.Get(), root);
    EXPECT_EQ(CoinManager::coins, 321);
    EXPECT_TRUE(store->HasKey("probe"));
}

}  // namespace
