#pragma once
// WorldRenderer: the scene system that draws the scene's Renderers through its main camera, sorted
// by sorting layer, then order in layer, then hierarchy order (parents before children, siblings in
// sibling order), and runs the visibility pass after LateUpdate: an object gets OnBecameVisible when
// its first renderer comes into the camera's view and OnBecameInvisible when its last one leaves.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/render/Renderer.h"

namespace engine {

class Camera2D;

class WorldRenderer : public SceneSystem {
public:
    static constexpr int kDrawOrder = 0;  // the world; the interface canvas draws above it

    explicit WorldRenderer(Scene& scene);

    // The scene's world renderer, made on first use (with the engine's FrameRenderer).
    static WorldRenderer& For(Scene& scene);

    // The camera used: the scene's main camera, else the active scene's.
    Camera2D* ViewCamera() const;
    // The renderers of the scene in drawing order (enabled, active ones only).
    std::vector<Renderer*> SortedRenderers() const;
    void SortedRenderers(std::vector<Renderer*>& out) const;

    // Called by every Renderer when it wakes, so that the visibility pass meets it.
    void Register(Renderer& renderer);

    void LateFrame() override;
    int DrawOrder() const override { return kDrawOrder; }
    void Draw(Renderer2D& renderer) override;

    // Renderers drawn and skipped as out of view in the last Draw.
    int LastDrawn() const { return drawn; }
    int LastCulled() const { return culled; }

private:
    struct ObjectState {
        Ref<SceneObject> object;
        bool visible = false;  // as last delivered
        bool seenNow = false;  // any renderer of it in view in this pass
        uint32_t pass = 0;     // last pass that met one of its renderers
        uint64_t serial = 0;   // first sight; orders events of objects no longer met
    };
    struct Tracked {
        Ref<Renderer> renderer;
        ObjectState* state;  // not owning: its object's entry in `states`
    };
    // Every renderer of the scene in hierarchy order, inactive ones too.
    void CollectAll(std::vector<Renderer*>& out) const;
    // Walks the hierarchy again for the visibility pass's list and its objects' states.
    void RebuildTracked();

    Scene& scene;
    std::unordered_map<const SceneObject*, ObjectState> states;
    uint32_t pass = 0;
    uint64_t nextSerial = 0;
    int drawn = 0;
    int culled = 0;
    // The visibility pass runs every frame, drawn or not (it wakes what comes into view), so it walks
    // the scene only when the set of renderers changed: a renderer woke, was destroyed or left. Events
    // of one pass come in the hierarchy order of that walk.
    std::vector<Tracked> tracked;
    bool trackedStale = true;
    // Kept between frames so that a frame reuses their memory.
    std::vector<Renderer*> scratch;   // not owning
    std::vector<ObjectState*> met;    // not owning: states of the objects met in this pass, in order
    std::vector<Renderer*> drawList;  // not owning
};

}  // namespace engine
