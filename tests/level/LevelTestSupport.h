#pragma once
// Support for the level tests: a fresh in-memory preference store made current with the tutorial flag
// set as a test needs it (and put back to its program-start value, set, afterwards), and the physics
// world of the game's own layer settings.
#include <gtest/gtest.h>

#include <memory>

#include "engine/content/ContentPath.h"
#include "engine/physics/PhysicsConfigReader.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/Preferences.h"
#include "state/GameDataManager.h"
#include "state/PrefArrayCodec.h"

namespace level_test {

// A current in-memory store for the length of a test, with the tutorial flag as given.
class TutorialFlag {
public:
    explicit TutorialFlag(bool showTutorial)
        : previous(engine::Preferences::HasCurrent() ? &engine::Preferences::Current() : nullptr) {
        engine::Preferences::SetCurrent(store.get());
        Set(showTutorial);
    }
    ~TutorialFlag() {
        Set(true);
        engine::Preferences::SetCurrent(previous);
    }
    TutorialFlag(const TutorialFlag&) = delete;
    TutorialFlag& operator=(const TutorialFlag&) = delete;

    // Stores the flag and reads it back the way the start-up does (a set flag wipes the store).
    static void Set(bool showTutorial) {
        game::PrefArrayCodec::SetBool(game::GameDataManager::kShowTutorialKey, showTutorial);
        game::GameDataManager::LoadTutorial();
    }

private:
    std::unique_ptr<engine::Preferences> store = engine::Preferences::InMemory();
    engine::Preferences* previous;  // not owning
};

// The scene's physics world with the layers of content/config/physics.json.
inline engine::PhysicsWorld& GamePhysics(engine::Scene& scene) {
    return scene.AddSystem<engine::PhysicsWorld>(
        engine::PhysicsConfigReader::LoadOrDefault(engine::ContentPath::Resolve("config/physics.json")));
}

}  // namespace level_test
