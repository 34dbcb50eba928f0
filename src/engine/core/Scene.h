#pragma once
// Scene: owns its objects and its systems (physics world, canvas, …). A scene that is still being
// built in the background is not activated: its objects get no hooks until it is.
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/SceneObject.h"

namespace engine {

class Renderer2D;

// A per-scene service stepped by the frame (the physics world, the visibility pass, drawing).
class SceneSystem {
public:
    virtual ~SceneSystem() = default;
    // Once per fixed step, after FixedUpdate and the fixed-step routines.
    virtual void FixedStep(float /*dt*/) {}
    // After LateUpdate (visibility).
    virtual void LateFrame() {}
    // Drawing, lowest order first.
    virtual int DrawOrder() const { return 0; }
    virtual void Draw(Renderer2D& /*renderer*/) {}
    // The scene is about to be destroyed: its objects still exist.
    virtual void OnSceneUnload() {}
};

class Scene {
public:
    Scene(std::string name, int buildIndex);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return sceneName; }
    int buildIndex() const { return index; }
    bool isLoaded() const { return activated; }

    SceneObject& CreateObject(std::string objectName, Transform* parent = nullptr);
    const std::vector<std::unique_ptr<SceneObject>>& Objects() const { return objects; }
    std::vector<SceneObject*> RootObjects() const;
    // First object with this name (active or not), or null.
    SceneObject* Find(std::string_view objectName) const;

    template <typename T, typename... Args>
    T& AddSystem(Args&&... args) {
        auto s = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *s;
        systemIndex[std::type_index(typeid(T))] = s.get();
        systems.push_back(std::move(s));
        return ref;
    }
    template <typename T>
    T* GetSystem() const {
        auto it = systemIndex.find(std::type_index(typeid(T)));
        return it == systemIndex.end() ? nullptr : static_cast<T*>(it->second);
    }
    const std::vector<std::unique_ptr<SceneSystem>>& Systems() const { return systems; }

    // Moves a root object and its subtree into another scene.
    void MoveTo(SceneObject& root, Scene& target);

private:
    friend class Engine;
    friend class SceneObject;
    friend class SceneManager;

    void Activate();
    void DestroyAllNow();
    void EraseObject(SceneObject& object);

    std::string sceneName;
    int index;
    bool activated = false;
    std::vector<std::unique_ptr<SceneObject>> objects;
    std::vector<std::unique_ptr<SceneSystem>> systems;
    std::unordered_map<std::type_index, SceneSystem*> systemIndex;  // not owning
};

}  // namespace engine
