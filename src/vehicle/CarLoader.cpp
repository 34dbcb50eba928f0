/*
 * Supplies the level's car on request. Awake claims the shared Instance, fills an empty catalogue
 * and installs RunLink::carSource; a call to that source then reaches GetCar, which picks a record
 * and has CarPrefab build it. OnDestroy withdraws both the source and Instance.
 */
#include "vehicle/CarLoader.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "run/RunLink.h"
#include "state/GameDataManager.h"
#include "vehicle/CarDataReader.h"
#include "vehicle/CarPrefab.h"

namespace game {

engine::Ref<CarLoader> CarLoader::Instance;

void CarLoader::Awake() {
    // A later loader stops here, before it loads records or replaces the source.
    if (Instance) return;
    Instance = *this;
    if (cars.empty()) LoadShipped();
    // The level set-up asks for its car here; the loader wakes before the level controller.
    RunLink::carSource = []() -> engine::Ref<engine::SceneObject> {
        // Instance is looked up at each call, so the source captures no pointer to a loader.
        if (!Instance) return nullptr;
        return engine::Ref<engine::SceneObject>(Instance->GetCar());
    };
}

void CarLoader::OnDestroy() {
    // A loader that stopped early in Awake must not cut off the one in charge.
    if (Instance.Get() != this) return;
    RunLink::carSource = nullptr;
    Instance.Reset();
}

int CarLoader::LoadShipped() {
    int failed = 0;
    auto load = [&failed](const std::string& file) {
        std::optional<CarRecord> record = CarDataReader::Load(file);
        if (record) return *record;
        ++failed;
        engine::Log::Error("{}: using the fallback car", file);
        return CarPrefab::FallbackRecord();
    };
    cars.clear();
    const int count = static_cast<int>(GameDataManager::Car::FireTruck) + 1;
    // A failed record still takes its place, so index and car number stay in step.
    for (int i = 0; i < count; ++i) cars.push_back(load(CarDataReader::FileName(i)));
    tutorialCar = load(CarDataReader::kTutorialFileName);
    return failed;
}

engine::SceneObject& CarLoader::GetCar() {
    engine::Scene& scene = gameObject().scene();
    if (GameDataManager::ShowTutorial()) return CarPrefab::Build(scene, tutorialCar);
    const GameDataManager* state = GameDataManager::I.Get();  // not owning
    // Without game state, -1 leads to the logged car 0 below.
    const int carId = state ? state->CarID() : -1;
    if (carId >= 0 && carId < static_cast<int>(cars.size())) {
        return CarPrefab::Build(scene, cars[static_cast<size_t>(carId)]);
    }
    engine::Log::Error("Invalid car ID({0}), returning car1!", carId);
    if (cars.empty()) return CarPrefab::Build(scene, CarPrefab::FallbackRecord());
    return CarPrefab::Build(scene, cars[0]);
}

}  // namespace game
