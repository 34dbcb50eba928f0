/*
 * Turns a button into a text path and back, for a lookup in another copy of the scene. Of climbs
 * from the button to its root and Find descends from the scene's roots. Both count same-named
 * siblings in the order the scene lists them, so a path holds only while that order and the names
 * stay the same.
 */
#include "app/ButtonPath.h"

#include <string_view>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"

namespace game {

namespace {

// A root object has no parent to list its siblings, so the scene's root list stands in.
std::vector<engine::SceneObject*> Siblings(const engine::SceneObject& object) {
    std::vector<engine::SceneObject*> out;
    if (const engine::Transform* parent = object.transform().Parent()) {
        for (engine::Transform* child : parent->Children()) out.push_back(&child->Owner());
    } else {
        out = object.scene().RootObjects();
    }
    return out;
}

// "name" or "name#n": n earlier siblings share the name.
std::string Step(const engine::SceneObject& object) {
    int before = 0;
    for (const engine::SceneObject* sibling : Siblings(object)) {
        if (sibling == &object) break;
        if (sibling->name == object.name) ++before;
    }
    // The first of its name gets no suffix: three siblings called Row become "Row", "Row#1" and
    // "Row#2".
    return before == 0 ? object.name : object.name + "#" + std::to_string(before);
}

// The child of `among` that `step` names.
engine::SceneObject* Pick(const std::vector<engine::SceneObject*>& among, std::string_view step) {
    std::string_view name = step;
    int wanted = 0;
    // Searches from the end, so a name with a '#' of its own keeps it: "A#b#1" is the second
    // "A#b".
    if (const size_t hash = step.rfind('#'); hash != std::string_view::npos) {
        const std::string_view count = step.substr(hash + 1);
        // At most five digits, which keeps stoi within int. Anything else after the '#' leaves the
        // whole step as the name.
        if (!count.empty() && count.size() < 6 &&
            count.find_first_not_of("0123456789") == std::string_view::npos) {
            name = step.substr(0, hash);
            wanted = std::stoi(std::string(count));
        }
    }
    for (engine::SceneObject* candidate : among) {
        if (candidate->name != name) continue;
        // Counts down on matching names: for "Row#2" wanted goes 2, 1, 0 and the third Row is
        // returned.
        if (wanted-- == 0) return candidate;
    }
    return nullptr;
}

}  // namespace

std::string ButtonPath::Of(const engine::Button& button) {
    const engine::SceneObject& object = button.gameObject();
    const char* scene = nullptr;
    if (&object.scene() == &engine::SceneManager::persistentScene()) {
        scene = kPersistentScene;
    } else if (&object.scene() == &engine::SceneManager::activeScene()) {
        scene = kLevelScene;
    } else {
        // An empty string tells the caller that the button cannot be named.
        return {};
    }
    std::string path;
    // Goes from the button upwards, so each parent's step is put in front of the path built so
    // far.
    for (const engine::Transform* t = &object.transform(); t; t = t->Parent()) {
        path = path.empty() ? Step(t->Owner()) : Step(t->Owner()) + "/" + path;
    }
    return std::string(scene) + ":" + path;
}

engine::Button* ButtonPath::Find(const std::string& path) {
    const size_t colon = path.find(':');
    if (colon == std::string::npos) return nullptr;
    const std::string_view scene = std::string_view(path).substr(0, colon);
    engine::Scene* in = scene == kPersistentScene ? &engine::SceneManager::persistentScene()
                        : scene == kLevelScene    ? &engine::SceneManager::activeScene()
                                                  : nullptr;
    if (!in) return nullptr;
    std::vector<engine::SceneObject*> among = in->RootObjects();
    engine::SceneObject* object = nullptr;
    std::string_view rest = std::string_view(path).substr(colon + 1);
    while (!rest.empty()) {
        const size_t slash = rest.find('/');
        // Without a further slash the position is npos and substr takes all that is left, which is
        // the last step.
        object = Pick(among, rest.substr(0, slash));
        if (!object) return nullptr;
        if (slash == std::string_view::npos) break;
        rest = rest.substr(slash + 1);
        // The next step is looked for among the children of the object just found.
        among.clear();
        for (engine::Transform* child : object->transform().Children()) among.push_back(&child->Owner());
    }
    // Nothing after the colon leaves object null. An object without a Button component gives null
    // as well.
    return object ? object->GetComponent<engine::Button>() : nullptr;
}

}  // namespace game
