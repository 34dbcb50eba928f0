#pragma once
// Fixtures for the state stores: a fresh in-memory preference store per test, made current for the length
// of the test, and every class-wide value back at its program-start value.
#include <gtest/gtest.h>

#include <memory>

#include "engine/prefs/Preferences.h"
#include "startup/GameController.h"
#include "state/AchievementsManager.h"
#include "state/CoinManager.h"
#include "state/GameDataManager.h"
#include "state/PrefArrayCodec.h"
#include "state/SoundManager.h"
#include "support/EngineTest.h"

namespace state_test {

// Makes a store the current one and gives the previous one back, however the test ends.
class CurrentStore {
public:
    explicit CurrentStore(engine::Preferences& store)
        : previous(engine::Preferences::HasCurrent() ? &engine::Preferences::Current() : nullptr) {
        engine::Preferences::SetCurrent(&store);
    }
    ~CurrentStore() { engine::Preferences::SetCurrent(previous); }
    CurrentStore(const CurrentStore&) = delete;
    CurrentStore& operator=(const CurrentStore&) = delete;

private:
    engine::Preferences* previous;  // not owning
};

// Class-wide values as a new program run has them, over an empty current store.
inline void ResetClassWideValues(engine::Preferences& store) {
    game::CoinManager::coins = 0;
    game::CoinManager::coinDoubler = 1;
    game::AchievementsManager::totalKilledZombies.fill(0);
    game::AchievementsManager::totalDistance = 0.0f;
    game::AchievementsManager::maxAvgSpeed = 0.0f;
    game::SoundManager::EnableMusic(true);
    game::SoundManager::EnableSound(true);
    // A stored 1 read back sets the tutorial flag, and while it is set loading wipes the store.
    game::PrefArrayCodec::SetBool(game::GameDataManager::kShowTutorialKey, true);
    game::GameDataManager::LoadTutorial();
    store.DeleteAll();
    game::GameController::menuAdRewardLoader = nullptr;
}

class StoreTest : public ::testing::Test {
protected:
    void SetUp() override { ResetClassWideValues(*store); }
    void TearDown() override { game::GameController::menuAdRewardLoader = nullptr; }

    std::unique_ptr<engine::Preferences> store = engine::Preferences::InMemory();
    CurrentStore current{*store};
};

// The same with a fresh engine and scene, for the persistent objects.
class StateSceneTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ResetClassWideValues(*store);
    }
    void TearDown() override {
        EngineTest::TearDown();
        game::GameController::menuAdRewardLoader = nullptr;
    }

    std::unique_ptr<engine::Preferences> store = engine::Preferences::InMemory();
    CurrentStore current{*store};
};

}  // namespace state_test
