#pragma once
// RectTransform: the rectangle of an interface element, placed in its parent's rectangle by anchors
// (0–1 of the parent's size), a pivot (0–1 of its own size), an anchored position (canvas units from
// the anchor reference point to the pivot) and a size delta (canvas units added to the anchors' span).
//
// It sits beside the object's Transform and drives the Transform's local position (the pivot in the
// parent's local space), so rotations, scales and anything that moves the Transform (a tween, a coin
// placed at a world position) keep working: a Transform moved from outside is adopted as the new
// anchored position. World space under a canvas is screen pixels with y up (origin bottom-left).
#include <array>
#include <cstddef>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Rect.h"
#include "engine/ui/UiParts.h"

namespace engine {

class Canvas;
class SceneObject;
class RectTransform : public Behaviour {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };

    void Awake() override;

    Vec2 anchorMin() const { return aMin; }
    Vec2 anchorMax() const { return aMax; }
    Vec2 pivot() const { return pivotValue; }
    Vec2 sizeDelta() const { return sizeDeltaValue; }
    // Canvas units from the anchor reference point to the pivot.
    Vec2 anchoredPosition() const;

    void SetAnchorMin(Vec2 v);
    void SetAnchorMax(Vec2 v);
    void SetAnchors(Vec2 min, Vec2 max);
    // Keeps the anchored position, so the rectangle moves around its new pivot.
    void SetPivot(Vec2 v);
    void SetSizeDelta(Vec2 v);
    void SetAnchoredPosition(Vec2 v);
    // Makes the rectangle `size` canvas units wide (or high) whatever the anchors' span.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors, size delta and anchored position in one go (layout groups place children this way).
    void Place(Vec2 anchorMin, Vec2 anchorMax, Vec2 sizeDelta, Vec2 anchoredPosition);
    // Anchors and pivot in one go (stretching with zero size delta is anchors (0,0)-(1,1)).
    void Stretch();

    // The rectangle in local canvas units, relative to the pivot.
    Rect rect() const;
    float Width() const { return rect().width; }
    float Height() const { return rect().height; }
    // The parent's rectangle (local to the parent), or an empty one at the origin without a parent
    // rectangle.
    Rect ParentRect() const;
    RectTransform* ParentRectTransform() const;  // not owning
    const UiParts& Parts() const;
    // The object's RectTransform (null without one), found through the same kind of cache.
    static RectTransform* Of(const SceneObject& object);
    Canvas* RootCanvas() const;  // not owning

    // Corners in world units (screen pixels, y up): bottom-left, top-left, top-right, bottom-right.
    std::array<Vec2, 4> GetWorldCorners() const;
    // Axis-aligned bounds in screen pixels with the origin top-left and y down (x, y = top-left).
    Rect ScreenRect() const;
    // Axis-aligned bounds in the root canvas's units from its bottom-left corner.
    Rect CanvasRect() const;
    Vec2 LocalToWorld(Vec2 local) const;
    Vec2 WorldToLocal(Vec2 world) const;
    // Whether a screen pixel (y down) lies inside the rectangle, rotation and scale included.
    bool ContainsScreenPoint(Vec2 screen) const;

    // Writes the Transform's local position from the anchored position against the parent's current
    // rectangle (the canvas does this for its whole tree before input and drawing).
    void Apply();

private:
    void Rebase(Vec2 position);
    Vec2 AnchorReference(const Rect& parentRect) const;

    Vec2 aMin{0.5f, 0.5f};
    Vec2 aMax{0.5f, 0.5f};
    Vec2 pivotValue{0.5f, 0.5f};
    Vec2 sizeDeltaValue{100.0f, 100.0f};
    Vec2 anchoredPos;
    // What Apply wrote last, to notice a Transform moved from outside.
    Vec2 writtenLocal;
    Vec2 writtenReference;
    const Transform* writtenParent = nullptr;  // not owning; only compared

    struct Signature {
        size_t count = 0;
        const void* last = nullptr;  // only compared
        bool operator==(const Signature&) const = default;
    };
    static Signature SignatureOf(const SceneObject& object);
    bool AnyPartGone() const;
    mutable UiParts parts;
    mutable Signature partsSignature{static_cast<size_t>(-1), nullptr};
    mutable const Transform* parentSeen = nullptr;  // not owning; only compared
    mutable Signature parentSignature{static_cast<size_t>(-1), nullptr};
    mutable Ref<RectTransform> parentRect;
};

}  // namespace engine
