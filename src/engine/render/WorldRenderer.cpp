/*
 * Serves one scene with two separate passes over its renderers, both using the camera picked by
 * ViewCamera. LateFrame compares what is in view now with what was last reported and calls the
 * visibility hooks on the differences. It works from a cached list that is rebuilt only when
 * marked stale, by Register or by the pass itself on meeting a lost renderer. Draw doesn't use
 * that list: it walks the hierarchy afresh, sorts, culls and draws.
 */
#include "engine/render/WorldRenderer.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera2D.h"
#include "engine/render/FrameRenderer.h"

namespace engine {
namespace {
// Appends depth first, an object's own renderers before those of its children, which gives the
// hierarchy order that sorting and events rely on.
void Collect(SceneObject& object, std::vector<Renderer*>& out) {
    for (const auto& b : object.Behaviours()) {
        if (auto* r = dynamic_cast<Renderer*>(b.get())) out.push_back(r);
    }
    for (Transform* child : object.transform().Children()) Collect(child->Owner(), out);
}

struct VisibilityEvent {
    Ref<SceneObject> object;
    bool visible;
};
}  // namespace

WorldRenderer::WorldRenderer(Scene& s) : scene(s) {}

WorldRenderer& WorldRenderer::For(Scene& scene) {
    if (Engine::HasCurrent()) Engine::Current().Module<FrameRenderer>();
    if (auto* w = scene.GetSystem<WorldRenderer>()) return *w;
    return scene.AddSystem<WorldRenderer>(scene);
}

Camera2D* WorldRenderer::ViewCamera() const {
    if (Camera2D* c = Camera2D::Main(scene)) return c;
    return Camera2D::Main();
}

void WorldRenderer::CollectAll(std::vector<Renderer*>& out) const {
    out.clear();
    for (SceneObject* root : scene.RootObjects()) Collect(*root, out);
}

std::vector<Renderer*> WorldRenderer::SortedRenderers() const {
    std::vector<Renderer*> all;
    SortedRenderers(all);
    return all;
}

void WorldRenderer::SortedRenderers(std::vector<Renderer*>& all) const {
    CollectAll(all);
    std::erase_if(all, [](Renderer* r) { return !r->isActiveAndEnabled(); });
    // Stable: equal layer and order keep hierarchy order.
    std::stable_sort(all.begin(), all.end(), [](const Renderer* a, const Renderer* b) {
        // The layer decides first: layer 0 with order 5 comes before layer 1 with order -3.
        if (a->sortingLayer != b->sortingLayer) return a->sortingLayer < b->sortingLayer;
        return a->sortingOrder < b->sortingOrder;
    });
}

void WorldRenderer::Register(Renderer&) { trackedStale = true; }

void WorldRenderer::RebuildTracked() {
    CollectAll(scratch);
    tracked.clear();
    tracked.reserve(scratch.size());
    for (Renderer* r : scratch) {
        SceneObject* object = &r->gameObject();
        ObjectState& st = states[object];
        // States are keyed by address, and a new object can get the address of a destroyed one.
        // The Ref tells them apart, so a newcomer starts as not visible with its own serial; a
        // freshly inserted entry takes the same path.
        if (st.object.Get() != object)
            st = ObjectState{Ref<SceneObject>(object), false, false, 0, nextSerial++};
        // Keeping a pointer into the map works because rehashing an unordered_map doesn't move its
        // elements; only erasing one invalidates it.
        tracked.push_back({Ref<Renderer>(r), &st});
    }
    trackedStale = false;
}

void WorldRenderer::LateFrame() {
    Camera2D* camera = ViewCamera();
    const bool haveView = camera != nullptr;
    const Rect view = haveView ? camera->ViewRect() : Rect{};
    ++pass;

    // A rebuild meets every object with a renderer; without one, an object can only go missing with
    // a renderer that was destroyed or moved to another scene, which marks the list stale.
    const bool rebuilt = trackedStale;
    if (rebuilt) RebuildTracked();
    met.clear();  // objects in hierarchy order, each once
    for (const Tracked& t : tracked) {
        Renderer* r = t.renderer.Get();
        if (!r || &r->gameObject().scene() != &scene) {
            trackedStale = true;
            // A moved renderer must also be picked up by its new scene, whose list was built
            // without it.
            if (r) WorldRenderer::For(r->gameObject().scene()).trackedStale = true;
            continue;
        }
        Rect bounds;
        const bool inView =
            haveView && r->isActiveAndEnabled() && r->WorldBounds(bounds) && bounds.Overlaps(view);
        r->visible = inView;
        ObjectState& st = *t.state;
        // The object's first renderer in this pass resets the result and later ones are OR-ed in,
        // so one renderer in view and one outside leave the object visible.
        if (st.pass != pass) {
            st.pass = pass;
            st.seenNow = false;
            met.push_back(&st);
        }
        st.seenNow = st.seenNow || inView;
    }

    std::vector<VisibilityEvent> events;
    for (ObjectState* state : met) {
        ObjectState& st = *state;
        if (st.seenNow != st.visible) {
            st.visible = st.seenNow;
            events.push_back({st.object, st.visible});
        }
    }
    // Objects that were in view but whose renderers are all gone (destroyed, or the object itself).
    std::vector<std::pair<uint64_t, VisibilityEvent>> gone;
    // Erasing may leave pointers in `tracked` dangling, but only when trackedStale is set, and
    // then the next pass rebuilds the list before reading it.
    for (auto it = states.begin(); (rebuilt || trackedStale) && it != states.end();) {
        ObjectState& st = it->second;
        if (st.pass == pass && st.object) {
            ++it;
            continue;
        }
        if (st.visible && st.object) gone.push_back({st.serial, {st.object, false}});
        it = states.erase(it);
    }
    // The map iterates in no defined order, so serials make the order of these events repeatable.
    std::sort(gone.begin(), gone.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& g : gone) events.push_back(std::move(g.second));

    // Delivered after the pass, so a hook that moves or disables things changes the next pass only.
    for (const VisibilityEvent& e : events) {
        SceneObject* object = e.object.Get();
        if (!object) continue;
        // Hooks may add or destroy behaviours, so the loop runs over a copy of Refs and checks
        // each again just before its call.
        std::vector<Ref<Behaviour>> targets;
        for (const auto& b : object->Behaviours()) targets.emplace_back(b.get());
        for (const Ref<Behaviour>& ref : targets) {
            Behaviour* b = ref.Get();
            if (!b || !b->isActiveAndEnabled()) continue;
            if (e.visible) {
                b->OnBecameVisible();
            } else {
                b->OnBecameInvisible();
            }
        }
    }
}

void WorldRenderer::Draw(Renderer2D& renderer) {
    // Reset before the camera check, so a Draw without a camera reports zeros. Renderers without
    // bounds count as neither drawn nor culled.
    drawn = 0;
    culled = 0;
    Camera2D* camera = ViewCamera();
    if (!camera) return;
    const Vec2 screen = Camera2D::ScreenSize();
    const Rect view = camera->ViewRect();
    DrawContext context(renderer, camera->WorldToScreenMatrix(screen), view);
    SortedRenderers(drawList);
    for (Renderer* r : drawList) {
        Rect bounds;
        if (!r->WorldBounds(bounds)) continue;
        if (!bounds.Overlaps(view)) {
            ++culled;
            continue;
        }
        r->Draw(context);
        ++drawn;
    }
}

}  // namespace engine
