#pragma once
// SceneManager: the build list, scene builders, loading (at once at the end of the frame, or built in
// steps over several frames) and the persistent scene that survives every load.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scene.h"

namespace engine {

enum class LoadSceneMode { Single = 0, Additive = 1 };

// Handle of a background load: progress runs to 0.9 while the build goes on and is held there while
// activation is held back; 1 and isDone once the scene is active.
class AsyncOperation {
public:
    float progress() const { return progressValue; }
    bool isDone() const { return done; }
    bool allowSceneActivation = true;
    const std::string& sceneName() const { return name; }

private:
    friend class Engine;
    std::string name;
    float progressValue = 0.0f;
    bool done = false;
};

// Lets a builder split its work into steps; a background load runs one step per frame.
class SceneBuild {
public:
    explicit SceneBuild(Scene& s) : scene(s) {}
    Scene& scene;
    void Step(std::function<void(Scene&)> step) { steps.push_back(std::move(step)); }
    const std::vector<std::function<void(Scene&)>>& Steps() const { return steps; }

private:
    std::vector<std::function<void(Scene&)>> steps;
};

using SceneBuilder = std::function<void(SceneBuild&)>;
using Prefab = std::function<SceneObject&(Scene&, Transform* parent)>;

class SceneManager {
public:
    static void SetBuildList(std::vector<std::string> names);
    static const std::vector<std::string>& BuildList();
    static int BuildIndexOf(const std::string& name);
    static void RegisterBuilder(const std::string& name, SceneBuilder builder);
    static bool HasBuilder(const std::string& name);

    // The switch happens at the end of the frame. False (and an error naming the known scenes) for a
    // scene that is not in the build list or has no builder.
    static bool LoadScene(const std::string& name);
    static bool LoadScene(int buildIndex);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name,
                                                          LoadSceneMode mode = LoadSceneMode::Single);
    static void UnloadSceneAsync(const std::string& name);

    static Scene& activeScene();
    static Scene& persistentScene();
    static std::vector<Scene*> LoadedScenes();  // persistent scene first
    static Scene* GetSceneByName(const std::string& name);

    static int AddSceneLoadedListener(std::function<void(Scene&, LoadSceneMode)> listener);
    static int AddActiveSceneChangedListener(std::function<void(Scene* previous, Scene& next)> listener);
    static void RemoveListener(int id);

    // Describes why a name cannot be loaded, or empty when it can.
    static std::string CheckLoadable(const std::string& name);
};

// Moves a root object (and its subtree) into the persistent scene.
void DontDestroyOnLoad(SceneObject& object);
// Destroys at the end of the frame; refs read null from then on.
void Destroy(SceneObject& object);
void Destroy(Behaviour& behaviour);
// Builds a prefab under parent (or at the root of the active scene).
SceneObject& Instantiate(const Prefab& prefab, Transform* parent = nullptr);

}  // namespace engine
