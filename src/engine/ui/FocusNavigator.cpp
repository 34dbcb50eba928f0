#include "engine/ui/FocusNavigator.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"

namespace engine {
namespace {

// Pointer id of the presses the focus makes (mouse is −1, fingers count up from 0).
constexpr long long kFocusPointer = -2;
// Screen pixels a scrolled-in button keeps from the viewport's edge.
constexpr float kScrollMargin = 24.0f;

template <typename T>
T* FindUp(SceneObject& object) {
    for (Transform* t = &object.transform(); t; t = t->Parent()) {
        if (T* c = t->Owner().GetComponent<T>(); c && c->isActiveAndEnabled()) return c;
    }
    return nullptr;
}

Rect ScreenRectOf(const Button& button) {
    const RectTransform* rect = RectTransform::Of(button.gameObject());
    return rect ? rect->ScreenRect() : Rect{};
}

RectTransform* ViewOf(ScrollView& scroll) {
    if (scroll.viewport) return scroll.viewport.Get();
    return RectTransform::Of(scroll.gameObject());
}

// Whether a tap at this screen point would press the button; a button of a scroll view's content is asked
// at the nearest point of its viewport, so a button scrolled out of sight can still take the focus.
bool TapWouldPress(Button& button, Vec2 point) {
    ScrollView* scroll = button.gameObject().transform().Parent()
                             ? FindUp<ScrollView>(button.gameObject().transform().Parent()->Owner())
                             : nullptr;
    if (scroll) {
        if (RectTransform* view = ViewOf(*scroll)) {
            const Rect v = view->ScreenRect();
            const bool inside = point.x >= v.x && point.x <= v.xMax() && point.y >= v.y && point.y <= v.yMax();
            if (!inside) {
                const Vec2 clamped{std::clamp(point.x, v.x + 1.0f, v.xMax() - 1.0f),
                                   std::clamp(point.y, v.y + 1.0f, v.yMax() - 1.0f)};
                auto hit = CanvasSystem::RaycastAll(clamped);
                return hit && hit->graphic && FindUp<ScrollView>(hit->graphic->gameObject()) == scroll;
            }
        }
    }
    auto hit = CanvasSystem::RaycastAll(point);
    return hit && hit->graphic && FindUp<Button>(hit->graphic->gameObject()) == &button;
}

bool Reachable(Button& button) {
    if (!button.isActiveAndEnabled() || !button.IsInteractable()) return false;
    const Rect r = ScreenRectOf(button);
    if (r.width <= 0.0f || r.height <= 0.0f) return false;
    return TapWouldPress(button, r.center());
}

}  // namespace

Button* FocusNavigator::focused() const { return current.Get(); }

bool FocusNavigator::RingShown() const { return ring && ring->gameObject().activeSelf(); }

void FocusNavigator::Focus(Button& button) {
    current = button;
    lastFocus = ScreenRectOf(button).center();
    ScrollIntoView(button);
    PlaceRing();
}

void FocusNavigator::ClearFocus() {
    current.Reset();
    PlaceRing();
}

std::vector<Button*> FocusNavigator::Reachable() {
    std::vector<Button*> out;
    if (!Engine::HasCurrent()) return out;
    for (Scene* scene : Engine::Current().LoadedScenes()) {
        auto* system = scene->GetSystem<CanvasSystem>();
        if (!system) continue;
        for (Canvas* canvas : system->Canvases()) {
            canvas->UpdateLayout();
            for (Button* b : canvas->gameObject().GetComponentsInChildren<Button>()) {
                if (engine::Reachable(*b)) out.push_back(b);
            }
        }
    }
    // Screen order: rows from the top, each from the left (a few pixels of difference count as a row).
    std::stable_sort(out.begin(), out.end(), [](Button* a, Button* b) {
        const Vec2 ca = ScreenRectOf(*a).center();
        const Vec2 cb = ScreenRectOf(*b).center();
        if (std::fabs(ca.y - cb.y) > 8.0f) return ca.y < cb.y;
        return ca.x < cb.x;
    });
    return out;
}

Button* FocusNavigator::Nearest(const std::vector<Button*>& candidates, const Button& from, Direction direction) {
    const Rect f = ScreenRectOf(from);
    const Vec2 c = f.center();
    // The direction in screen pixels (y down), and the side of `from` a candidate's centre must pass.
    const bool horizontal = direction == Direction::Left || direction == Direction::Right;
    const float sign = direction == Direction::Left || direction == Direction::Up ? -1.0f : 1.0f;
    const float side = horizontal ? (sign < 0.0f ? f.x : f.xMax()) : (sign < 0.0f ? f.y : f.yMax());
    Button* best = nullptr;
    float bestScore = 0.0f;
    for (Button* b : candidates) {
        if (b == &from) continue;
        const Vec2 d = ScreenRectOf(*b).center();
        const float main = horizontal ? d.x : d.y;
        if ((main - side) * sign <= 0.0f) continue;
        const float along = (main - (horizontal ? c.x : c.y)) * sign;
        const float across = horizontal ? d.y - c.y : d.x - c.x;
        // Across counts twice: a button straight ahead wins over a nearer one off to the side.
        const float score = std::hypot(along, 2.0f * across);
        if (!best || score < bestScore) {
            best = b;
            bestScore = score;
        }
    }
    return best;
}

void FocusNavigator::Update() {
    Input& input = Input::Get();
    // Mouse and touch are taps: they hide the ring (the focus stays where it was for the next key).
    if (input.IsPointerDown(Input::kMousePointer) || input.PointerPosition() != lastPointer) usingKeys = false;
    lastPointer = input.PointerPosition();

    // A direction and whether there is one, rather than an optional: GCC's optimiser warns that an
    // optional enum read here may be uninitialised, which stops the release build.
    Direction direction = Direction::Left;
    bool move = false;
    auto moveOn = [&](SDL_Keycode key, SDL_GameControllerButton button, Direction to) {
        if (input.GetKeyDown(key) || input.GetPadButtonDown(button)) {
            direction = to;
            move = true;
        }
    };
    moveOn(SDLK_LEFT, SDL_CONTROLLER_BUTTON_DPAD_LEFT, Direction::Left);
    moveOn(SDLK_RIGHT, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, Direction::Right);
    moveOn(SDLK_UP, SDL_CONTROLLER_BUTTON_DPAD_UP, Direction::Up);
    moveOn(SDLK_DOWN, SDL_CONTROLLER_BUTTON_DPAD_DOWN, Direction::Down);
    const bool press = input.GetKeyDown(SDLK_RETURN) || input.GetKeyDown(SDLK_KP_ENTER) ||
                       input.GetKeyDown(SDLK_SPACE) || input.GetPadButtonDown(SDL_CONTROLLER_BUTTON_A);
    const bool back = input.GetBackPressed();
    if (move && onMove && onMove(direction)) move = false;

    if (move || press) {
        const bool wasShown = usingKeys && current;
        usingKeys = true;
        std::vector<Button*> reachable = Reachable();
        Button* now = current.Get();
        const bool stillThere = now && std::find(reachable.begin(), reachable.end(), now) != reachable.end();
        if (!stillThere || !wasShown) {
            // The first key (or the first after the focused button went away) only shows where it is.
            if (Button* start = stillThere ? now : FirstButton(reachable)) Focus(*start);
        } else if (move) {
            if (Button* next = Nearest(reachable, *now, direction)) Focus(*next);
        } else {
            Press(*now);
        }
    }
    if (back) {
        usingKeys = true;
        if (onBack) onBack();
    }
}

Button* FocusNavigator::FirstButton(const std::vector<Button*>& reachable) const {
    if (reachable.empty()) return nullptr;
    if (Button* preferred = defaultButton.Get();
        preferred && std::find(reachable.begin(), reachable.end(), preferred) != reachable.end())
        return preferred;
    if (!lastFocus) return reachable.front();
    // Where the focus was: the nearest of what can be reached now (a window that opened over it).
    Button* best = reachable.front();
    float bestDistance = Vec2::Distance(ScreenRectOf(*best).center(), *lastFocus);
    for (Button* b : reachable) {
        const float distance = Vec2::Distance(ScreenRectOf(*b).center(), *lastFocus);
        if (distance < bestDistance) {
            best = b;
            bestDistance = distance;
        }
    }
    return best;
}

void FocusNavigator::Press(Button& button) {
    // The same press and release a tap gives it: a button that takes no taps now takes no key either.
    button.PointerDown(kFocusPointer);
    if (Button* still = current.Get(); still == &button) button.PointerUp(kFocusPointer, true);
}

void FocusNavigator::ScrollIntoView(Button& button) {
    ScrollView* scroll = button.gameObject().transform().Parent()
                             ? FindUp<ScrollView>(button.gameObject().transform().Parent()->Owner())
                             : nullptr;
    if (!scroll || !scroll->content) return;
    RectTransform* view = ViewOf(*scroll);
    Canvas* canvas = scroll->content->RootCanvas();
    if (!view || !canvas || canvas->ScaleFactor() <= 0.0f) return;
    const Rect v = view->ScreenRect();
    const Rect b = ScreenRectOf(button);
    Vec2 shift;  // screen pixels, y down
    if (scroll->horizontal) {
        if (b.x < v.x + kScrollMargin) shift.x = v.x + kScrollMargin - b.x;
        if (b.xMax() > v.xMax() - kScrollMargin) shift.x = v.xMax() - kScrollMargin - b.xMax();
    }
    if (scroll->vertical) {
        if (b.y < v.y + kScrollMargin) shift.y = v.y + kScrollMargin - b.y;
        if (b.yMax() > v.yMax() - kScrollMargin) shift.y = v.yMax() - kScrollMargin - b.yMax();
    }
    if (shift.x == 0.0f && shift.y == 0.0f) return;
    scroll->StopMovement();
    // Screen pixels (y down) to the units of the content's parent, whatever scales lie between.
    RectTransform& content = *scroll->content;
    Vec2 delta{shift.x / canvas->ScaleFactor(), -shift.y / canvas->ScaleFactor()};
    if (const Transform* parent = content.transform().Parent()) {
        const Vec2 from = content.transform().Position().XY();
        delta = parent->InverseTransformPoint(from + Vec2{shift.x, -shift.y}) - parent->InverseTransformPoint(from);
    }
    content.SetAnchoredPosition(content.anchoredPosition() + delta);
    canvas->UpdateLayout();
}

void FocusNavigator::LateUpdate() { PlaceRing(); }

void FocusNavigator::PlaceRing() {
    if (!ring) return;
    Button* button = current.Get();
    const bool show = usingKeys && button && button->isActiveAndEnabled();
    if (ring->gameObject().activeSelf() != show) ring->gameObject().SetActive(show);
    if (!show) return;
    Canvas* canvas = ring->RootCanvas();
    if (!canvas) return;
    canvas->UpdateLayout();
    const Rect r = ScreenRectOf(*button);
    // Screen pixels (y down) to the ring canvas's units from its bottom-left corner.
    const Vec2 a = canvas->ScreenToCanvas({r.x, r.yMax()});
    const Vec2 b = canvas->ScreenToCanvas({r.xMax(), r.y});
    ring->SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    ring->SetPivot({0.5f, 0.5f});
    ring->SetSizeDelta({b.x - a.x + 2.0f * kRingMargin, b.y - a.y + 2.0f * kRingMargin});
    ring->SetAnchoredPosition({(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f});
}

}  // namespace engine
