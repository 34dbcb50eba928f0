/*
 * Turns a scene's canvases into draw calls and finds the graphic under a pointer, walking the
 * object tree of each canvas in both cases. Draw runs in two phases: Collect carries alpha and
 * clip down the tree while Emit appends screen-space vertices to shared buffers and batches, then
 * Submit sends the batches in that order. Raycast goes through the canvases from top to bottom and
 * refreshes layout before testing. Both start from Canvases(), which filters and sorts the
 * registered canvases and hands those that changed scene to their new system, so even a query can
 * alter the registration lists.
 */
#include "engine/ui/CanvasSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/render/Affine2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenSize.h"

namespace engine {
namespace {

// A negative width is the mark for "no clip". Zero width is a real clip that happens to be empty.
bool HasClip(const Rect& r) { return r.width >= 0.0f; }

// Only the first rectangle may be the "no clip" mark. {0,0,100,50} with {80,10,40,100} gives
// {80,10,20,40}. Disjoint rectangles are clamped to zero size, because a negative width would read
// as no clip at all.
Rect Intersect(const Rect& a, const Rect& b) {
    if (!HasClip(a)) return b;
    float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Screen rectangles use y down: (x, y) is the top-left corner.
bool ClipContains(const Rect& clip, Vec2 screen) {
    if (!HasClip(clip)) return true;
    return screen.x >= clip.x && screen.x <= clip.x + clip.width && screen.y >= clip.y &&
           screen.y <= clip.y + clip.height;
}

// Passed by value down the tree, so a mask narrows the clip for its own subtree and leaves its
// siblings alone.
struct RaycastState {
    Rect clip{0, 0, -1, -1};
};

// Depth first in drawing order; the last hit is the topmost one.
void RaycastTree(SceneObject& object, RaycastState state, Vec2 screen, Vec2 world, Graphic*& hit) {
    if (!object.activeSelf()) return;
    if (RectTransform* rt = RectTransform::Of(object)) {
        const UiParts& parts = rt->Parts();
        // Returning here skips the children too, so the whole subtree lets the pointer through.
        if (parts.group && parts.group->isActiveAndEnabled() && !parts.group->blocksRaycasts) return;
        if (parts.mask && parts.mask->enabled()) state.clip = Intersect(state.clip, rt->ScreenRect());
        if (ClipContains(state.clip, screen)) {
            for (const Ref<Graphic>& ref : parts.graphics) {
                Graphic* g = ref.Get();
                if (!g || !g->isActiveAndEnabled() || !g->raycastTarget) continue;
                // The clip test uses the screen point, the shape test the world point turned into
                // local space. A later hit replaces an earlier one, matching what is painted on
                // top.
                if (g->HitTest(rt->WorldToLocal(world))) hit = g;
            }
        }
    }
    for (Transform* child : object.transform().Children())
        RaycastTree(child->Owner(), state, screen, world, hit);
}

}  // namespace

CanvasSystem& CanvasSystem::Of(Scene& s) {
    if (auto* existing = s.GetSystem<CanvasSystem>()) return *existing;
    return s.AddSystem<CanvasSystem>(s);
}

// Registering twice is harmless; a second entry would draw the canvas twice.
void CanvasSystem::Register(Canvas& canvas) {
    for (const auto& c : canvases) {
        if (c.Get() == &canvas) return;
    }
    canvases.emplace_back(canvas);
}

void CanvasSystem::Unregister(Canvas& canvas) {
    // Also sweeps out references whose canvas is gone.
    std::erase_if(canvases, [&](const Ref<Canvas>& c) { return !c || c.Get() == &canvas; });
}

std::vector<Canvas*> CanvasSystem::Canvases() {
    std::vector<Canvas*> out;
    // Moved canvases are set aside first, since Unregister erases from the list this loop is
    // iterating over.
    std::vector<Ref<Canvas>> moved;
    for (const auto& ref : canvases) {
        Canvas* c = ref.Get();
        if (!c) continue;
        // A canvas moved to another scene (kept across loads) is drawn by that scene's system.
        if (&c->gameObject().scene() != &scene) {
            moved.push_back(ref);
            continue;
        }
        if (c->isActiveAndEnabled() && c->IsRoot()) out.push_back(c);
    }
    // A canvas handed over here is missing from this call's result; it appears the next time its
    // new scene's system lists its canvases.
    for (const auto& ref : moved) {
        Unregister(*ref);
        Of(ref->gameObject().scene()).Register(*ref);
    }
    // The stable sort keeps registration order among canvases with equal sortingOrder, so their
    // stacking does not change from frame to frame.
    std::stable_sort(out.begin(), out.end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return out;
}

void CanvasSystem::UpdateLayout() {
    for (Canvas* c : Canvases()) c->UpdateLayout();
}

std::optional<CanvasSystem::Hit> CanvasSystem::Raycast(Vec2 screen) {
    Vec2 world = Canvas::ScreenToWorld(screen);
    auto list = Canvases();
    // Reverse drawing order, so the first canvas with a hit ends the search and those beneath it
    // are never tested.
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        (*it)->UpdateLayout();
        Graphic* hit = nullptr;
        RaycastTree((*it)->gameObject(), {}, screen, world, hit);
        if (hit) return Hit{Ref<Graphic>(hit), Ref<Canvas>(*it)};
    }
    return std::nullopt;
}

std::optional<CanvasSystem::Hit> CanvasSystem::RaycastAll(Vec2 screen) {
    if (!Engine::HasCurrent()) return std::nullopt;
    std::optional<Hit> best;
    for (Scene* s : Engine::Current().LoadedScenes()) {
        // GetSystem rather than Of, so that a query does not create a system in a scene without
        // canvases.
        auto* system = s->GetSystem<CanvasSystem>();
        if (!system) continue;
        auto hit = system->Raycast(screen);
        // Later scenes draw later, so an equal sorting order goes to them.
        if (hit && (!best || hit->canvas->sortingOrder >= best->canvas->sortingOrder)) best = hit;
    }
    return best;
}

void CanvasSystem::Draw(Renderer2D& renderer) {
    GlyphAtlas& glyphs = Engine::Current().Module<GlyphAtlas>();
    float screenHeight = ScreenSize::Current().y;
    vertices.clear();
    indices.clear();
    batches.clear();
    // All canvases are collected before anything is submitted. A batch can therefore run across
    // two canvases, and glyphs added to the atlas while meshes are filled are in their pages
    // before Submit asks for the textures.
    for (Canvas* c : Canvases()) {
        c->UpdateLayout();
        Collect(c->gameObject(), {}, screenHeight, glyphs);
    }
    Submit(renderer, glyphs);
}

void CanvasSystem::Collect(SceneObject& object, DrawState state, float screenHeight, GlyphAtlas& glyphs) {
    if (!object.activeSelf()) return;
    if (RectTransform* rt = RectTransform::Of(object)) {
        const UiParts& parts = rt->Parts();
        // Nested groups multiply: 0.5 inside 0.5 leaves 0.25. The state is a copy, so siblings are
        // unaffected.
        if (parts.group && parts.group->isActiveAndEnabled()) state.alpha *= parts.group->alpha();
        if (state.alpha <= 0.0f) return;  // nothing below an invisible group shows
        if (parts.mask && parts.mask->enabled()) {
            state.clip = Intersect(state.clip, rt->ScreenRect());
            // Nothing under an empty clip can show. Stopping here also keeps zero-sized rectangles
            // away from SetClip, where Submit uses zeros to remove the clip.
            if (state.clip.width <= 0.0f || state.clip.height <= 0.0f) return;
        }
        for (const Ref<Graphic>& ref : parts.graphics) {
            Graphic* g = ref.Get();
            if (!g || !g->isActiveAndEnabled()) continue;
            // One scratch mesh serves all graphics, and Emit reads whatever is in it, so it must
            // be emptied first.
            mesh.Clear();
            UiDrawContext context;
            // The absolute value keeps the scale positive for vertically mirrored elements.
            context.pixelsPerUnit = std::fabs(g->transform().LossyScale().y);
            context.glyphs = &glyphs;
            g->Populate(mesh, context);
            Emit(*g, state, screenHeight);
        }
    }
    for (Transform* child : object.transform().Children())
        Collect(child->Owner(), state, screenHeight, glyphs);
}

void CanvasSystem::Emit(Graphic& graphic, const DrawState& state, float screenHeight) {
    if (mesh.Indices().empty()) return;
    Affine2D toWorld = Affine2D::FromTransform(graphic.transform());
    Color tint = graphic.tint();
    tint.a *= state.alpha;
    const auto& src = mesh.Vertices();
    const auto& srcIndices = mesh.Indices();
    for (const UiMesh::Run& run : mesh.Runs()) {
        // Only the last batch is a candidate for merging, which preserves painting order: textures
        // A, B, A give three batches, not two.
        bool sameBatch =
            !batches.empty() && batches.back().texture == run.texture && batches.back().clip == state.clip;
        if (!sameBatch) {
            Batch b;
            b.texture = run.texture;
            b.clip = state.clip;
            b.firstVertex = static_cast<int>(vertices.size());
            b.firstIndex = static_cast<int>(indices.size());
            batches.push_back(b);
        }
        Batch& batch = batches.back();
        // Each run copies the vertices it uses, so indices stay relative to the batch's first vertex.
        int lo = srcIndices[static_cast<size_t>(run.firstIndex)], hi = lo;
        for (int i = run.firstIndex; i < run.firstIndex + run.indexCount; ++i) {
            lo = std::min(lo, srcIndices[static_cast<size_t>(i)]);
            hi = std::max(hi, srcIndices[static_cast<size_t>(i)]);
        }
        // Example: the batch starts at vertex 100, 110 vertices exist and the run uses source
        // indices 4 to 7. Then lo is 4 and base is 10, so source index 5 becomes 5 - 4 + 10 = 11.
        int base = static_cast<int>(vertices.size()) - batch.firstVertex;
        for (int v = lo; v <= hi; ++v) {
            const UiMesh::Vertex& uv = src[static_cast<size_t>(v)];
            Vec2 w = toWorld.Apply(uv.position);
            Color c{uv.color.r * tint.r, uv.color.g * tint.g, uv.color.b * tint.b, uv.color.a * tint.a};
            // World y points up and screen y down: at height 600, y 50 becomes 550.
            vertices.push_back({{w.x, screenHeight - w.y}, c, uv.uv});
        }
        batch.vertexCount += hi - lo + 1;
        for (int i = run.firstIndex; i < run.firstIndex + run.indexCount; ++i) {
            indices.push_back(srcIndices[static_cast<size_t>(i)] - lo + base);
        }
        batch.indexCount += run.indexCount;
    }
}

void CanvasSystem::Submit(Renderer2D& renderer, GlyphAtlas& glyphs) {
    lastDrawCalls = 0;
    Rect currentClip{0, 0, -1, -1};
    for (const Batch& b : batches) {
        // Batches are ordered by painting, not by clip, so the renderer's clip is touched only
        // when it differs from the previous batch's.
        if (!(b.clip == currentClip)) {
            if (HasClip(b.clip)) {
                renderer.SetClip(
                    static_cast<int>(std::floor(b.clip.x)), static_cast<int>(std::floor(b.clip.y)),
                    static_cast<int>(std::ceil(b.clip.width)), static_cast<int>(std::ceil(b.clip.height)));
            } else {
                renderer.SetClip(0, 0, 0, 0);
            }
            currentClip = b.clip;
        }
        TextureId texture = 0;
        switch (b.texture.kind) {
            case UiTexture::Kind::None:
                break;
            case UiTexture::Kind::Sprite:
                texture = b.texture.sprite->Texture(renderer);
                break;
            case UiTexture::Kind::GlyphPage:
                texture = glyphs.PageTexture(b.texture.page, renderer);
                break;
        }
        renderer.DrawTriangles(
            texture,
            std::span<const Vertex2D>(vertices.data() + b.firstVertex, static_cast<size_t>(b.vertexCount)),
            std::span<const int>(indices.data() + b.firstIndex, static_cast<size_t>(b.indexCount)));
        ++lastDrawCalls;
    }
    // Leaves the renderer unclipped, so a mask on the last batch does not cut what is drawn next.
    if (HasClip(currentClip)) renderer.SetClip(0, 0, 0, 0);
}

}  // namespace engine
