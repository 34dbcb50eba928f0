/*
 * Runs the game loop: Frame advances the clock, then takes hooks, messages, fixed steps, starts,
 * updates, routines and drawing through a fixed order, and ends with destroys and scene changes.
 * Requests made during a frame (destroy, load, unload, message) only go into queues, which Frame
 * empties at set points, so an object asked to go stays valid until the flush. Behaviours sit in
 * one registry list plus one list per frame hook. Unregistering blanks a slot instead of erasing
 * it, so loops by index keep their place until CompactRegistry runs.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
Engine* current = nullptr;  // not owning
}

Engine::Engine() {
    assert(!current && "one engine at a time");
    current = this;
    Time::Reset();
    Application::Reset();
    // Kept apart from `scenes`, so a Single load, which unloads everything in that list, leaves it
    // alone.
    persistent = std::make_unique<Scene>("DontDestroyOnLoad", -1);
    persistent->activated = true;
    scenes.push_back(std::make_unique<Scene>("untitled", -1));
    active = scenes.back().get();
    active->activated = true;
    SceneObject::ActivationChanged();
}

Engine::~Engine() {
    // `current` stays set until the last line, so hooks that run during this teardown can still
    // call Engine::Current().
    for (auto& s : scenes) s->DestroyAllNow();
    persistent->DestroyAllNow();
    scenes.clear();
    persistent.reset();
    routines.Clear();
    // Modules go last, newest first: scene objects may still call them while they are destroyed.
    for (auto it = moduleOrder.rbegin(); it != moduleOrder.rend(); ++it) modules.erase(*it);
    hooks.clear();
    current = nullptr;
}

Engine& Engine::Current() {
    assert(current && "no engine");
    return *current;
}

bool Engine::HasCurrent() { return current != nullptr; }

std::vector<Scene*> Engine::LoadedScenes() {
    std::vector<Scene*> out{persistent.get()};
    for (auto& s : scenes) out.push_back(s.get());
    return out;
}

int Engine::AddStageHook(Stage stage, std::function<void()> hook) {
    // Stage hooks and both kinds of listener draw from this one counter, so an id is unique across
    // them. RemoveListener relies on that when it erases the id from both maps.
    int id = nextId++;
    hooks.push_back({id, stage, std::make_shared<std::function<void()>>(std::move(hook))});
    return id;
}

void Engine::RemoveStageHook(int id) {
    std::erase_if(hooks, [id](const Hook& h) { return h.id == id; });
}

void Engine::RunHooks(Stage stage) {
    // By index and by id: a hook may add hooks (run from the next pass) or remove any hook.
    size_t count = hooks.size();
    for (size_t i = 0; i < count && i < hooks.size(); ++i) {
        if (hooks[i].stage != stage) continue;
        int id = hooks[i].id;
        std::shared_ptr<std::function<void()>> fn = hooks[i].fn;  // alive even if the hook removes itself
        (*fn)();
        // A removal before i shifted the list: find our place again.
        if (i >= hooks.size() || hooks[i].id != id) {
            auto it = std::find_if(hooks.begin(), hooks.end(), [id](const Hook& h) { return h.id == id; });
            // With hooks A, B, C and B (i = 1) removing itself, C moves to index 1; i drops to 0
            // and the loop's ++i lands on C. At i = 0 the unsigned subtraction wraps and ++i
            // brings it back to 0.
            i = it == hooks.end() ? i - 1 : static_cast<size_t>(it - hooks.begin());
            count = hooks.size();
        }
    }
}

int Engine::AddListener(std::function<void(Scene&, LoadSceneMode)> loaded) {
    int id = nextId++;
    loadedListeners[id] = std::move(loaded);
    return id;
}

int Engine::AddListener(std::function<void(Scene*, Scene&)> activeChanged) {
    int id = nextId++;
    activeChangedListeners[id] = std::move(activeChanged);
    return id;
}

void Engine::RemoveListener(int id) {
    loadedListeners.erase(id);
    activeChangedListeners.erase(id);
}

void Engine::PostMessage(std::string objectName, std::string method, std::string body) {
    messages.push_back({std::move(objectName), std::move(method), std::move(body)});
}

void Engine::DeliverMessages() {
    if (messages.empty()) return;
    std::deque<Message> batch;
    // Swapped out first, so a message posted by a receiver waits for the next delivery instead of
    // extending this one. A message that finds no active object of that name is dropped.
    batch.swap(messages);
    for (const Message& m : batch) {
        for (Scene* s : LoadedScenes()) {
            // Receivers are gathered before any is called, because OnMessage may add objects to
            // the scene while its list would be walked.
            std::vector<SceneObject*> targets;
            for (const auto& o : s->Objects()) {
                if (o->name == m.objectName && o->activeInHierarchy()) targets.push_back(o.get());
            }
            for (SceneObject* o : targets) {
                for (size_t i = 0; i < o->behaviours.size(); ++i) {
                    Behaviour& b = *o->behaviours[i];
                    if (b.isActiveAndEnabled()) b.OnMessage(m.method, m.body);
                }
            }
        }
    }
}

void Engine::ApplicationPause(bool paused) {
    ForEachBehaviour([paused](Behaviour& b) { b.OnApplicationPause(paused); });
}

void Engine::Register(Behaviour& b) {
    // Counting starts at 1, which leaves 0 to mean "never registered"; QueueStart tests for it and
    // RunPendingStarts sorts by this number.
    b.registration = ++registered;
    behaviours.push_back(&b);
    if (b.frameHooks & Behaviour::kFixedUpdate) fixedUpdaters.push_back(&b);
    if (b.frameHooks & Behaviour::kUpdate) updaters.push_back(&b);
    if (b.frameHooks & Behaviour::kLateUpdate) lateUpdaters.push_back(&b);
}

// Needs the behaviour still alive, since it reads its frameHooks to know which lists hold it.
void Engine::Unregister(Behaviour* b) {
    auto drop = [b](std::vector<Behaviour*>& list) {
        auto it = std::find(list.begin(), list.end(), b);
        if (it != list.end()) *it = nullptr;
    };
    drop(behaviours);
    if (b->frameHooks & Behaviour::kFixedUpdate) drop(fixedUpdaters);
    if (b->frameHooks & Behaviour::kUpdate) drop(updaters);
    if (b->frameHooks & Behaviour::kLateUpdate) drop(lateUpdaters);
    registryDirty = true;
}

template <typename F>
void Engine::ForEachScene(F&& f) {
    f(*persistent);
    for (size_t i = 0; i < scenes.size(); ++i) f(*scenes[i]);
}

template <typename F>
void Engine::ForEachStarted(const std::vector<Behaviour*>& list, F&& f) {
    // By index: hooks may create behaviours (appended, not started yet, so skipped this pass).
    for (size_t i = 0; i < list.size(); ++i) {
        // The slot is null once the behaviour was unregistered. The flags are read just before
        // each call, so a behaviour disabled by an earlier hook of this pass is skipped.
        Behaviour* b = list[i];
        if (b && b->started && b->isActiveAndEnabled()) f(*b);
    }
}

template <typename F>
void Engine::ForEachBehaviour(F&& f) {
    ForEachStarted(behaviours, std::forward<F>(f));
}

void Engine::QueueStart(Behaviour& b) {
    // The same behaviour may be queued twice: RunPendingStarts skips it once it has started.
    if (!b.started && b.registration != 0) pendingStarts.emplace_back(b);
}

void Engine::RunPendingStarts() {
    // As one pass over the registry in its order: a behaviour that a Start enables starts in the same
    // pass when it was registered after the one starting, and in the next pass otherwise.
    if (pendingStarts.empty()) return;
    auto order = [](const Ref<Behaviour>& a, const Ref<Behaviour>& b) {
        // A Ref whose behaviour is gone counts as 0 and sorts to the front, where the loop skips
        // it.
        return (a ? a->registration : 0) < (b ? b->registration : 0);
    };
    // A Start that builds a scene comes back here: that inner pass has a list of its own.
    std::vector<Ref<Behaviour>> inner;
    const bool outer = !startsRunning;
    std::vector<Ref<Behaviour>>& batch = outer ? startBatch : inner;
    startsRunning = true;
    batch.assign(pendingStarts.begin(), pendingStarts.end());
    pendingStarts.clear();
    std::sort(batch.begin(), batch.end(), order);
    for (size_t i = 0; i < batch.size(); ++i) {
        Behaviour* b = batch[i].Get();
        // A behaviour that is inactive now leaves the queue here and needs another QueueStart to
        // start later.
        if (!b || b->started || !b->isActiveAndEnabled()) continue;
        // Set before the call, so neither a second queue entry nor an inner pass begun by this
        // Start can start it again.
        b->started = true;
        b->Start();
        const uint64_t at = b->registration;
        // Example: while number 5 starts, 3 and 8 are queued. 8 moves into this batch and 3 stays
        // in pendingStarts for the next pass.
        auto later = std::partition(pendingStarts.begin(), pendingStarts.end(),
                                    [at](const Ref<Behaviour>& r) { return !r || r->registration <= at; });
        if (later == pendingStarts.end()) continue;
        batch.insert(batch.end(), later, pendingStarts.end());
        pendingStarts.erase(later, pendingStarts.end());
        // Only the part after i is sorted; the entries up to i have been handled and must not
        // move.
        std::sort(batch.begin() + static_cast<std::ptrdiff_t>(i) + 1, batch.end(), order);
    }
    batch.clear();
    if (outer) startsRunning = false;
}

void Engine::FixedStep() {
    Time::inFixed = true;
    // The clock moves before the hooks, so FixedUpdate, the routines and the scene systems of one
    // step all see the same new time.
    Time::fixedNow += Time::fixedDelta;
    ForEachStarted(fixedUpdaters, [](Behaviour& b) { b.FixedUpdate(); });
    routines.Run(RoutineScheduler::Phase::FixedStep);
    ForEachScene([](Scene& s) {
        for (size_t i = 0; i < s.systems.size(); ++i) s.systems[i]->FixedStep(Time::fixedDelta);
    });
    Time::inFixed = false;
}

void Engine::Frame(double unscaledDeltaTime) {
    // The count moves at the start, so a wait begun between frames is served by the next one.
    ++Time::frames;
    // A negative time counts as 0 and a long one is cut to maximumDelta. The unscaled clock adds
    // the cut value too, so it falls behind real time after a hitch.
    double dt = std::clamp(unscaledDeltaTime, 0.0, static_cast<double>(Time::maximumDelta));
    Time::unscaledDelta = static_cast<float>(dt);
    Time::delta = static_cast<float>(dt) * Time::scale;
    Time::now += Time::delta;
    Time::unscaledNow += dt;

    // 1. Platform events, then queued messages.
    RunHooks(Stage::Platform);
    DeliverMessages();

    // 2. Fixed steps: none at time scale 0.
    RunPendingStarts();
    fixedAccumulator += Time::delta;
    // The most steps one frame may need, plus one for time left over from the frame before. With
    // maximumDelta 0.25 and fixedDelta 0.1: ceil(2.5) + 1 = 4.
    const int maxSteps = static_cast<int>(std::ceil(Time::maximumDelta / Time::fixedDelta)) + 1;
    int steps = 0;
    // The small tolerance lets a step run when rounding left the sum a hair short. That can push
    // the remainder just below zero, hence the reset to 0 after the loop. With a step of 0.02,
    // 0.05 gives two steps and keeps 0.01.
    while (fixedAccumulator + 1e-7 >= Time::fixedDelta && steps < maxSteps) {
        FixedStep();
        fixedAccumulator -= Time::fixedDelta;
        ++steps;
    }
    if (steps == maxSteps) fixedAccumulator = 0.0;  // a long hitch is dropped, not caught up
    if (fixedAccumulator < 0.0) fixedAccumulator = 0.0;

    // 3. Input.
    RunHooks(Stage::Input);

    // 4. Start, Update.
    RunPendingStarts();
    // Starts were run again just before this, so behaviours created in the fixed steps or by input
    // hooks also get their Start before their first Update.
    ForEachStarted(updaters, [](Behaviour& b) { b.Update(); });

    // 5. Routines, then tweens.
    routines.Run(RoutineScheduler::Phase::Frame);
    RunHooks(Stage::AfterRoutines);

    // 6. LateUpdate.
    ForEachStarted(lateUpdaters, [](Behaviour& b) { b.LateUpdate(); });

    // 7. Visibility, drawing.
    ForEachScene([](Scene& s) {
        for (size_t i = 0; i < s.systems.size(); ++i) s.systems[i]->LateFrame();
    });
    RunHooks(Stage::Draw);

    // 8. End of frame.
    routines.Run(RoutineScheduler::Phase::EndOfFrame);
    RunHooks(Stage::EndOfFrame);
    // Destroys come before scene loads, and the registry is compacted last, when none of this
    // frame's passes is still walking the lists.
    FlushDestroys();
    ProcessSceneRequests();
    CompactRegistry();
}

void Engine::RequestDestroy(SceneObject& object) {
    // The flag keeps an object from being queued twice. A behaviour has no such flag;
    // FlushDestroys skips a repeated entry instead.
    if (object.destroyRequested) return;
    object.destroyRequested = true;
    pendingDestroy.emplace_back(&object);
}

void Engine::RequestDestroy(Behaviour& behaviour) {
    if (behaviour.destroyed) return;
    pendingDestroy.emplace_back(&behaviour);
}

static void CollectPostOrder(SceneObject& o, std::vector<SceneObject*>& out) {
    // Children first: for R with children A and C, and B under A, the order is B, A, C, R.
    for (Transform* c : o.transform().Children()) CollectPostOrder(c->Owner(), out);
    out.push_back(&o);
}

// Works in passes over the whole subtree: deactivate, run OnDestroy, cut the transform links, then
// unregister and erase. Every OnDestroy therefore runs while all objects of the subtree still
// exist.
void Engine::DestroyObjectNow(SceneObject& object) {
    object.destroyRequested = true;
    if (object.activeInHierarchy()) object.PropagateActivation(false);
    std::vector<SceneObject*> order;
    CollectPostOrder(object, order);
    for (SceneObject* o : order) {
        for (size_t i = 0; i < o->behaviours.size(); ++i) {
            Behaviour& b = *o->behaviours[i];
            b.EndRoutines();
            // A behaviour that never awoke gets no OnDestroy. The flag is set before the call, so
            // a nested destroy cannot call it a second time.
            if (b.awoken && !b.destroyed) {
                b.destroyed = true;
                b.OnDestroy();
            }
            b.destroyed = true;
        }
    }
    registryDirty = true;
    if (Transform* p = object.transform().Parent()) p->DetachChild(object.transform());
    // Fetched now because `object` itself is erased in the last loop, which still needs the scene.
    Scene& scene = object.scene();
    // Children before parents, so that no object outlives the one it hangs under.
    for (SceneObject* o : order) {
        if (o != &object) {
            o->transform().parent = nullptr;
            o->transform().Moved();
            SceneObject::ActivationChanged();
        }
        o->transform().children.clear();
    }
    for (SceneObject* o : order) {
        for (auto& b : o->behaviours) Unregister(b.get());
        scene.EraseObject(*o);
    }
}

void Engine::FlushDestroys() {
    // Index loop: OnDestroy may ask for more destroys, which go in this same flush.
    for (size_t i = 0; i < pendingDestroy.size(); ++i) {
        // Null when the target already went earlier in this flush, for example a child whose
        // parent was destroyed first.
        Object* target = pendingDestroy[i].Get();
        if (!target) continue;
        if (auto* o = dynamic_cast<SceneObject*>(target)) {
            DestroyObjectNow(*o);
        } else if (auto* b = dynamic_cast<Behaviour*>(target)) {
            if (b->destroyed) continue;
            if (b->onEnableCalled) {
                // Cleared before the call, so OnDisable answers each OnEnable once.
                b->onEnableCalled = false;
                b->OnDisable();
            }
            b->EndRoutines();
            if (b->awoken) b->OnDestroy();
            b->destroyed = true;
            Unregister(b);
            b->owner->RemoveDestroyedBehaviours();
        }
    }
    pendingDestroy.clear();
}

void Engine::CompactRegistry() {
    if (!registryDirty) return;
    for (std::vector<Behaviour*>* list : {&behaviours, &fixedUpdaters, &updaters, &lateUpdaters})
        std::erase(*list, nullptr);
    registryDirty = false;
}

std::string Engine::CheckLoadable(const std::string& name) const {
    bool listed = std::find(buildList.begin(), buildList.end(), name) != buildList.end();
    bool built = builders.count(name) > 0;
    // An empty text means the scene can be loaded: it must be in the build list and have a
    // builder.
    if (listed && built) return {};
    std::string known;
    for (const auto& n : buildList) {
        known += known.empty() ? "" : ", ";
        known += n;
        if (!builders.count(n)) known += " (not built yet)";
    }
    if (!listed) return "Unknown scene \"" + name + "\"; scenes in the build list: " + known;
    return "Scene \"" + name + "\" has no builder yet; scenes in the build list: " + known;
}

bool Engine::RequestLoad(const std::string& name) {
    std::string problem = CheckLoadable(name);
    if (!problem.empty()) {
        Log::Error("{}", problem);
        return false;
    }
    // Only noted here; ProcessSceneRequests loads it at the end of the frame. A later request in
    // the same frame replaces an earlier one.
    pendingLoad = name;
    return true;
}

std::shared_ptr<AsyncOperation> Engine::RequestLoadAsync(const std::string& name, LoadSceneMode mode) {
    std::string problem = CheckLoadable(name);
    if (!problem.empty()) {
        Log::Error("{}", problem);
        return nullptr;
    }
    PendingAsync p;
    p.operation = std::make_shared<AsyncOperation>();
    p.operation->name = name;
    p.mode = mode;
    // The builder runs at once, but the steps it records wait for AdvanceAsync. The caller gets
    // null if the name cannot be loaded.
    p.scene = BuildScene(name, p.build);
    auto op = p.operation;
    pendingAsync.push_back(std::move(p));
    return op;
}

void Engine::RequestUnload(const std::string& name) { pendingUnload.push_back(name); }

std::unique_ptr<Scene> Engine::BuildScene(const std::string& name, std::unique_ptr<SceneBuild>& build) {
    int index = static_cast<int>(std::find(buildList.begin(), buildList.end(), name) - buildList.begin());
    auto scene = std::make_unique<Scene>(name, index);
    // The build refers to the Scene itself, which lives on the heap, so the owning pointer can be
    // moved around later without breaking it.
    build = std::make_unique<SceneBuild>(*scene);
    builders.at(name)(*build);
    return scene;
}

Scene& Engine::LoadNow(const std::string& name, LoadSceneMode mode) {
    std::unique_ptr<SceneBuild> build;
    auto scene = BuildScene(name, build);
    for (const auto& step : build->Steps()) step(*scene);
    Scene& ref = *scene;
    ActivateScene(std::move(scene), mode);
    return ref;
}

void Engine::UnloadScene(Scene& scene) {
    scene.DestroyAllNow();
    // Leaves no active scene; the caller has to choose a new one, as ActivateScene and
    // ProcessSceneRequests do. `scene` is a dead reference after the erase below.
    if (active == &scene) active = nullptr;
    std::erase_if(scenes, [&](const std::unique_ptr<Scene>& s) { return s.get() == &scene; });
    CompactRegistry();
}

void Engine::ActivateScene(std::unique_ptr<Scene> scene, LoadSceneMode mode) {
    Scene* previous = active;
    if (mode == LoadSceneMode::Single) {
        // Copied because UnloadScene erases from `scenes`, which would upset a loop over it.
        std::vector<Scene*> old;
        for (auto& s : scenes) old.push_back(s.get());
        for (Scene* s : old) UnloadScene(*s);
        // The old active scene has been freed, so listeners are told null rather than given a dead
        // pointer.
        previous = nullptr;
    }
    Scene& ref = *scene;
    scenes.push_back(std::move(scene));
    // An additive load keeps the current active scene, and the active-changed listeners then stay
    // silent.
    if (mode == LoadSceneMode::Single || !active) active = &ref;
    ref.Activate();
    // A copy, so listeners may add or remove listeners during the calls; one removed meanwhile is
    // still called this time.
    auto loaded = loadedListeners;
    for (auto& [id, f] : loaded) f(ref, mode);
    if (active == &ref) {
        auto changed = activeChangedListeners;
        for (auto& [id, f] : changed) f(previous, ref);
    }
}

void Engine::AdvanceAsync() {
    for (size_t i = 0; i < pendingAsync.size();) {
        PendingAsync& p = pendingAsync[i];
        const auto& steps = p.build->Steps();
        // One step per load and frame spreads the work of building a scene over many frames.
        if (p.nextStep < steps.size()) {
            steps[p.nextStep](*p.scene);
            ++p.nextStep;
        }
        float built =
            steps.empty() ? 1.0f : static_cast<float>(p.nextStep) / static_cast<float>(steps.size());
        // Building fills the first 0.9: 2 of 4 steps done gives 0.45. It stays at 0.9 until
        // activation is allowed, and reaches 1 only after the scene is active.
        p.operation->progressValue = 0.9f * built;
        if (p.nextStep >= steps.size() && p.operation->allowSceneActivation) {
            // Everything still needed is taken out of `p` first, because the erase ends that
            // reference and activation runs scene code and listeners that may queue new loads.
            auto op = p.operation;
            auto scene = std::move(p.scene);
            LoadSceneMode mode = p.mode;
            pendingAsync.erase(pendingAsync.begin() + static_cast<long>(i));
            ActivateScene(std::move(scene), mode);
            op->progressValue = 1.0f;
            op->done = true;
            // No ++i: the erase moved the next load into this index.
            continue;
        }
        ++i;
    }
}

void Engine::ProcessSceneRequests() {
    if (!pendingLoad.empty()) {
        // Taken and cleared before loading, so a load requested while this one runs is kept for
        // the next frame.
        std::string name = std::move(pendingLoad);
        pendingLoad.clear();
        // A direct load replaces everything, background loads included.
        pendingAsync.clear();
        LoadNow(name, LoadSceneMode::Single);
    }
    AdvanceAsync();
    if (!pendingUnload.empty()) {
        auto names = std::move(pendingUnload);
        pendingUnload.clear();
        for (const auto& n : names) {
            for (auto& s : scenes) {
                if (s->name() == n) {
                    UnloadScene(*s);
                    // The loop must end here, since UnloadScene changed the list it walks. One
                    // request unloads one scene, the first of that name.
                    break;
                }
            }
        }
        // After unloading, the oldest remaining scene becomes active, or an empty one is made, so
        // code that uses `active` finds a scene. The active-changed listeners are not called for
        // this.
        if (!active && !scenes.empty()) active = scenes.front().get();
        if (!active) {
            scenes.push_back(std::make_unique<Scene>("untitled", -1));
            active = scenes.back().get();
            active->activated = true;
            SceneObject::ActivationChanged();
        }
    }
}

}  // namespace engine
