/*
 * Holds a scene's objects in one flat list, while the hierarchy lives in their transforms. Objects
 * can be built before Activate, which makes them count as active and sends the activation through
 * each active root. MoveTo hands a whole subtree to another scene, and DestroyAllNow empties the
 * scene through the engine.
 */
#include "engine/core/Scene.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Engine.h"

namespace engine {

Scene::Scene(std::string name, int buildIndex) : sceneName(std::move(name)), index(buildIndex) {}

Scene::~Scene() {
    // Objects (and the bodies they hold) go before the systems they live in.
    objects.clear();
    systemIndex.clear();
    systems.clear();
}

SceneObject& Scene::CreateObject(std::string objectName, Transform* parent) {
    // The list holds pointers, so the returned reference stays valid when the vector grows or the
    // object moves to another scene.
    objects.push_back(std::make_unique<SceneObject>(*this, std::move(objectName)));
    SceneObject& o = *objects.back();
    if (parent) o.transform().SetParent(parent, false);
    return o;
}

std::vector<SceneObject*> Scene::RootObjects() const {
    std::vector<SceneObject*> roots;
    for (const auto& o : objects) {
        if (!o->transform().Parent()) roots.push_back(o.get());
    }
    return roots;
}

SceneObject* Scene::Find(std::string_view objectName) const {
    for (const auto& o : objects) {
        if (o->name == objectName && !o->destroyRequested) return o.get();
    }
    return nullptr;
}

static void CollectSubtree(SceneObject& o, std::vector<SceneObject*>& out) {
    out.push_back(&o);
    for (Transform* c : o.transform().Children()) CollectSubtree(c->Owner(), out);
}

void Scene::MoveTo(SceneObject& root, Scene& target) {
    if (&target == this) return;
    assert(!root.transform().Parent() && "only root objects move between scenes");
    std::vector<SceneObject*> subtree;
    CollectSubtree(root, subtree);
    // Read before the move, since the answer depends on the owning scene. Moving from a scene not
    // yet activated to an activated one turns false into true, and only such a change runs the
    // hooks.
    bool wasActive = root.activeInHierarchy();
    for (SceneObject* o : subtree) {
        auto it = std::find_if(objects.begin(), objects.end(), [o](const auto& p) { return p.get() == o; });
        assert(it != objects.end());
        target.objects.push_back(std::move(*it));
        // The moved-from slot is a null pointer by now and must go, because the other loops
        // dereference every entry.
        objects.erase(it);
        o->owningScene = &target;
        SceneObject::ActivationChanged();
    }
    bool nowActive = root.activeInHierarchy();
    if (wasActive != nowActive) root.PropagateActivation(nowActive);
}

void Scene::Activate() {
    if (activated) return;
    // Set before the hooks run: activeInHierarchy reads this flag, and with it false
    // PropagateActivation would return without waking anything.
    activated = true;
    SceneObject::ActivationChanged();
    for (SceneObject* root : RootObjects()) {
        if (root->activeSelf()) root->PropagateActivation(true);
    }
}

void Scene::EraseObject(SceneObject& object) {
    auto it = std::find_if(objects.begin(), objects.end(), [&](const auto& p) { return p.get() == &object; });
    if (it != objects.end()) objects.erase(it);
}

void Scene::DestroyAllNow() {
    for (auto& s : systems) s->OnSceneUnload();
    // Hooks may create or destroy objects while the scene goes; keep going until it is empty.
    for (int guard = 0; guard < 16 && !objects.empty(); ++guard) {
        for (SceneObject* root : RootObjects()) Engine::Current().DestroyObjectNow(*root);
    }
    objects.clear();
    activated = false;
    SceneObject::ActivationChanged();
}

}  // namespace engine
