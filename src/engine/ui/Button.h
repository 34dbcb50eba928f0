#pragma once
// Button: a pressable interface element. A press (pointer down on its raycast target, or the key or
// pad button of its bound action) fires onPress; letting go fires onRelease; a pointer let go over
// the button, or a bound key let go, also fires onClick. A pointer that pressed it keeps it held
// wherever it moves until it is let go (a driving button held while the thumb slides off stays
// held). It is held while any of its presses lasts, so two fingers or a finger and a key do not
// release it early. A non-interactable button (or one under a non-interactable CanvasGroup) gets
// nothing; becoming unusable or hidden while held releases it.
#include <optional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/input/InputAction.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Graphic;

class Button : public Behaviour {
public:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    UiEvent onClick;
    UiEvent onPress;
    UiEvent onRelease;

    bool interactable() const { return interactableValue; }
    void SetInteractable(bool value);
    // Its own flag and every CanvasGroup above it.
    bool IsInteractable() const;
    bool IsHeld() const { return !pointers.empty() || actionHeld; }

    // The graphic that shows the pressed and disabled looks (the object's own graphic by default).
    Ref<Graphic> targetGraphic;
    Color normalColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color pressedColor{0.72f, 0.72f, 0.72f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    // Keys and pad buttons of this action press the button (see Input).
    void BindAction(InputAction action) { boundAction = action; }
    void UnbindAction() { boundAction.reset(); }
    std::optional<InputAction> action() const { return boundAction; }

    // Called by Input.
    void PointerDown(long long pointerId);
    // `over`: the pointer was let go over this button (a click).
    void PointerUp(long long pointerId, bool over);
    // The pointer's press was taken over by a drag: release without a click.
    void PointerCancel(long long pointerId);
    void ActionDown();
    void ActionUp();
    // Ends every press without a click.
    void ReleaseAll();

private:
    void Press();
    void Release();
    void ApplyLook();

    bool interactableValue = true;
    std::vector<long long> pointers;
    bool actionHeld = false;
    std::optional<InputAction> boundAction;
};

}  // namespace engine
