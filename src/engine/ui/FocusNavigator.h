#pragma once
// FocusNavigator: keyboard and gamepad reach every button a pointer could press. The buttons it moves
// between are those a tap in their middle would press right now: active, interactable and topmost there
// (so a fader or a full-screen catcher over a screen hides the buttons beneath it, exactly as from a
// tap). Arrow keys and the d-pad move the focus to the nearest such button in that direction; Enter,
// Space and pad A click the focused one through the same path as a tap; Esc and pad B (the back key)
// call onBack. A ring is drawn around the focused button while the keyboard or a pad is in use; the
// mouse and touch hide it again. Nothing is focused until the first key or pad press.
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class Button;
class RectTransform;

class FocusNavigator : public Behaviour {
public:
    enum class Direction { Left, Right, Up, Down };

    // The ring's rectangle (an image on a canvas drawn over the buttons); it is stretched kRingMargin
    // canvas units beyond the focused button on every side.
    Ref<RectTransform> ring;
    static constexpr float kRingMargin = 20.0f;
    // The back key (Esc, pad B); unset: nothing.
    std::function<void()> onBack;
    // Asked first when an arrow or the d-pad is pressed: a screen may take the direction for itself (the
    // map scrolls its strip while none of its checkpoints has the focus) and returns true when it did; the
    // focus then stays where it is.
    std::function<bool(Direction)> onMove;
    // Where the first key press puts the focus when this button can be reached (the screen's main
    // action); otherwise the reachable button nearest to where the focus was, or the first one.
    Ref<Button> defaultButton;

    Button* focused() const;  // not owning
    // Focuses a button (shows the ring when the keyboard or a pad is in use).
    void Focus(Button& button);
    void ClearFocus();
    bool RingShown() const;

    void Update() override;
    void LateUpdate() override;

    // The buttons of every loaded scene a tap in their middle would press now, in screen order (top to
    // bottom, then left to right).
    static std::vector<Button*> Reachable();
    // The nearest of the candidates in a direction from a screen rectangle's centre, or null. A button
    // counts as lying in that direction when its centre is beyond the side of `from` (rectangles in
    // screen pixels, y down); the nearest weighs the distance across the direction twice.
    static Button* Nearest(const std::vector<Button*>& candidates, const Button& from, Direction direction);

private:
    Button* FirstButton(const std::vector<Button*>& reachable) const;  // not owning
    void Press(Button& button);
    // A button inside a scroll view's content is scrolled fully into its viewport.
    static void ScrollIntoView(Button& button);
    void PlaceRing();

    Ref<Button> current;
    std::optional<Vec2> lastFocus;  // screen pixels
    Vec2 lastPointer;
    bool usingKeys = false;
};

}  // namespace engine
