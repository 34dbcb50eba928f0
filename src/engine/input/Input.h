#pragma once
// Input: the program's pointers, keys and game controllers. The event loop hands every SDL event to
// HandleEvent; in the frame's input stage the queued events are applied in order:
//  - mouse (left button) and touch fingers press the topmost raycast target's Button, which keeps
//    the pointer until it is let go; let go over it is a click, elsewhere only a release; a press
//    that moves beyond kDragThreshold pixels inside a ScrollView turns into a drag of it; the mouse
//    wheel scrolls the ScrollView under the pointer;
//  - keys, pad buttons and pad axis directions drive the named actions (Gas, Turbo, TiltBack,
//    TiltForward, PauseBack) through the ControlBindings, and so press and release the Buttons bound
//    to them; PauseBack is also the back key;
//  - while a capture is waiting (a control being rebound), the next key, pad button or axis pushed
//    past its press point goes to the capture instead, and Esc cancels it;
//  - game controllers are opened when SDL reports them added and closed when removed (what a removed
//    pad held is let go, and onControllerLost is raised);
//  - F11 / Alt+Enter and F12 raise requests the program takes with ConsumeFullscreenToggle and
//    ConsumeScreenshotRequest;
//  - losing the window's focus lets go of everything held and raises onFocusLost.
// Every press, release and cancel the stage hands a Button goes through Deliver, where onButtonInput
// hears it: a recording of a run keeps these, and its replay hands them to the same buttons again.
#include <SDL.h>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/input/ControlBindings.h"
#include "engine/input/InputAction.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Button;
class Canvas;
class ScrollView;

class Input : public EngineModule {
public:
    // One input handed to a button: which of its entry points, the pointer (pointer inputs), and for a
    // pointer's release whether it was let go over the button.
    struct ButtonInput {
        enum class Kind : uint8_t {
            PointerDown = 0,
            PointerUp = 1,
            PointerCancel = 2,
            ActionDown = 3,
            ActionUp = 4
        };
        Kind kind = Kind::PointerDown;
        long long pointer = 0;
        bool over = false;
    };

    static constexpr long long kMousePointer = -1;
    static constexpr float kDragThreshold = 10.0f;  // pixels a press moves before it becomes a drag
    static constexpr int kStickPress = 16000;       // of 32767: a stick this far is a held direction
    static constexpr int kStickRelease = 12000;     // and lets go below this
    static constexpr int kTriggerPress = 16000;

    explicit Input(Engine& engine);
    ~Input() override;

    // The current engine's input.
    static Input& Get();

    void HandleEvent(const SDL_Event& event);

    // This frame (from the input stage until the next one).
    bool GetBackPressed() const { return backPressed; }
    bool GetActionDown(InputAction a) const { return actionDown[Index(a)]; }
    bool GetActionUp(InputAction a) const { return actionUp[Index(a)]; }
    bool GetAction(InputAction a) const { return !actionSources[Index(a)].empty(); }
    bool GetKey(SDL_Keycode key) const { return keysHeld.count(key) > 0; }
    bool GetKeyDown(SDL_Keycode key) const { return keysDown.count(key) > 0; }
    // A button of any game controller went down this frame, whatever it is bound to (menus read the
    // d-pad and A this way).
    bool GetPadButtonDown(SDL_GameControllerButton button) const { return padButtonsDown.count(button) > 0; }
    // Raised in the input stage when the back key goes down.
    UiEvent onBack;
    // Raised in the input stage when a game controller goes away, and when the window loses focus.
    UiEvent onControllerLost;
    UiEvent onFocusLost;

    const ControlBindings& Bindings() const { return bindings; }
    // New bindings; whatever keys and pads held is let go first (pointers keep their presses).
    void SetBindings(const ControlBindings& b);

    // What a capture received: a key, a pad input, or nothing (cancelled).
    struct Captured {
        std::optional<SDL_Keycode> key;
        std::optional<PadInput> pad;
        bool Cancelled() const { return !key && !pad; }
    };
    // The next key (not a reserved one), pad button or axis pushed past its press point is handed to
    // `done` instead of driving any action; Esc, CancelCapture or a second CaptureNext cancel it (done
    // gets a Captured with neither).
    void CaptureNext(std::function<void(const Captured&)> done);
    void CancelCapture();
    bool IsCapturing() const { return static_cast<bool>(capture); }

    // True once per request.
    bool ConsumeFullscreenToggle();
    bool ConsumeScreenshotRequest();

    // The last pointer position in screen pixels (origin top-left, y down), and in a canvas's units.
    Vec2 PointerPosition() const { return pointer; }
    Vec2 PointerCanvasPosition(const Canvas& canvas) const;
    bool IsPointerDown(long long pointerId) const { return pointers.count(pointerId) > 0; }
    int ControllerCount() const { return static_cast<int>(controllers.size()); }

    // Hands `button` the input (the stage's own presses come this way, and a replay's); onButtonInput
    // hears it first.
    void Deliver(Button& button, const ButtonInput& input);
    std::function<void(Button&, const ButtonInput&)> onButtonInput;

    // Buttons register themselves while enabled, so bound actions can find them.
    void RegisterButton(Button& button);
    void UnregisterButton(Button& button);
    // Lets go of every pointer, key and pad button (focus loss, scene change).
    void ReleaseAll();

private:
    struct PointerState {
        Vec2 pressPosition;
        Vec2 position;
        Ref<Button> pressed;
        Ref<ScrollView> scroll;
        bool dragging = false;
    };
    struct ControllerCloser {
        void operator()(SDL_GameController* c) const { SDL_GameControllerClose(c); }
    };
    static size_t Index(InputAction a) { return static_cast<size_t>(a); }

    void RunStage();
    void Apply(const SDL_Event& event);
    void PointerDown(long long id, Vec2 position);
    void PointerMove(long long id, Vec2 position);
    void PointerUp(long long id, Vec2 position);
    void Wheel(const SDL_MouseWheelEvent& wheel);
    void SourceDown(InputAction action, long long source);
    void SourceUp(InputAction action, long long source);
    void ReleasePad(SDL_JoystickID pad);
    void ReleaseKeysAndPads();
    bool Capture(const SDL_Event& event);
    void FinishCapture(const Captured& result);
    void PadAdded(int deviceIndex);
    void Key(const SDL_KeyboardEvent& key, bool down);
    void PadButton(const SDL_ControllerButtonEvent& b, bool down);
    void PadAxis(const SDL_ControllerAxisEvent& a);
    Vec2 TouchToScreen(float x, float y) const;
    // A mouse position in output pixels to the screen's band (ScreenSize).
    Vec2 MouseToScreen(int x, int y) const;

    Engine& engine;
    int hookId = 0;
    std::vector<SDL_Event> queue;
    std::vector<Ref<Button>> buttons;
    std::map<long long, PointerState> pointers;
    Vec2 pointer;
    std::array<std::set<long long>, kInputActionCount> actionSources;
    std::array<bool, kInputActionCount> actionDown{};
    std::array<bool, kInputActionCount> actionUp{};
    std::set<SDL_Keycode> keysHeld, keysDown;
    std::set<int> padButtonsDown;
    bool backPressed = false;
    bool fullscreenRequested = false;
    bool screenshotRequested = false;
    std::map<SDL_JoystickID, std::unique_ptr<SDL_GameController, ControllerCloser>> controllers;
    std::map<long long, bool> axisHeld;  // pad axis sources currently past their press threshold
    ControlBindings bindings = ControlBindings::Defaults();
    std::function<void(const Captured&)> capture;
};

}  // namespace engine
