/*
 * Moves a content rectangle behind a view in answer to drags, wheel notches and normalized
 * positions, and settles it each frame. Distances are worked out in the view's local units;
 * MoveContent converts them to the content's parent units and writes the anchored position.
 * Overshoot gives the correction that brings the content back to its limits, and dragging,
 * scrolling and LateUpdate each apply it in their own way. The speed gathered by Drag is what
 * LateUpdate spends on coasting and springing back, and LateUpdate stays idle while a drag is in
 * progress.
 */
#include "engine/ui/ScrollView.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

float Axis(Vec2 v, int axis) { return axis == 0 ? v.x : v.y; }
void SetAxis(Vec2& v, int axis, float value) { (axis == 0 ? v.x : v.y) = value; }

// Resistance of an elastic pull: the further past the end, the less the content follows.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0.0f) return 0.0f;
    float sign = overStretching < 0.0f ? -1.0f : 1.0f;
    // The result approaches viewSize but never passes it. A pull of 100 in a view of 400 moves the
    // content about 48.
    return (1.0f - 1.0f / ((std::fabs(overStretching) * 0.55f / viewSize) + 1.0f)) * viewSize * sign;
}

}  // namespace

RectTransform* ScrollView::View() {
    if (RectTransform* v = viewport.Get()) return v;
    return gameObject().GetComponent<RectTransform>();
}

// Takes the extremes of all four corners, so content that is rotated or scaled against the view
// still gets an upright box in view units.
Rect ScrollView::ContentBounds() {
    RectTransform* view = View();
    RectTransform* c = content.Get();
    if (!view || !c) return {};
    auto corners = c->GetWorldCorners();
    Vec2 lo = view->WorldToLocal(corners[0]), hi = lo;
    for (Vec2 w : corners) {
        Vec2 p = view->WorldToLocal(w);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return Rect::FromMinMax(lo, hi);
}

// Returns the move that cures the overshoot, not the overshoot itself. With a view from 0 to 100,
// content from 20 to 220 gives -20; a disabled axis stays 0.
Vec2 ScrollView::Overshoot(const Rect& b, const Rect& v) const {
    Vec2 out;
    for (int axis = 0; axis < 2; ++axis) {
        bool enabledAxis = axis == 0 ? horizontal : vertical;
        if (!enabledAxis) continue;
        float bMin = Axis(b.min(), axis), bMax = Axis(b.max(), axis);
        float vMin = Axis(v.min(), axis), vMax = Axis(v.max(), axis);
        float value = 0.0f;
        if (bMax - bMin <= vMax - vMin) {
            // Content smaller than the view rests at its start: left, or top.
            value = axis == 0 ? vMin - bMin : vMax - bMax;
        } else if (bMin > vMin) {
            value = vMin - bMin;
        } else if (bMax < vMax) {
            value = vMax - bMax;
        }
        SetAxis(out, axis, value);
    }
    return out;
}

void ScrollView::MoveContent(Vec2 viewDelta) {
    RectTransform* view = View();
    RectTransform* c = content.Get();
    if (!view || !c || (viewDelta.x == 0.0f && viewDelta.y == 0.0f)) return;
    // Viewport units to the content's parent units, through world space.
    Vec2 w0 = view->LocalToWorld({0, 0}), w1 = view->LocalToWorld(viewDelta);
    const Transform* parent = c->transform().Parent();
    // Subtracting two converted points cancels the parent's position and leaves only its rotation
    // and scale in the move.
    Vec2 d = parent ? parent->InverseTransformPoint(w1) - parent->InverseTransformPoint(w0) : w1 - w0;
    c->SetAnchoredPosition(c->anchoredPosition() + d);
}

float ScrollView::NormalizedPosition(int axis) {
    RectTransform* view = View();
    if (!view || !content) return 0.0f;
    Rect b = ContentBounds(), v = view->rect();
    float hidden = Axis(b.size(), axis) - Axis(v.size(), axis);
    float vMin = Axis(v.min(), axis), bMin = Axis(b.min(), axis);
    // Content that fits has nothing hidden to divide by, so the answer is just 1 or 0, depending
    // on whether it starts before the view does.
    if (hidden <= 0.0f) return vMin > bMin ? 1.0f : 0.0f;
    // 0 shows the left or bottom end and 1 the right or top. In a view of 100 starting at 0,
    // content of 300 starting at -50 gives 50 / 200 = 0.25.
    return (vMin - bMin) / hidden;
}

void ScrollView::SetNormalizedPosition(int axis, float value) {
    RectTransform* view = View();
    if (!view || !content) return;
    Rect b = ContentBounds(), v = view->rect();
    float hidden = std::max(0.0f, Axis(b.size(), axis) - Axis(v.size(), axis));
    // Inverse of NormalizedPosition. The value is not clamped, so one outside 0 to 1 places the
    // content past its end.
    float wantedMin = Axis(v.min(), axis) - value * hidden;
    Vec2 delta;
    SetAxis(delta, axis, wantedMin - Axis(b.min(), axis));
    MoveContent(delta);
    // Otherwise leftover inertia would carry the content away from the position just set.
    speed = {};
}

float ScrollView::horizontalNormalizedPosition() { return NormalizedPosition(0); }
void ScrollView::SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition(0, value); }
float ScrollView::verticalNormalizedPosition() { return NormalizedPosition(1); }
void ScrollView::SetVerticalNormalizedPosition(float value) { SetNormalizedPosition(1, value); }

