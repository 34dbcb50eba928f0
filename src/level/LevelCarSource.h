#pragma once
// LevelCarSource: where the level set-up gets the run's car object when the scene has no car loader
// (tools and tests give their own car here). The car loader fills it as well while it is alive.
#include <functional>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace game {

// LevelCarSource: the car of a level scene without a car loader.
class LevelCarSource {
public:
    // Creates the car object in the active scene; an unset source (or a null result) means no car.
    static inline std::function<engine::Ref<engine::SceneObject>()> getCar;

    static engine::Ref<engine::SceneObject> GetCar() { return getCar ? getCar() : nullptr; }
};

}  // namespace game
