/*
 * Works out an element's rectangle from its anchors, size delta, pivot and parent rectangle on
 * each request, and writes the matching position to the Transform. Apply remembers what it wrote,
 * so a later difference means an outside move or a new parent, which it adopts as the anchored
 * position. Property setters end in Rebase, which calls Apply; a changed parent rectangle moves
 * the Transform only when Apply runs again. Component lookups are cached against a signature of
 * the behaviour list.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/CoverFitter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScaleToFit.h"
#include "engine/ui/ScreenSize.h"
#include "engine/ui/ScrollView.h"

namespace engine {

void RectTransform::Awake() {
    // A position set while the object was not yet awake (a scene built in steps, an inactive
    // object) is kept: anchoredPos already holds it.
    writtenLocal = transform().LocalPosition().XY();
    // Recording the current place and parent as already written keeps Apply from taking them for
    // an outside move and replacing anchoredPos.
    writtenParent = transform().Parent();
    writtenReference = AnchorReference(ParentRect());
    Apply();
}

// Makes the same choice as Apply without storing it. If x was written as 110 against reference 100
// and a tween has since set 130, this returns 30; under a new parent the offset is taken from that
// parent's reference.
Vec2 RectTransform::anchoredPosition() const {
    Vec2 local = transform().LocalPosition().XY();
    if (transform().Parent() != writtenParent) return local - AnchorReference(ParentRect());
    if (local != writtenLocal) return local - writtenReference;
    return anchoredPos;
}

// The position is read before the anchor changes, because after a change of parent it is measured
// with the current anchors. The offset is then kept, so the element follows its new anchors.
void RectTransform::SetAnchorMin(Vec2 v) {
    Vec2 pos = anchoredPosition();
    aMin = v;
    Rebase(pos);
}

void RectTransform::SetAnchorMax(Vec2 v) {
    Vec2 pos = anchoredPosition();
    aMax = v;
    Rebase(pos);
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    Vec2 pos = anchoredPosition();
    aMin = min;
    aMax = max;
    Rebase(pos);
}

void RectTransform::SetPivot(Vec2 v) {
    Vec2 pos = anchoredPosition();
    pivotValue = v;
    Rebase(pos);
}

void RectTransform::SetSizeDelta(Vec2 v) {
    Vec2 pos = anchoredPosition();
    sizeDeltaValue = v;
    Rebase(pos);
}

void RectTransform::SetAnchoredPosition(Vec2 v) { Rebase(v); }

void RectTransform::Rebase(Vec2 position) {
    anchoredPos = position;
    // The given value wins over any outside move of the Transform.
    writtenLocal = transform().LocalPosition().XY();
    writtenParent = transform().Parent();
    Apply();
}

// The inverse of rect: with a parent 800 wide and anchors 0.25 to 0.75 the span is 400, so a size
// of 500 stores a delta of 100.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    Rect parent = ParentRect();
    Vec2 d = sizeDeltaValue;
    if (axis == Axis::Horizontal) {
        d.x = size - parent.width * (aMax.x - aMin.x);
    } else {
        d.y = size - parent.height * (aMax.y - aMin.y);
    }
    SetSizeDelta(d);
}

void RectTransform::Place(Vec2 min, Vec2 max, Vec2 delta, Vec2 position) {
    aMin = min;
    aMax = max;
    sizeDeltaValue = delta;
    Rebase(position);
}

void RectTransform::Stretch() {
    aMin = {0, 0};
    aMax = {1, 1};
    sizeDeltaValue = {};
    SetAnchoredPosition({});
}

// The count and last address show additions and removals without walking the list; AnyPartGone
// covers a freed part whose address is used again.
RectTransform::Signature RectTransform::SignatureOf(const SceneObject& object) {
    const auto& list = object.Behaviours();
    return {list.size(), list.empty() ? nullptr : static_cast<const void*>(list.back().get())};
}

RectTransform* RectTransform::Of(const SceneObject& object) {
    // The RectTransform is nearly always the first component, so this is one cast.
    for (const auto& b : object.Behaviours()) {
        if (auto* rt = dynamic_cast<RectTransform*>(b.get())) return rt;
    }
    return nullptr;
}

// Looks at the direct parent only. A null result is cached too: its Ref has no anchor, so it is
// not mistaken for a destroyed component and searched for again.
RectTransform* RectTransform::ParentRectTransform() const {
    const Transform* p = transform().Parent();
    if (!p) return nullptr;
    Signature s = SignatureOf(p->Owner());
    RectTransform* cached = parentRect.Get();
    // Looked up again when the parent or its components changed, or the cached one is gone.
    if (p != parentSeen || !(s == parentSignature) || (!cached && parentRect.RawAnchor())) {
        parentSeen = p;
        parentSignature = s;
        cached = Of(p->Owner());
        parentRect = cached;
    }
    return cached;
}

bool RectTransform::AnyPartGone() const {
    auto gone = [](const auto& ref) { return ref.RawAnchor() && !ref.Get(); };
    for (const auto& g : parts.graphics) {
        if (gone(g)) return true;
    }
    return gone(parts.layoutGroup) || gone(parts.fitter) || gone(parts.cover) || gone(parts.scaleToFit) ||
           gone(parts.element) || gone(parts.group) || gone(parts.mask) || gone(parts.button) ||
           gone(parts.scroll) || gone(parts.canvas);
}

const UiParts& RectTransform::Parts() const {
    Signature s = SignatureOf(gameObject());
    if (s == partsSignature && !AnyPartGone()) return parts;
    partsSignature = s;
    parts = {};
    for (const auto& owned : gameObject().Behaviours()) {
        Behaviour* b = owned.get();
        // Each behaviour fills the first slot it matches. Graphics are collected in order; for the
        // other kinds the last one found wins.
        if (auto* g = dynamic_cast<Graphic*>(b))
            parts.graphics.push_back(g);
        else if (auto* lg = dynamic_cast<LayoutGroup*>(b))
            parts.layoutGroup = lg;
        else if (auto* f = dynamic_cast<ContentSizeFitter*>(b))
            parts.fitter = f;
        else if (auto* cf = dynamic_cast<CoverFitter*>(b))
            parts.cover = cf;
        else if (auto* sf = dynamic_cast<ScaleToFit*>(b))
            parts.scaleToFit = sf;
        else if (auto* e = dynamic_cast<LayoutElement*>(b))
            parts.element = e;
        else if (auto* cg = dynamic_cast<CanvasGroup*>(b))
            parts.group = cg;
        else if (auto* m = dynamic_cast<RectMask*>(b))
            parts.mask = m;
        else if (auto* bt = dynamic_cast<Button*>(b))
            parts.button = bt;
        else if (auto* sv = dynamic_cast<ScrollView*>(b))
            parts.scroll = sv;
        else if (auto* cv = dynamic_cast<Canvas*>(b))
            parts.canvas = cv;
    }
    return parts;
}

Rect RectTransform::ParentRect() const {
    if (RectTransform* p = ParentRectTransform()) return p->rect();
    return {};
}

// Local units with the origin at the pivot. Parent 800 × 600, full anchors, delta (-40, -20) and
// pivot 0.5 give 760 × 580 from (-380, -290). The size is not clamped, so it can be negative.
Rect RectTransform::rect() const {
    Rect parent = ParentRect();
    Vec2 size{parent.width * (aMax.x - aMin.x) + sizeDeltaValue.x,
              parent.height * (aMax.y - aMin.y) + sizeDeltaValue.y};
    return {-pivotValue.x * size.x, -pivotValue.y * size.y, size.x, size.y};
}

// For a parent from x -400 to 400 and anchors 0.25 to 0.75, pivot 0.5 gives 0 and pivot 0 gives
// -200.
Vec2 RectTransform::AnchorReference(const Rect& parent) const {
    // The point of the anchors' span that lines up with the pivot.
    Vec2 n{aMin.x + (aMax.x - aMin.x) * pivotValue.x, aMin.y + (aMax.y - aMin.y) * pivotValue.y};
    return {parent.x + parent.width * n.x, parent.y + parent.height * n.y};
}

void RectTransform::Apply() {
    Transform& t = transform();
    Vec3 local = t.LocalPosition();
    const Vec2 reference = AnchorReference(ParentRect());
    // Adopt an outside move (a tween, SetPosition, a new parent) as the anchored position.
    if (t.Parent() != writtenParent) {
        anchoredPos = local.XY() - reference;
    } else if (local.XY() != writtenLocal) {
        // Measured from the old reference, as the parent may have resized since: a move to 130
        // against 100 gives 30, and with the reference now 150 the element lands at 180.
        anchoredPos = local.XY() - writtenReference;
    }
    Vec2 p = reference + anchoredPos;
    t.SetLocalPosition({p, local.z});
    writtenLocal = p;
    writtenReference = reference;
    writtenParent = t.Parent();
}

// Climbs past inner canvases, so the outermost one wins. A parent without a RectTransform ends the
// climb; null when no canvas was met.
Canvas* RectTransform::RootCanvas() const {
    Canvas* found = nullptr;
    for (const RectTransform* rt = this; rt; rt = rt->ParentRectTransform()) {
        if (Canvas* c = rt->Parts().canvas.Get()) found = c;
    }
    return found;
}

Vec2 RectTransform::LocalToWorld(Vec2 local) const { return transform().TransformPoint(local); }

Vec2 RectTransform::WorldToLocal(Vec2 world) const { return transform().InverseTransformPoint(world); }

std::array<Vec2, 4> RectTransform::GetWorldCorners() const {
    Rect r = rect();
    return {LocalToWorld({r.xMin(), r.yMin()}), LocalToWorld({r.xMin(), r.yMax()}),
            LocalToWorld({r.xMax(), r.yMax()}), LocalToWorld({r.xMax(), r.yMin()})};
}

// World y grows upwards and screen y downwards: on a screen 1080 high, corners from y 100 to 300
// give a rectangle at y 780, 200 high. A rotated element gets its bounding box.
Rect RectTransform::ScreenRect() const {
    float screenHeight = ScreenSize::Current().y;
    auto c = GetWorldCorners();
    Vec2 lo = c[0], hi = c[0];
    for (Vec2 p : c) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return {lo.x, screenHeight - hi.y, hi.x - lo.x, hi.y - lo.y};
}

// World bounds divided by the root canvas's scale, y still upwards: at scale 2, x 200 to 600
// becomes 100 to 300. Without a canvas or a positive factor the scale is 1.
Rect RectTransform::CanvasRect() const {
    Canvas* canvas = RootCanvas();
    float s = canvas ? canvas->ScaleFactor() : 1.0f;
    if (s <= 0.0f) s = 1.0f;
    auto c = GetWorldCorners();
    Vec2 lo = c[0], hi = c[0];
    for (Vec2 p : c) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return Rect::FromMinMax(lo / s, hi / s);
}

// Tests in local space, so a rotated element is hit by its true shape, not by the bounds
// ScreenRect gives.
bool RectTransform::ContainsScreenPoint(Vec2 screen) const {
    float screenHeight = ScreenSize::Current().y;
    Vec2 world{screen.x, screenHeight - screen.y};
    return rect().Contains(WorldToLocal(world));
}

}  // namespace engine
