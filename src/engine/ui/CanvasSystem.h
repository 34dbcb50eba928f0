#pragma once
// CanvasSystem: the scene's canvases. After LateUpdate it lays them out; in the drawing stage it
// draws them after the world (DrawOrder kDrawOrder), lowest sortingOrder first, each tree in sibling
// order, merging consecutive triangles of one texture into one draw call; it answers which raycast
// target is topmost under a screen point.
#include <optional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/render/Rect.h"
#include "engine/render/Renderer2D.h"
#include "engine/ui/UiMesh.h"

namespace engine {

class Canvas;
class Graphic;
class GlyphAtlas;

class CanvasSystem : public SceneSystem {
public:
    static constexpr int kDrawOrder = 1000;  // after every world layer

    struct Hit {
        Ref<Graphic> graphic;
        Ref<Canvas> canvas;
    };

    explicit CanvasSystem(Scene& scene) : scene(scene) {}
    // The scene's canvas system, made on first use.
    static CanvasSystem& Of(Scene& scene);

    void Register(Canvas& canvas);
    void Unregister(Canvas& canvas);
    // Root canvases that are active and enabled, in drawing order (bottom first).
    std::vector<Canvas*> Canvases();

    void UpdateLayout();
    void LateFrame() override { UpdateLayout(); }
    int DrawOrder() const override { return kDrawOrder; }
    void Draw(Renderer2D& renderer) override;

    // The topmost raycast target under a screen pixel (origin top-left, y down) in this scene.
    std::optional<Hit> Raycast(Vec2 screen);
    // The same over every loaded scene of the current engine; higher sortingOrder wins, then the
    // later canvas.
    static std::optional<Hit> RaycastAll(Vec2 screen);

    // Draw calls this system issued in its last Draw.
    int LastDrawCalls() const { return lastDrawCalls; }

private:
    struct Batch {
        UiTexture texture;
        Rect clip;  // screen pixels, y down; width < 0 = no clip
        int firstVertex = 0;
        int vertexCount = 0;
        int firstIndex = 0;
        int indexCount = 0;
    };
    struct DrawState {
        float alpha = 1.0f;
        Rect clip{0, 0, -1, -1};
    };
    void Collect(SceneObject& object, DrawState state, float screenHeight, GlyphAtlas& glyphs);
    void Emit(Graphic& graphic, const DrawState& state, float screenHeight);
    void Submit(Renderer2D& renderer, GlyphAtlas& glyphs);

    Scene& scene;
    std::vector<Ref<Canvas>> canvases;
    // Reused between frames so a steady interface allocates nothing.
    UiMesh mesh;
    std::vector<Vertex2D> vertices;
    std::vector<int> indices;
    std::vector<Batch> batches;
    int lastDrawCalls = 0;
};

}  // namespace engine
