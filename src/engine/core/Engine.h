#pragma once
// Engine: runs one frame in the fixed order every test relies on and owns the scenes, the behaviour
// registry, the routine scheduler, deferred destroys, queued messages and scene switches.
//   1 platform events and queued messages   2 fixed steps (FixedUpdate, fixed routines, systems)
//   3 input   4 Start, Update   5 routines, then tweens   6 LateUpdate
//   7 systems' late pass (visibility), drawing   8 end-of-frame routines, destroys, scene switches
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneManager.h"

namespace engine {

class Renderer2D;
class Engine;

// A per-engine service made on first use (tweens, input, audio, …) and destroyed with the engine,
// after the scenes. A module registers its stage hooks in its constructor.
class EngineModule {
public:
    virtual ~EngineModule() = default;
};

class Engine {
public:
    enum class Stage { Platform, Input, AfterRoutines, Draw, EndOfFrame };

    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool HasCurrent();

    // One frame of unscaledDeltaTime seconds (clamped to Time::maximumDeltaTime()).
    void Frame(double unscaledDeltaTime);

    RoutineScheduler& Routines() { return routines; }

    // The engine's instance of a module, made on first use with T(Engine&).
    template <typename T>
    T& Module() {
        auto it = modules.find(std::type_index(typeid(T)));
        if (it == modules.end()) {
            auto made = std::make_unique<T>(*this);
            T& ref = *made;
            modules.emplace(std::type_index(typeid(T)), std::move(made));
            moduleOrder.push_back(std::type_index(typeid(T)));
            return ref;
        }
        return static_cast<T&>(*it->second);
    }
    template <typename T>
    T* FindModule() {
        auto it = modules.find(std::type_index(typeid(T)));
        return it == modules.end() ? nullptr : static_cast<T*>(it->second.get());
    }
    int AddStageHook(Stage stage, std::function<void()> hook);
    void RemoveStageHook(int id);
    void SetRenderer(Renderer2D* r) { renderer = r; }  // not owning
    Renderer2D* GetRenderer() const { return renderer; }

    // Delivered to every behaviour of every object with that name at the start of the next frame.
    void PostMessage(std::string objectName, std::string method, std::string body);
    void ApplicationPause(bool paused);

    // Scene management (used through SceneManager).
    Scene& ActiveScene() { return *active; }
    Scene& PersistentScene() { return *persistent; }
    std::vector<Scene*> LoadedScenes();
    bool RequestLoad(const std::string& name);
    std::shared_ptr<AsyncOperation> RequestLoadAsync(const std::string& name, LoadSceneMode mode);
    void RequestUnload(const std::string& name);
    std::string CheckLoadable(const std::string& name) const;
    // Builds and activates a scene at once (used for the first scene and by tests).
    Scene& LoadNow(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);

    std::vector<std::string> buildList;
    std::map<std::string, SceneBuilder> builders;

    // Behaviour registry (creation order) and deferred destruction.
    void Register(Behaviour& b);
    void RequestDestroy(SceneObject& object);
    void RequestDestroy(Behaviour& behaviour);
    void DestroyObjectNow(SceneObject& object);
    // Runs the pending Start hooks (before fixed steps and before Update), in registration order.
    void RunPendingStarts();
    // A registered behaviour was just enabled on an active object: its Start is due unless it ran.
    void QueueStart(Behaviour& b);

    int AddListener(std::function<void(Scene&, LoadSceneMode)> loaded);
    int AddListener(std::function<void(Scene*, Scene&)> activeChanged);
    void RemoveListener(int id);

private:
    struct PendingAsync {
        std::shared_ptr<AsyncOperation> operation;
        std::unique_ptr<Scene> scene;
        std::unique_ptr<SceneBuild> build;
        size_t nextStep = 0;
        LoadSceneMode mode = LoadSceneMode::Single;
    };
    struct Message {
        std::string objectName, method, body;
    };

    template <typename F>
    void ForEachBehaviour(F&& f);
    template <typename F>
    static void ForEachStarted(const std::vector<Behaviour*>& list, F&& f);
    // Nulls every registry entry of a destroyed behaviour (compacted at the end of the frame).
    void Unregister(Behaviour* b);
    template <typename F>
    void ForEachScene(F&& f);
    void FixedStep();
    void FlushDestroys();
    void ProcessSceneRequests();
    void AdvanceAsync();
    std::unique_ptr<Scene> BuildScene(const std::string& name, std::unique_ptr<SceneBuild>& build);
    void ActivateScene(std::unique_ptr<Scene> scene, LoadSceneMode mode);
    void UnloadScene(Scene& scene);
    void DeliverMessages();
    void RunHooks(Stage stage);
    void CompactRegistry();

    std::unique_ptr<Scene> persistent;
    std::vector<std::unique_ptr<Scene>> scenes;  // loaded, activated scenes (persistent apart)
    Scene* active = nullptr;                     // not owning
    std::vector<Behaviour*> behaviours;          // not owning; null once destroyed
    // The same, only those whose class has the frame hook (most behaviours have one or none of them).
    std::vector<Behaviour*> fixedUpdaters, updaters, lateUpdaters;
    bool registryDirty = false;
    uint64_t registered = 0;
    // Behaviours enabled since the last pass of Start hooks; only these can be due, so a pass does not
    // look at the thousands of pooled and finished ones.
    std::vector<Ref<Behaviour>> pendingStarts;
    // The pass RunPendingStarts works through. Both lists keep the capacity they grew to (a scene's build
    // queues every behaviour), so an object shown mid-run (a warning) queues its first Starts without
    // allocating.
    std::vector<Ref<Behaviour>> startBatch;
    bool startsRunning = false;
    std::vector<Ref<Object>> pendingDestroy;
    std::string pendingLoad;
    std::vector<PendingAsync> pendingAsync;
    std::vector<std::string> pendingUnload;
    std::deque<Message> messages;
    RoutineScheduler routines;
    double fixedAccumulator = 0.0;
    Renderer2D* renderer = nullptr;  // not owning

    struct Hook {
        int id;
        Stage stage;
        std::shared_ptr<std::function<void()>> fn;
    };
    std::vector<Hook> hooks;
    std::map<int, std::function<void(Scene&, LoadSceneMode)>> loadedListeners;
    std::map<int, std::function<void(Scene*, Scene&)>> activeChangedListeners;
    int nextId = 1;
    std::unordered_map<std::type_index, std::unique_ptr<EngineModule>> modules;
    std::vector<std::type_index> moduleOrder;
};

}  // namespace engine
