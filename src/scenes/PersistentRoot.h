#pragma once
// PersistentRoot: the persistent root prefab that every scene builder places first, so that any scene can
// be started on its own. It builds the game's long-lived objects, each on its own root object carrying a
// PersistentRoot: the first copy of an object publishes itself and survives scene changes, and a copy
// that finds an earlier one registered removes itself before any of its behaviours wakes.
#include <functional>
#include <utility>

#include "engine/core/Behaviour.h"

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace game {

// PersistentRoot: the root prefab and the guard that keeps one copy of each of its objects.
class PersistentRoot : public engine::Behaviour {
public:
    // Builds the root objects in `scene`, in the order their start-up needs.
    static void Build(engine::Scene& scene);

    // `registered` tells whether an earlier copy of this object is registered (its single-instance
    // field is live); it is asked when the object wakes.
    explicit PersistentRoot(std::function<bool()> registered) : alreadyRegistered(std::move(registered)) {}

    std::function<bool()> alreadyRegistered;

    void Awake() override;

private:
    // A root object named `name` whose first behaviour is the guard; the caller adds the rest.
    static engine::SceneObject& AddSingleInstance(engine::Scene& scene, const char* name,
                                                  std::function<bool()> registered);
};

}  // namespace game