void ScrollView::BeginDrag(Vec2 screen) {
    RectTransform* view = View();
    if (!view || !content || !isActiveAndEnabled()) return;
    dragging = true;
    speed = {};
    // Kept in the view's units, which stay put while the content moves under the pointer.
    dragStartPointer = view->WorldToLocal(Canvas::ScreenToWorld(screen));
    dragStartContent = content->anchoredPosition();
    lastContentPosition = dragStartContent;
    lastDragTime = Time::unscaledTimeAsDouble();
}

void ScrollView::Drag(Vec2 screen) {
    RectTransform* view = View();
    if (!dragging || !view || !content) return;
    Vec2 pointer = view->WorldToLocal(Canvas::ScreenToWorld(screen));
    Vec2 delta = pointer - dragStartPointer;
    if (!horizontal) delta.x = 0.0f;
    if (!vertical) delta.y = 0.0f;
    // Start from where the drag began, so the pull past the ends is computed afresh each time.
    Vec2 current = content->anchoredPosition();
    content->SetAnchoredPosition(dragStartContent);
    MoveContent(delta);
    Vec2 over = Overshoot(ContentBounds(), view->rect());
    if (movementType == Movement::Clamped) {
        MoveContent(over);
    } else if (movementType == Movement::Elastic) {
        Rect v = view->rect();
        // Takes back the whole overshoot, then returns the damped part. Pulled 100 past the end of
        // a 400 view, over is -100 and keep about -52, leaving the content 48 past.
        Vec2 keep{over.x + RubberDelta(-over.x, v.width), over.y + RubberDelta(-over.y, v.height)};
        MoveContent(keep);
    }
    double now = Time::unscaledTimeAsDouble();
    double dt = now - lastDragTime;
    Vec2 moved = content->anchoredPosition() - current;
    // Averages half the old speed with half the new, so one jerky event does not decide the throw:
    // 10 units in 0.01 s from rest gives 500, not 1000. Events at practically the same time are
    // skipped, as the division would explode.
    if (dt > 1e-6) speed = Vec2::Lerp(speed, moved / static_cast<float>(dt), 0.5f);
    lastDragTime = now;
    lastContentPosition = content->anchoredPosition();
}

void ScrollView::EndDrag() {
    dragging = false;
    // Even without inertia, LateUpdate still springs elastic content back from past its end.
    if (!inertia) speed = {};
}

void ScrollView::Scroll(Vec2 notches) {
    RectTransform* view = View();
    if (!view || !content || !isActiveAndEnabled() || dragging) return;
    // Where the view looks moves by the notches; the content moves the other way.
    Vec2 look;
    // A view that scrolls only sideways also takes the vertical wheel: a notch of y = -1 looks 1
    // to the right.
    if (horizontal) look.x = vertical ? notches.x : notches.x - notches.y;
    if (vertical) look.y = notches.y;
    if (look.x == 0.0f && look.y == 0.0f) return;
    speed = {};
    MoveContent(look * -scrollSensitivity);
    // Wheel scrolling stops at the ends whatever the movement type, with no elastic pull.
    MoveContent(Overshoot(ContentBounds(), view->rect()));
}

void ScrollView::LateUpdate() {
    RectTransform* view = View();
    if (!view || !content || dragging) return;
    // Unscaled time keeps the view settling while the game's time scale is 0.
    float dt = Time::unscaledDeltaTime();
    if (dt <= 0.0f) return;
    Rect v = view->rect();
    Vec2 over = Overshoot(ContentBounds(), v);
    Vec2 step;
    for (int axis = 0; axis < 2; ++axis) {
        float o = Axis(over, axis);
        float s = Axis(speed, axis);
        if (movementType == Movement::Elastic && std::fabs(o) > 0.01f) {
            // Critically damped spring back towards the end it overshot.
            float omega = 2.0f / std::max(elasticity, 1e-3f);
            float x = -o;
            float temp = (s + omega * x) * dt;
            // Approximates exp(-omega * dt) and stays stable on long frames. With elasticity 0.1
            // and dt 0.02, omega is 20 and e about 0.67, so content resting 100 past the end moves
            // back about 6 in this frame.
            float e = 1.0f / (1.0f + omega * dt + 0.48f * omega * omega * dt * dt +
                              0.235f * omega * omega * omega * dt * dt * dt);
            float newS = (s - omega * temp) * e;
            float newX = (x + temp) * e;
            SetAxis(step, axis, newX - x);
            SetAxis(speed, axis, newS);
        } else if (movementType == Movement::Elastic && o != 0.0f) {
            // Within 0.01 units the spring finishes in one step, as it would otherwise only creep
            // closer.
            SetAxis(step, axis, o);
            SetAxis(speed, axis, 0.0f);
        } else if (movementType == Movement::Clamped && o != 0.0f) {
            SetAxis(step, axis, o);
            SetAxis(speed, axis, 0.0f);
        } else if (inertia && std::fabs(s) > 1.0f) {
            SetAxis(step, axis, s * dt);
            // Raising the rate to dt makes the decay independent of frame rate: two frames of 0.01
            // s slow it as much as one of 0.02 s. At 1 unit per second or less, the branch below
            // stops it.
            SetAxis(speed, axis, s * std::pow(decelerationRate, dt));
        } else {
            SetAxis(speed, axis, 0.0f);
        }
    }
    MoveContent(step);
}

}  // namespace engine
