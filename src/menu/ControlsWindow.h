#pragma once
// ControlsWindow: the settings' Controls window. A table of the five controls (gas, turbo, tilt back,
// tilt forward, pause) with a button per key slot and per gamepad slot showing what is bound there;
// pressing one (tap, Enter or pad A) waits for the new key or pad button (ControlSettings binds it,
// swapping with the control that had it, and stores it), Esc cancels, and a wait nothing answers gives up
// after kWaitSeconds (a pad player who opened a key slot has no Esc). The defaults button puts every
// control back. The menu opens it in the settings' place and brings the settings back when it closes.
// Published as I.
#include <SDL.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/input/ControlBindings.h"
#include "engine/input/InputAction.h"
#include "state/ControlSettings.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class RichText;
struct Sprite;
}  // namespace engine

namespace game {

// ControlsWindow: the control table, its rebinding and its texts.
class ControlsWindow : public engine::Behaviour {
public:
    using Slot = engine::ControlBindings::Slot;

    static constexpr float kFaderAlpha = 0.65f;
    // Seconds a wait for a key or button lasts before it gives up by itself (unscaled time).
    static constexpr float kWaitSeconds = 6.0f;
    // The waiting slot's mark blinks at this half-period (seconds).
    static constexpr float kBlinkSeconds = 0.35f;
    // What an empty slot and the waiting slot show.
    static constexpr const char* kEmptyLabel = "—";
    static constexpr const char* kWaitingLabel = "?";
    // The rows, top to bottom.
    static constexpr std::array<engine::InputAction, engine::kInputActionCount> kRows = {
        engine::InputAction::Gas, engine::InputAction::Turbo, engine::InputAction::TiltBack,
        engine::InputAction::TiltForward, engine::InputAction::PauseBack};

    static inline engine::Ref<ControlsWindow> I;

    // One button of the table: the slot it shows and rebinds.
    struct SlotButton {
        Slot slot;
        engine::Ref<engine::Button> button;
        engine::Ref<engine::Image> image;
        engine::Ref<engine::RichText> label;
    };

    // Scene references, set by the scene's builder.
    engine::Ref<engine::RectTransform> window;
    engine::Ref<engine::RectTransform> windowCanvasRT;
    engine::Ref<engine::Image> faderImage;
    engine::Ref<engine::RichText> headerText, keyboardText, gamepadText, hintText, defaultsText;
    std::array<engine::Ref<engine::RichText>, engine::kInputActionCount> controlNameTexts;  // by kRows
    std::vector<SlotButton> slots;
    const engine::Sprite* slotSprite = nullptr;     // not owning: the sprite library's
    const engine::Sprite* waitingSprite = nullptr;  // not owning: the sprite library's

    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;
    void Update() override;

    void SetText();
    // Every slot's label from the bindings in use.
    void Refresh();
    void ShowControls(float delay);
    // Ends a wait (cancelled) and moves the window out.
    void HideControls(float delay);
    // The window is shown (active) and not moving.
    bool IsOpenAndStill() const;
    void OnSlotClick(size_t index);
    void OnDefaultsClick();
    // The slot waiting for its new key or button, if any.
    std::optional<Slot> Waiting() const { return waiting; }

    // What a slot shows: an arrow for the arrow keys, SDL's key name in capitals for the rest; the pad's
    // usual short names (A, LB, RT, L-STICK ←…). Not translated: they are what is printed on the keys.
    static std::string KeyLabel(SDL_Keycode key);
    static std::string PadLabel(engine::PadInput input);
    static std::string SlotLabel(const engine::ControlBindings& bindings, const Slot& slot);
    static const std::string& ControlName(engine::InputAction action);

private:
    void OnRebindEnded(const ControlSettings::RebindResult& result);
    SlotButton* Find(const Slot& slot);

    std::optional<Slot> waiting;
    float waitStarted = 0.0f;
    int languageListener = 0;
};

}  // namespace game
