#pragma once
// ScrollView: moves its content rectangle inside a viewport when the pointer drags it. Horizontal by
// default; horizontalNormalizedPosition is 0 with the content's left edge at the viewport's left and
// 1 with its right edge at the viewport's right. Elastic movement lets a drag pull past the ends
// with growing resistance and springs back (in `elasticity` seconds) after release; a released drag
// glides on with inertia. The mouse wheel over it moves the content by scrollSensitivity per notch,
// never past the ends. It runs on unscaled time, so it works while the game is paused.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Rect.h"

namespace engine {

class RectTransform;

class ScrollView : public Behaviour {
public:
    enum class Movement { Unrestricted, Elastic, Clamped };

    Ref<RectTransform> content;
    // The visible window; the scroll view's own rectangle when unset.
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = false;
    Movement movementType = Movement::Elastic;
    float elasticity = 0.1f;  // seconds to spring back, roughly
    bool inertia = true;
    float decelerationRate = 0.135f;  // share of the speed left after one second
    float scrollSensitivity = 60.0f;  // canvas units the content moves per notch of the mouse wheel

    float horizontalNormalizedPosition();
    void SetHorizontalNormalizedPosition(float value);
    float verticalNormalizedPosition();
    void SetVerticalNormalizedPosition(float value);
    // Canvas units per second along x and y of the content's parent.
    Vec2 velocity() const { return speed; }
    void StopMovement() { speed = {}; }
    bool IsDragging() const { return dragging; }

    // Pointer drag, in screen pixels (y down). Input calls these once a press has moved far enough.
    void BeginDrag(Vec2 screen);
    void Drag(Vec2 screen);
    void EndDrag();
    // A turn of the mouse wheel over the view, in SDL's notches (x right, y away from the player). A view
    // that scrolls only sideways takes the usual wheel too: towards the player moves on to the right.
    void Scroll(Vec2 notches);

    void LateUpdate() override;

private:
    RectTransform* View();  // not owning
    // The content's bounds in the viewport's local units.
    Rect ContentBounds();
    // How far the content must move (viewport units) to be back inside the bounds.
    Vec2 Overshoot(const Rect& bounds, const Rect& view) const;
    // Moves the content by a delta given in viewport units.
    void MoveContent(Vec2 viewDelta);
    float NormalizedPosition(int axis);
    void SetNormalizedPosition(int axis, float value);

    bool dragging = false;
    Vec2 dragStartPointer;  // viewport units
    Vec2 dragStartContent;  // content anchored position
    Vec2 lastContentPosition;
    Vec2 speed;
    double lastDragTime = 0.0;
};

}  // namespace engine
