/*
 * Tracks which pointers, and whether the bound action, hold the button, and turns changes in that
 * state into events and a tint. The first press runs Press and the end of the last one runs
 * Release; both update the look before telling listeners. The button is registered with Input from
 * OnEnable to OnDisable.
 */
#include "engine/ui/Button.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Button::Awake() {
    if (!targetGraphic) targetGraphic = gameObject().GetComponent<Graphic>();
}

void Button::OnEnable() {
    Engine::Current().Module<Input>().RegisterButton(*this);
    ApplyLook();
}

void Button::OnDisable() {
    // Hidden while held: listeners hear the release. Destroyed with its scene: the listeners' own
    // objects may be gone already, so the presses just end.
    bool destroyed = false;
    // The walk includes the button's own object and goes up to the root, since the destroy request
    // may have been made on an ancestor.
    for (const Transform* t = &transform(); t; t = t->Parent())
        destroyed = destroyed || t->Owner().IsDestroyRequested();
    if (destroyed) {
        pointers.clear();
        actionHeld = false;
    } else {
        ReleaseAll();
    }
    // Without a current engine or an Input module there is nothing to unregister from.
    if (Engine::HasCurrent()) {
        if (Input* input = Engine::Current().FindModule<Input>()) input->UnregisterButton(*this);
    }
    if (Graphic* g = targetGraphic.Get()) g->SetTint(Color{});
}

void Button::LateUpdate() {
    // A CanvasGroup above may have changed; an unusable button lets go.
    if (IsHeld() && !IsInteractable()) ReleaseAll();
    ApplyLook();
}

void Button::SetInteractable(bool value) {
    interactableValue = value;
    if (!IsInteractable()) ReleaseAll();
    ApplyLook();
}

bool Button::IsInteractable() const {
    if (!interactableValue) return false;
    for (const RectTransform* rt = RectTransform::Of(gameObject()); rt; rt = rt->ParentRectTransform()) {
        const CanvasGroup* group = rt->Parts().group.Get();
        // One enabled group that is not interactable is enough to block the button; a disabled
        // group has no say.
        if (group && group->isActiveAndEnabled() && !group->interactable) return false;
    }
    return true;
}

void Button::ApplyLook() {
    Graphic* g = targetGraphic.Get();
    if (!g) return;
    // Disabled is tested before held, so it wins when both are true.
    g->SetTint(!IsInteractable() ? disabledColor : IsHeld() ? pressedColor : normalColor);
}

void Button::Press() {
    ApplyLook();
    onPress.Invoke();
}

void Button::Release() {
    ApplyLook();
    onRelease.Invoke();
}

void Button::PointerDown(long long pointerId) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    // A second entry for the same pointer would outlast its one PointerUp and leave the button
    // held.
    if (std::find(pointers.begin(), pointers.end(), pointerId) != pointers.end()) return;
    bool wasHeld = IsHeld();
    pointers.push_back(pointerId);
    if (!wasHeld) Press();
}

void Button::PointerUp(long long pointerId, bool over) {
    auto it = std::find(pointers.begin(), pointers.end(), pointerId);
    if (it == pointers.end()) return;
    pointers.erase(it);
    if (!IsHeld()) Release();
    // With two fingers down, lifting one over the button fires onClick while onRelease waits for
    // the other. Usability is read after Release because an onRelease listener may have changed
    // it.
    if (over && isActiveAndEnabled() && IsInteractable()) onClick.Invoke();
}

void Button::PointerCancel(long long pointerId) { PointerUp(pointerId, false); }

void Button::ActionDown() {
    if (actionHeld || !isActiveAndEnabled() || !IsInteractable()) return;
    bool wasHeld = IsHeld();
    actionHeld = true;
    if (!wasHeld) Press();
}

void Button::ActionUp() {
    if (!actionHeld) return;
    actionHeld = false;
    if (!IsHeld()) Release();
    if (isActiveAndEnabled() && IsInteractable()) onClick.Invoke();
}

void Button::ReleaseAll() {
    // Callers need not check first: with nothing held, no onRelease is fired.
    if (!IsHeld()) return;
    pointers.clear();
    actionHeld = false;
    // The presses are cleared first so that the look and the listeners see the button as no longer
    // held.
    Release();
}

}  // namespace engine
