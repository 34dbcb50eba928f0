#pragma once
// LevelCarSource: where the level set-up gets the run's car object. The level scene's car loader answers
// it (the tutorial car while the tutorial runs, else the selected car); tests give their own car.
#include <functional>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace game {

// LevelCarSource: the one call from the level controller to the car loader.
class LevelCarSource {
public:
    // Creates the car object in the active scene; an unset source (or a null result) means no car.
    static inline std::function<engine::Ref<engine::SceneObject>()> getCar;

    static engine::Ref<engine::SceneObject> GetCar() { return getCar ? getCar() : nullptr; }
};

}  // namespace game
