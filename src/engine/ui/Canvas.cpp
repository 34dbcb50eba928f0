/*
 * Fits a root canvas to the screen, then walks its tree parents first so that children are placed
 * against an updated parent. The fit runs again on each layout, so a new screen size or scaler
 * setting takes effect at the next one. It also stores the scale that the canvas conversions use.
 * A nested canvas skips both steps and is laid out in its root's walk.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/CoverFitter.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScaleToFit.h"
#include "engine/ui/ScreenSize.h"

namespace engine {
namespace {

// Top-down: an element's own size first (its fitter), then its place in the parent, then its
// children's places (its layout group), then the children themselves.
void LayoutTree(SceneObject& object) {
    // An inactive object cuts off its whole subtree, which gets no layout until it is active
    // again.
    if (!object.activeSelf()) return;
    if (RectTransform* rt = RectTransform::Of(object)) {
        const UiParts& parts = rt->Parts();
        if (parts.fitter && parts.fitter->enabled()) parts.fitter->Fit();
        if (parts.cover && parts.cover->enabled()) parts.cover->Fit();
        if (parts.scaleToFit && parts.scaleToFit->enabled()) parts.scaleToFit->Fit();
        rt->Apply();
        if (parts.layoutGroup && parts.layoutGroup->enabled()) parts.layoutGroup->ArrangeChildren();
    }
    for (Transform* child : object.transform().Children()) LayoutTree(child->Owner());
}

}  // namespace

void Canvas::Awake() {
    if (!gameObject().GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
    FitToScreen();
}

void Canvas::OnEnable() { CanvasSystem::Of(gameObject().scene()).Register(*this); }

void Canvas::OnDestroy() {
    // Looked up without Of, which would create a system just to remove a canvas from it.
    if (auto* system = gameObject().scene().GetSystem<CanvasSystem>()) system->Unregister(*this);
}

bool Canvas::IsRoot() const {
    for (const Transform* t = transform().Parent(); t; t = t->Parent()) {
        // Only the presence of a Canvas counts, so a disabled ancestor still makes this one
        // nested.
        if (t->Owner().GetComponent<Canvas>()) return false;
    }
    return true;
}

RectTransform& Canvas::rectTransform() const {
    RectTransform* rt = gameObject().GetComponent<RectTransform>();
    return rt ? *rt : gameObject().AddComponent<RectTransform>();
}

void Canvas::FitToScreen() {
    if (!IsRoot()) return;
    Vec2 screen = ScreenSize::Current();
    const CanvasScaler* scaler = gameObject().GetComponent<CanvasScaler>();
    scale = scaler ? scaler->ScaleFactor(screen) : 1.0f;
    // The negated test also catches NaN; the scale is a divisor here and in ScreenToCanvas.
    if (!(scale > 0.0f)) scale = 1.0f;
    // With the default scaler, a 960 × 720 screen gives scale 0.5 and a size of 1920 × 1440.
    size = screen / scale;

    RectTransform& rt = rectTransform();
    Transform& t = transform();
    t.SetLocalScale({scale, scale, 1.0f});
    t.SetLocalRotation(0.0f);
    rt.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt.SetPivot({0.5f, 0.5f});
    rt.SetSizeDelta(size);
    // The centre of the screen in world space (pixels, y up).
    Vec2 centre = screen * 0.5f;
    if (t.Parent()) {
        // Set in world space so the parent's own position does not shift the canvas; z is kept.
        t.SetPosition({centre, t.Position().z});
        rt.Apply();
    } else {
        rt.SetAnchoredPosition(centre);
    }
}

void Canvas::UpdateLayout() {
    if (!IsRoot()) return;
    FitToScreen();
    LayoutTree(gameObject());
}

Vec2 Canvas::ScreenToCanvas(Vec2 screen) const {
    float h = ScreenSize::Current().y;
    // At scale 0.5 and height 720, pixel (100, 700) becomes (200, 40).
    return {screen.x / scale, (h - screen.y) / scale};
}

Vec2 Canvas::CanvasToScreen(Vec2 p) const {
    float h = ScreenSize::Current().y;
    return {p.x * scale, h - p.y * scale};
}

Vec2 Canvas::WorldToScreen(Vec2 world) { return {world.x, ScreenSize::Current().y - world.y}; }

Vec2 Canvas::ScreenToWorld(Vec2 screen) { return {screen.x, ScreenSize::Current().y - screen.y}; }

}  // namespace engine
