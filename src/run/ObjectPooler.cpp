/*
 * Reuses inactive copies, with activity as the only mark of use. Two GetObject calls with no
 * activation in between can therefore return the same object.
 */
#include "run/ObjectPooler.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace game {

engine::SceneObject* ObjectPooler::GetObject() {
    for (const engine::Ref<engine::SceneObject>& pooled : pooledObjects) {
        engine::SceneObject* object = pooled.Get();
        if (object && !object->IsDestroyRequested() && !object->activeInHierarchy()) return object;
    }
    if (!canGrow) return nullptr;
    return MakeCopy();
}

void ObjectPooler::Fill(int count) {
    for (int i = 0; i < count; ++i) {
        // Without a template every further try would fail too, so one logged error is enough.
        if (!MakeCopy()) return;
    }
}

engine::SceneObject* ObjectPooler::MakeCopy() {
    if (!pooledObject) {
        engine::Log::Error("Pool {} has no object to copy", gameObject().name);
        return nullptr;
    }
    engine::SceneObject& copy = pooledObject(gameObject().scene(), &transform());
    // Made inactive so that GetObject can find it as free.
    copy.SetActive(false);
    pooledObjects.emplace_back(copy);
    return &copy;
}

}  // namespace game
