/*
 * Shows the control bindings as a table of slot buttons and runs the window's side of a rebind.
 * OnSlotClick starts a wait through ControlSettings and records it in waiting and waitStarted;
 * Update blinks the slot and cancels the wait when its time is up; OnRebindEnded clears waiting
 * and redraws. SetText and Refresh both derive what they show from waiting, so they are called
 * after it changes. Callbacks given to other systems hold a Ref to the window and test it before
 * use.
 */
#include "menu/ControlsWindow.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "localization/TextCase.h"
#include "localization/TextManager.h"
#include "menu/MenuMusicController.h"
#include "menu/MenuTextController.h"
#include "menu/UIAnimation.h"

namespace game {
namespace {

using engine::ControlBindings;
using engine::InputAction;
using engine::PadInput;

// A slot that lost its key or button to the one just bound swells this much for a moment, so the player
// sees where the swap went.
constexpr float kSwapPulseScale = 1.15f;
constexpr float kSwapPulseSeconds = 0.15f;

// The click is skipped when no music controller is published, so the buttons work without one.
void PlayClick() {
    if (MenuMusicController::I) MenuMusicController::I->PlayClickSound();
}

// A positive vertical direction gives the down arrow: "L-STICK" with horizontal false and positive
// true becomes "L-STICK ↓".
std::string StickLabel(const char* stick, bool horizontal, bool positive) {
    // SDL's stick axes grow rightwards and downwards.
    const char* arrow = horizontal ? (positive ? "→" : "←") : (positive ? "↓" : "↑");
    return std::string(stick) + " " + arrow;
}

}  // namespace

void ControlsWindow::Start() {
    // The first window to start keeps the published place; OnDestroy clears it only for that same
    // window.
    if (!I) I = this;
    SetText();
    Refresh();
}

void ControlsWindow::OnEnable() {
    // A non-zero handle means the listener is already registered, so enabling the window again
    // does not add a second one. It is removed in OnDestroy rather than on disabling, so a hidden
    // window still follows language changes.
    if (languageListener) return;
    engine::Ref<ControlsWindow> self(this);
    languageListener = MenuTextController::OnLanguageChange.AddListener([self] {
        if (self) self->SetText();
    });
}

void ControlsWindow::OnDestroy() {
    if (languageListener) MenuTextController::OnLanguageChange.RemoveListener(languageListener);
    languageListener = 0;
    // A wait must not outlive the window: the next key would be taken from the level.
    if (waiting) {
        // Cleared before the cancel, so that a result delivered to OnRebindEnded fails its first
        // check and does not redraw a window that is going away.
        waiting.reset();
        ControlSettings::CancelRebind();
    }
    if (I == this) I = nullptr;
}

void ControlsWindow::Update() {
    if (!waiting) return;
    // Unscaled time keeps the timeout and the blink running while the game's time scale is zero.
    const float waited = engine::Time::unscaledTime() - waitStarted;
    if (waited >= kWaitSeconds) {
        // The cancel leaves waiting alone here; OnRebindEnded clears it and redraws when the
        // result arrives.
        ControlSettings::CancelRebind();
        return;
    }
    if (SlotButton* slot = Find(*waiting); slot && slot->label) {
        // Even half-periods are bright and odd ones dim: 0.2 s gives 0 (full alpha), 0.5 s gives 1
        // (alpha 0.25), 0.8 s gives 2 (full again).
        const bool shown = static_cast<int>(std::floor(waited / kBlinkSeconds)) % 2 == 0;
        slot->label->SetAlpha(shown ? 1.0f : 0.25f);
    }
}

void ControlsWindow::SetText() {
    if (headerText) headerText->SetText(TextManager::controlsText);
    if (keyboardText) keyboardText->SetText(TextManager::keyboardText);
    if (gamepadText) gamepadText->SetText(TextManager::gamepadText);
    if (defaultsText) defaultsText->SetText(TextManager::controlsDefaultsText);
    // Row n of controlNameTexts belongs to kRows[n], so the two must keep the same order: row 2 is
    // named for TiltBack.
    for (size_t row = 0; row < kRows.size(); ++row) {
        if (controlNameTexts[row]) controlNameTexts[row]->SetText(ControlName(kRows[row]));
    }
    if (hintText) {
        // The hint has three states: choose a slot when nothing waits, otherwise press a key or a
        // pad button, depending on the waiting slot's device.
        const bool keys = waiting && waiting->device == ControlBindings::Device::Keyboard;
        hintText->SetText(!waiting ? TextManager::rebindChooseText
                                   : (keys ? TextManager::rebindKeyText : TextManager::rebindPadText));
    }
}

void ControlsWindow::Refresh() {
    const ControlBindings& bindings = ControlSettings::Bindings();
    for (SlotButton& slot : slots) {
        const bool isWaiting = waiting && *waiting == slot.slot;
        if (slot.label) {
            slot.label->SetText(isWaiting ? kWaitingLabel : SlotLabel(bindings, slot.slot));
            // Full alpha is restored because a wait can end in the dim half of its blink, and
            // Update stops touching the label once nothing waits.
            slot.label->SetAlpha(1.0f);
        }
        if (slot.image) slot.image->SetSprite(isWaiting ? waitingSprite : slotSprite);
    }
}

void ControlsWindow::ShowControls(float delay) {
    // Texts and labels are rebuilt on each opening, so they match the language and bindings of
    // that moment before the window slides in.
    SetText();
    Refresh();
    if (window) UIAnimation::MoveInRect(*window, {0.0f, 0.0f}, delay);
    if (faderImage) UIAnimation::FadeInImage(*faderImage, faderImage->color(), delay, kFaderAlpha);
}

void ControlsWindow::HideControls(float delay) {
    if (waiting) ControlSettings::CancelRebind();
    if (window) {
        const float canvasHeight = windowCanvasRT ? windowCanvasRT->Height() : 0.0f;
        // The target lies above the canvas: for a canvas 1000 high and a window 500 high, y is 500
        // + 300 = 800. With centred anchor and pivot the window's lower edge is then at 550, a
        // tenth of its height past the canvas top at 500.
        UIAnimation::MoveOutRect({0.0f, 0.5f * canvasHeight + 0.6f * window->Height()}, *window, delay);
    }
    if (faderImage) UIAnimation::FadeOutImage(*faderImage, faderImage->color(), delay);
}

bool ControlsWindow::IsOpenAndStill() const {
    // The order matters: the window reference is tested before it is dereferenced by the two
    // checks after it.
    return window && window->gameObject().activeSelf() && !UIAnimation::IsTweening(*window);
}

void ControlsWindow::OnSlotClick(size_t index) {
    // The index counts positions in slots, so the buttons must be wired in that vector's order; an
    // index past the end is ignored without a click sound.
    if (index >= slots.size()) return;
    PlayClick();
    const Slot slot = slots[index].slot;
    // Pressing the waiting slot again gives up its wait.
    if (waiting && *waiting == slot) {
        ControlSettings::CancelRebind();
        return;
    }
    engine::Ref<ControlsWindow> self(this);
    // A wait already running ends first (cancelled), inside StartRebind.
    ControlSettings::StartRebind(slot, [self](const ControlSettings::RebindResult& result) {
        if (self) self->OnRebindEnded(result);
    });
    // Set after StartRebind returns, so if ending the earlier wait made OnRebindEnded clear
    // waiting, the new slot is still recorded. SetText and Refresh follow, because the hint, the
    // "?" label and the waiting sprite depend on it.
    waiting = slot;
    waitStarted = engine::Time::unscaledTime();
    SetText();
    Refresh();
}

void ControlsWindow::OnDefaultsClick() {
    PlayClick();
    // The reset comes before the redraw, since Refresh reads the labels from the bindings as they
    // stand when it runs.
    ControlSettings::ResetToDefaults();
    SetText();
    Refresh();
}

void ControlsWindow::OnRebindEnded(const ControlSettings::RebindResult& result) {
    // Only the wait the window is showing; an earlier one ended by a new press is already replaced.
    if (!waiting || !(*waiting == result.slot)) return;
    // Cleared before the redraw, otherwise the slot would go on showing "?" and the hint would
    // still ask for a key. This happens for cancelled waits too; only a swap goes on to the pulse
    // below.
    waiting.reset();
    SetText();
    Refresh();
    if (!result.swappedFrom) return;
    if (SlotButton* other = Find(*result.swappedFrom); other && other->button) {
        engine::Transform& t = other->button->transform();
        // A pulse still running is ended and the scale put back to 1 first. Otherwise a second
        // swap caught at, say, 1.1 would start from there and return to 1.1, leaving the button
        // enlarged.
        engine::TweenManager::Get().Kill(engine::TweenId(t));
        t.SetLocalScale({1.0f, 1.0f, 1.0f});
        // Two yoyo loops go from 1 to 1.15 and back to 1, 0.3 s in all, on unscaled time.
        engine::TweenShortcuts::DoScale(t, kSwapPulseScale, kSwapPulseSeconds)
            .SetLoops(2, engine::LoopType::Yoyo)
            .SetUpdate(true);
    }
}

// Returns the first entry for the slot, or null when the table has none. The pointer goes into the
// slots vector, so it must not be kept across a change to that vector.
ControlsWindow::SlotButton* ControlsWindow::Find(const Slot& slot) {
    for (SlotButton& s : slots) {
        if (s.slot == slot) return &s;
    }
    return nullptr;
}

std::string ControlsWindow::KeyLabel(SDL_Keycode key) {
    // The arrow keys are caught first because SDL's name for them is a word, which would read
    // "LEFT" instead of "←".
    switch (key) {
        case SDLK_LEFT:
            return "←";
        case SDLK_RIGHT:
            return "→";
        case SDLK_UP:
            return "↑";
        case SDLK_DOWN:
            return "↓";
        default:
            break;
    }
    const char* name = SDL_GetKeyName(key);
    // SDL gives an empty name for a key it cannot name; that shows the empty label rather than a
    // blank button. A name such as "Left Shift" becomes "LEFT SHIFT".
    return name && *name ? TextCase::ToUpper(name) : std::string(kEmptyLabel);
}

std::string ControlsWindow::PadLabel(PadInput input) {
    // SDL numbers axes and buttons separately, and both start at 0 (left stick X and button A), so
    // the kind must be known before the code is looked up. Codes without a short name leave either
    // switch and take the name below.
    if (input.IsAxis()) {
        const bool positive = input.kind == PadInput::Kind::AxisPositive;
        switch (input.code) {
            case SDL_CONTROLLER_AXIS_LEFTX:
                return StickLabel("L-STICK", true, positive);
            case SDL_CONTROLLER_AXIS_LEFTY:
                return StickLabel("L-STICK", false, positive);
            case SDL_CONTROLLER_AXIS_RIGHTX:
                return StickLabel("R-STICK", true, positive);
            case SDL_CONTROLLER_AXIS_RIGHTY:
                return StickLabel("R-STICK", false, positive);
            // A trigger's label leaves out the direction, as it is pulled one way only.
            case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
                return "LT";
            case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
                return "RT";
            default:
                break;
        }
    } else {
        switch (input.code) {
            case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
                return "LB";
            case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
                return "RB";
            case SDL_CONTROLLER_BUTTON_LEFTSTICK:
                return "L3";
            case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
                return "R3";
            case SDL_CONTROLLER_BUTTON_DPAD_UP:
                return "D-PAD ↑";
            case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
                return "D-PAD ↓";
            case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
                return "D-PAD ←";
            case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
                return "D-PAD →";
            default:
                break;
        }
    }
    // A, B, X, Y, START, BACK, GUIDE, MISC1, PADDLE1… as SDL names them.
    const std::string name = input.Name();
    return name.empty() ? std::string(kEmptyLabel) : TextCase::ToUpper(name);
}

std::string ControlsWindow::SlotLabel(const ControlBindings& bindings, const Slot& slot) {
    // A negative slot turns into a huge index here, which does no harm because the index is used
    // only after the range check for its device.
    const auto index = static_cast<size_t>(slot.slot);
    if (slot.device == ControlBindings::Device::Keyboard) {
        // Keys and pads have their own slot counts, so each device is checked against its own
        // limit. Out of range and unbound both show the empty label.
        if (slot.slot < 0 || slot.slot >= ControlBindings::kKeySlots) return kEmptyLabel;
        const auto& key = bindings.Keys(slot.action)[index];
        return key ? KeyLabel(*key) : std::string(kEmptyLabel);
    }
    if (slot.slot < 0 || slot.slot >= ControlBindings::kPadSlots) return kEmptyLabel;
    const auto& pad = bindings.Pads(slot.action)[index];
    return pad ? PadLabel(*pad) : std::string(kEmptyLabel);
}

// Returns a reference to TextManager's own string, so SetText gets the text of the current
// language without a copy.
const std::string& ControlsWindow::ControlName(InputAction action) {
    switch (action) {
        case InputAction::Gas:
            return TextManager::controlGasText;
        case InputAction::Turbo:
            return TextManager::controlTurboText;
        case InputAction::TiltBack:
            return TextManager::controlTiltBackText;
        case InputAction::TiltForward:
            return TextManager::controlTiltForwardText;
        case InputAction::PauseBack:
            return TextManager::pauseText;
    }
    // Reached only by a value outside the listed controls; the function must still return a valid
    // reference.
    return TextManager::pauseText;
}

}  // namespace game
