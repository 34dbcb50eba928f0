#pragma once
// ObjectPooler: a pool of copies of one template object kept as children of the pooler. GetObject hands
// out the first pooled object that is not active; the caller places and activates it, and it returns to
// the pool by being deactivated. An exhausted pool makes a new copy only when it may grow.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"

namespace engine {
class SceneObject;
}

namespace game {

// ObjectPooler: reusable copies of one object (obstacles, beam pieces).
class ObjectPooler : public engine::Behaviour {
public:
    engine::Prefab pooledObject;  // builds one copy under a parent
    int pooledAmount = 20;        // kept with the scene's content; the pool does not read it
    bool canGrow = false;
    std::vector<engine::Ref<engine::SceneObject>> pooledObjects;

    // The first pooled object not active in the scene; else, if canGrow, a new inactive copy (appended);
    // else none. Copies destroyed by others read as null and are passed over.
    engine::SceneObject* GetObject();  // not owning: the scene owns the objects

    // Makes `count` inactive copies now (how a level fills its pools while it is built).
    void Fill(int count);

private:
    engine::SceneObject* MakeCopy();  // not owning
};

}  // namespace game
