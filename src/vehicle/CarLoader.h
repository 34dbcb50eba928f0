#pragma once
// CarLoader: the level scene's car catalogue. It holds one car template per car in Car order (element 0
// is the fallback) and the tutorial car, and builds the car of the run for the level controller: the
// first loader to wake answers the level set-up's car request (RunLink::carSource) until it goes.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "vehicle/CarRecord.h"

namespace game {

// CarLoader: picks and builds the level's car from the stored car choice.
class CarLoader : public engine::Behaviour {
public:
    std::vector<CarRecord> cars;  // one per car, in GameDataManager::Car order
    CarRecord tutorialCar;

    // The first loader created; later ones leave it unchanged.
    static engine::Ref<CarLoader> Instance;

    // Fills `cars` and `tutorialCar` from content/records/cars/; a record that cannot be read is logged
    // and replaced by CarPrefab's fallback car. Returns how many records failed. Awake does it for a
    // loader whose `cars` were not given.
    int LoadShipped();

    // A new car in this loader's scene: the tutorial car while the tutorial runs, else the selected car,
    // else (logged) car 0.
    engine::SceneObject& GetCar();

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace game
