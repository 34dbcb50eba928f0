#pragma once
// A small level scene for the level controller, HUD and audio tests: a fresh engine and in-memory store,
// the state manager, start and finish markers, a car without physics (its x is its transform's x), the
// more-fuel window and the controller itself, woken last as the level scene builder does.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/content/ContentPath.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/prefs/Preferences.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/tween/TweenManager.h"
#include "level/Finish.h"
#include "level/LevelController.h"
#include "level/ui/MoreFuelWindow.h"
#include "run/RunLink.h"
#include "startup/GameController.h"
#include "state/GameData.h"
#include "state/GameDataManager.h"
#include "state/StateTestSupport.h"
#include "support/EngineTest.h"
#include "vehicle/CarController.h"

namespace level_test {

// A car record whose tables cover every upgrade level; fuel 10 and turbo 5 at level 0 of each kind.
inline game::CarData SmallCarData(int carId) {
    game::CarData data;
    data.carId = carId;
    data.turboAccelerations = std::vector<float>(9, 1.0f);
    data.turboSpeeds = std::vector<float>(9, 30.0f);
    data.turboAmounts = std::vector<float>(9, 5.0f);
    data.hillAccelerationCoefs = std::vector<float>(4, 1.0f);
    data.armorCoefs = std::vector<float>(4, 1.0f);
    data.ammunations = {0.0f, 12.9f, 20.0f, 30.0f};
    data.fuelAmounts = std::vector<float>(9, 10.0f);
    data.weightCoefs = {1.0f, 1.5f, 2.0f, 2.5f};
    data.fuelBurnRates = std::vector<float>(7, 1.0f);
    data.accelerations = std::vector<float>(7, 10.0f);
    data.maxSpeeds = std::vector<float>(7, 20.0f);
    return data;
}

// A content folder whose interface pictures are plain grey rectangles with the real pictures' sizes and
// pivots: the HUD lays out exactly as with the shipped art, without rasterising it for every test.
inline const std::string& PlainArtRoot() {
    // Removed when the test program ends: every test program made one of these, and a day of test runs
    // left thousands of them behind.
    struct PlainArtFolder {
        std::string path;
        ~PlainArtFolder() {
            std::error_code ec;
            std::filesystem::remove_all(path, ec);
        }
    };
    static const PlainArtFolder folder{[] {
        namespace fs = std::filesystem;
        const fs::path out = fs::temp_directory_path() / ("dfr-plain-art-" + std::to_string(::getpid()));
        const fs::path from = fs::path(engine::ContentPath::Resolve("art")) / "ui";
        fs::create_directories(out / "art" / "ui");
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(from, ec)) {
            if (entry.path().extension() != ".json") continue;
            std::ifstream in(entry.path());
            const nlohmann::json art = nlohmann::json::parse(in, nullptr, false);
            if (!art.is_object() || !art.contains("size")) continue;
            nlohmann::json plain = {
                {"size", art["size"]},
                {"pixelsPerUnit", 4},
                {"viewBox", {0, 0, 100, 100}},
                {"shapes", {{{"type", "rect"}, {"min", {0, 0}}, {"size", {100, 100}}, {"fill", "#808080"}}}}};
            if (art.contains("pivot")) plain["pivot"] = art["pivot"];
            std::ofstream(out / "art" / "ui" / entry.path().filename()) << plain.dump();
        }
        return out.string();
    }()};
    return folder.path;
}

// Makes the engine's sprite library read the plain pictures.
inline void UsePlainArt() {
    const std::string previous = engine::ContentPath::Root();
    engine::ContentPath::SetRoot(PlainArtRoot());
    engine::SpriteLibrary::Current();
    engine::ContentPath::SetRoot(previous);
}

class LevelSceneTest : public testing_support::EngineTest {
protected:
    static constexpr float kStartX = 10.0f;
    static constexpr float kFinishX = 510.0f;

    void SetUp() override {
        EngineTest::SetUp();
        state_test::ResetClassWideValues(*store);
        game::GameController::isLevelUp = false;
        game::RunLink::Reset();
        engine::Time::SetTimeScale(1.0f);

        auto& stateObject = scene->CreateObject("GameDataManager");
        state = &stateObject.AddComponent<game::GameDataManager>(gameData);
        state->SetTutorial(false);

        start = &scene->CreateObject("Start").transform();
        start->SetPosition({kStartX, 2.0f, 0.0f});
        finish = &scene->CreateObject("Finish").transform();
        finish->SetPosition({kFinishX, 5.0f, 0.0f});

        auto& carObject = scene->CreateObject("Car");
        car = &carObject.AddComponent<game::CarController>();
        car->carData = SmallCarData(0);
        game::RunLink::carSource = [this] { return engine::Ref<engine::SceneObject>(car->gameObject()); };

        auto& windowObject = scene->CreateObject("MoreFuelWindow");
        windowObject.SetActive(false);
        window = &windowObject.AddComponent<game::MoreFuelWindow>();
    }

    void TearDown() override {
        EngineTest::TearDown();
        game::RunLink::carSource = nullptr;
        game::RunLink::Reset();
        engine::Time::SetTimeScale(1.0f);
    }

    // The controller on an object that wakes once its references are set; extra set-up runs before.
    game::LevelController& MakeController() {
        auto& object = scene->CreateObject("LevelController");
        object.SetActive(false);
        auto& controller = object.AddComponent<game::LevelController>();
        controller.startPosition = engine::Ref<engine::SceneObject>(start->Owner());
        controller.finishPosition = engine::Ref<engine::SceneObject>(finish->Owner());
        controller.MoreFuelwindow = engine::Ref<game::MoreFuelWindow>(window);
        BeforeWake(controller);
        object.SetActive(true);
        return controller;
    }
    virtual void BeforeWake(game::LevelController&) {}

    // The car's x as the level controller measures it.
    void PlaceCarAt(float x) { car->transform().SetPosition({x, 3.0f, 0.0f}); }

    engine::Preferences& Store() { return *store; }

    std::unique_ptr<engine::Preferences> store = engine::Preferences::InMemory();
    state_test::CurrentStore current{*store};
    game::GameData gameData;
    game::GameDataManager* state = nullptr;  // not owning
    engine::Transform* start = nullptr;      // not owning
    engine::Transform* finish = nullptr;     // not owning
    game::CarController* car = nullptr;      // not owning
    game::MoreFuelWindow* window = nullptr;  // not owning
};

}  // namespace level_test
