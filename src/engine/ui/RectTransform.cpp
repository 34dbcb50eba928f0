#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScreenSize.h"

namespace engine {

void RectTransform::Awake() {
    anchoredPos = {};
    writtenLocal = transform().LocalPosition().XY();
    writtenParent = transform().Parent();
    writtenReference = AnchorReference(ParentRect());
    Apply();
}

Vec2 RectTransform::anchoredPosition() const {
    Vec2 local = transform().LocalPosition().XY();
    if (transform().Parent() != writtenParent) return local - AnchorReference(ParentRect());
    if (local != writtenLocal) return local - writtenReference;
    return anchoredPos;
}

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

RectTransform* RectTransform::ParentRectTransform() const {
    const Transform* p = transform().Parent();
    return p ? p->Owner().GetComponent<RectTransform>() : nullptr;
}

Rect RectTransform::ParentRect() const {
    if (RectTransform* p = ParentRectTransform()) return p->rect();
    return {};
}

Rect RectTransform::rect() const {
    Rect parent = ParentRect();
    Vec2 size{parent.width * (aMax.x - aMin.x) + sizeDeltaValue.x,
              parent.height * (aMax.y - aMin.y) + sizeDeltaValue.y};
    return {-pivotValue.x * size.x, -pivotValue.y * size.y, size.x, size.y};
}

Vec2 RectTransform::AnchorReference(const Rect& parent) const {
    // The point of the anchors' span that lines up with the pivot.
    Vec2 n{aMin.x + (aMax.x - aMin.x) * pivotValue.x, aMin.y + (aMax.y - aMin.y) * pivotValue.y};
    return {parent.x + parent.width * n.x, parent.y + parent.height * n.y};
}

void RectTransform::Apply() {
    Transform& t = transform();
    Vec3 local = t.LocalPosition();
    // Adopt an outside move (a tween, SetPosition, a new parent) as the anchored position.
    if (t.Parent() != writtenParent) {
        anchoredPos = local.XY() - AnchorReference(ParentRect());
    } else if (local.XY() != writtenLocal) {
        anchoredPos = local.XY() - writtenReference;
    }
    Vec2 reference = AnchorReference(ParentRect());
    Vec2 p = reference + anchoredPos;
    t.SetLocalPosition({p, local.z});
    writtenLocal = p;
    writtenReference = reference;
    writtenParent = t.Parent();
}

Canvas* RectTransform::RootCanvas() const {
    Canvas* found = nullptr;
    for (const Transform* t = &transform(); t; t = t->Parent()) {
        if (Canvas* c = t->Owner().GetComponent<Canvas>()) found = c;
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

bool RectTransform::ContainsScreenPoint(Vec2 screen) const {
    float screenHeight = ScreenSize::Current().y;
    Vec2 world{screen.x, screenHeight - screen.y};
    return rect().Contains(WorldToLocal(world));
}

}  // namespace engine
