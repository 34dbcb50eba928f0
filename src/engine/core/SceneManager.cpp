/*
 * A static front for scene loading, object destruction and prefabs that keeps no state of its own.
 * The build list, builders, listeners and scenes are reached through the current engine, so these
 * calls work on whichever engine is current. Loads, unloads and destroys are passed on as
 * requests, while DontDestroyOnLoad and Instantiate do their work before they return.
 */
#include "engine/core/SceneManager.h"

#include <fmt/format.h>

#include "engine/core/Engine.h"

namespace engine {

void SceneManager::SetBuildList(std::vector<std::string> names) { Engine::Current().buildList = std::move(names); }

const std::vector<std::string>& SceneManager::BuildList() { return Engine::Current().buildList; }

int SceneManager::BuildIndexOf(const std::string& name) {
    const auto& list = BuildList();
    for (size_t i = 0; i < list.size(); ++i) {
        // The first match wins if a name is listed twice.
        if (list[i] == name) return static_cast<int>(i);
    }
    return -1;
}

void SceneManager::RegisterBuilder(const std::string& name, SceneBuilder builder) {
    // Registering a name again replaces its earlier builder.
    Engine::Current().builders[name] = std::move(builder);
}

bool SceneManager::HasBuilder(const std::string& name) { return Engine::Current().builders.count(name) > 0; }

bool SceneManager::LoadScene(const std::string& name) { return Engine::Current().RequestLoad(name); }

bool SceneManager::LoadScene(int buildIndex) {
    const auto& list = BuildList();
    if (buildIndex < 0 || buildIndex >= static_cast<int>(list.size())) {
        // An index outside the list becomes a name such as "#7", so the request takes the same
        // path as one by name and the list is not read out of bounds.
        return Engine::Current().RequestLoad(fmt::format("#{}", buildIndex));
    }
    return Engine::Current().RequestLoad(list[static_cast<size_t>(buildIndex)]);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
    return Engine::Current().RequestLoadAsync(name, mode);
}

void SceneManager::UnloadSceneAsync(const std::string& name) { Engine::Current().RequestUnload(name); }

Scene& SceneManager::activeScene() { return Engine::Current().ActiveScene(); }

Scene& SceneManager::persistentScene() { return Engine::Current().PersistentScene(); }

std::vector<Scene*> SceneManager::LoadedScenes() { return Engine::Current().LoadedScenes(); }

Scene* SceneManager::GetSceneByName(const std::string& name) {
    // The persistent scene comes first in this list, so it wins when another scene has the same
    // name.
    for (Scene* s : LoadedScenes()) {
        if (s->name() == name) return s;
    }
    return nullptr;
}

int SceneManager::AddSceneLoadedListener(std::function<void(Scene&, LoadSceneMode)> listener) {
    // The type of the std::function picks the AddListener overload; ids from both kinds of
    // listener go to the same RemoveListener.
    return Engine::Current().AddListener(std::move(listener));
}

int SceneManager::AddActiveSceneChangedListener(std::function<void(Scene*, Scene&)> listener) {
    return Engine::Current().AddListener(std::move(listener));
}

void SceneManager::RemoveListener(int id) { Engine::Current().RemoveListener(id); }

std::string SceneManager::CheckLoadable(const std::string& name) { return Engine::Current().CheckLoadable(name); }

void DontDestroyOnLoad(SceneObject& object) {
    // MoveTo accepts only root objects, so a child passed here takes its whole tree along, up to
    // the topmost parent.
    Transform& root = object.transform().Root();
    Scene& from = root.Owner().scene();
    from.MoveTo(root.Owner(), Engine::Current().PersistentScene());
}

void Destroy(SceneObject& object) { Engine::Current().RequestDestroy(object); }

void Destroy(Behaviour& behaviour) { Engine::Current().RequestDestroy(behaviour); }

SceneObject& Instantiate(const Prefab& prefab, Transform* parent) {
    // The parent's scene is used even when it is not the active one, which keeps a hierarchy
    // within a single scene. The prefab gets the parent as an argument and does the attaching
    // itself.
    Scene& scene = parent ? parent->Owner().scene() : Engine::Current().ActiveScene();
    return prefab(scene, parent);
}

}  // namespace engine
