/*
 * Turns queued SDL events into pointer presses, scrolling, action states and button calls.
 * HandleEvent only stores events; once the Input stage runs, RunStage clears the per-frame marks
 * and hands each event to Apply, where a waiting capture gets the first look. Pointer events find
 * their target by raycast and remember it until release. Keys, pad buttons and axis directions
 * become numbered sources collected per action, so an action goes down with its first source and
 * up with its last. What buttons are told passes through Deliver.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScreenSize.h"
#include "engine/ui/ScrollView.h"

namespace engine {
namespace {

// Sources of an action: a key, a pad button or a pad axis direction, told apart by the top bits.
constexpr long long kKindShift = 48;
constexpr long long kKeySource = 1LL << kKindShift;
constexpr long long kPadButtonSource = 2LL << kKindShift;
constexpr long long kPadAxisSource = 3LL << kKindShift;
constexpr long long kKindMask = 0xFFFFLL << kKindShift;

// Bits 48 up hold the kind, 16 to 47 the pad, 0 to 15 the button or axis code, so the code has to
// stay below 65536. The cast to uint32_t keeps a negative pad id from spilling into the kind.
long long PadSource(long long kind, SDL_JoystickID pad, int code) {
    return kind | (static_cast<long long>(static_cast<uint32_t>(pad)) << 16) | static_cast<long long>(code);
}

// Axis sources: one per axis direction.
int AxisCode(const PadInput& input) {
    // Axis code 5 gives 10 for its negative direction and 11 for its positive one.
    return input.code * 2 + (input.kind == PadInput::Kind::AxisPositive ? 1 : 0);
}

bool IsWindowKey(const SDL_KeyboardEvent& key) {
    SDL_Keycode code = key.keysym.sym;
    return code == SDLK_F11 || code == SDLK_F12 ||
           ((code == SDLK_RETURN || code == SDLK_KP_ENTER) && (key.keysym.mod & KMOD_ALT));
}

// The nearest component of type T from the object up through its parents.
template <typename T>
T* FindUp(SceneObject& object) {
    for (Transform* t = &object.transform(); t; t = t->Parent()) {
        // A disabled component still ends the search; callers check its state themselves.
        if (T* c = t->Owner().GetComponent<T>()) return c;
    }
    return nullptr;
}

Button* ButtonUnder(Vec2 screen) {
    auto hit = CanvasSystem::RaycastAll(screen);
    if (!hit || !hit->graphic) return nullptr;
    return FindUp<Button>(hit->graphic->gameObject());
}

}  // namespace

Input::Input(Engine& e) : engine(e) {
    hookId = engine.AddStageHook(Engine::Stage::Input, [this] { RunStage(); });
}

Input::~Input() { engine.RemoveStageHook(hookId); }

Input& Input::Get() { return Engine::Current().Module<Input>(); }

void Input::HandleEvent(const SDL_Event& event) { queue.push_back(event); }

bool Input::ConsumeFullscreenToggle() { return std::exchange(fullscreenRequested, false); }
bool Input::ConsumeScreenshotRequest() { return std::exchange(screenshotRequested, false); }

Vec2 Input::PointerCanvasPosition(const Canvas& canvas) const { return canvas.ScreenToCanvas(pointer); }

void Input::RegisterButton(Button& button) {
    std::erase_if(buttons, [](const Ref<Button>& b) { return !b; });
    for (const auto& b : buttons) {
        // A second entry would deliver each action press to the button twice.
        if (b.Get() == &button) return;
    }
    buttons.emplace_back(button);
}

void Input::UnregisterButton(Button& button) {
    std::erase_if(buttons, [&](const Ref<Button>& b) { return !b || b.Get() == &button; });
}

void Input::Deliver(Button& button, const ButtonInput& input) {
    if (onButtonInput) onButtonInput(button, input);
    switch (input.kind) {
        case ButtonInput::Kind::PointerDown:
            button.PointerDown(input.pointer);
            break;
        case ButtonInput::Kind::PointerUp:
            button.PointerUp(input.pointer, input.over);
            break;
        case ButtonInput::Kind::PointerCancel:
            button.PointerCancel(input.pointer);
            break;
        case ButtonInput::Kind::ActionDown:
            button.ActionDown();
            break;
        case ButtonInput::Kind::ActionUp:
            button.ActionUp();
            break;
    }
}

void Input::RunStage() {
    // Only the marks of one frame are wiped; held keys, action sources and open pointers carry
    // over until their release arrives.
    actionDown.fill(false);
    actionUp.fill(false);
    keysDown.clear();
    padButtonsDown.clear();
    backPressed = false;
    // Events queued while applying (a listener feeding input) wait for the next frame.
    std::vector<SDL_Event> events;
    events.swap(queue);
    for (const SDL_Event& e : events) Apply(e);
}

Vec2 Input::TouchToScreen(float x, float y) const {
    // Touches come as shares of the whole output, bars and all.
    const ScreenSize& screen = engine.Module<ScreenSize>();
    // Finger positions run from 0 to 1: x 0.5 on an output 1920 wide is 960 before FromOutput.
    return screen.FromOutput(
        {x * static_cast<float>(screen.OutputWidth()), y * static_cast<float>(screen.OutputHeight())});
}

Vec2 Input::MouseToScreen(int x, int y) const {
    return engine.Module<ScreenSize>().FromOutput({static_cast<float>(x), static_cast<float>(y)});
}

void Input::Apply(const SDL_Event& e) {
    // An event the capture takes stops here, so a key pressed to bind it does not drive its old
    // control too.
    if (capture && Capture(e)) return;
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            // SDL also reports touches as mouse events; without this check one tap would press
            // twice, as finger and as mouse.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            PointerDown(kMousePointer, MouseToScreen(e.button.x, e.button.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            PointerUp(kMousePointer, MouseToScreen(e.button.x, e.button.y));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            PointerMove(kMousePointer, MouseToScreen(e.motion.x, e.motion.y));
            break;
        case SDL_FINGERDOWN:
            PointerDown(static_cast<long long>(e.tfinger.fingerId), TouchToScreen(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERUP:
            PointerUp(static_cast<long long>(e.tfinger.fingerId), TouchToScreen(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERMOTION:
            PointerMove(static_cast<long long>(e.tfinger.fingerId), TouchToScreen(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_MOUSEWHEEL:
            if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
            Wheel(e.wheel);
            break;
        case SDL_KEYDOWN:
            Key(e.key, true);
            break;
        case SDL_KEYUP:
            Key(e.key, false);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
            PadButton(e.cbutton, true);
            break;
        case SDL_CONTROLLERBUTTONUP:
            PadButton(e.cbutton, false);
            break;
        case SDL_CONTROLLERAXISMOTION:
            PadAxis(e.caxis);
            break;
        case SDL_CONTROLLERDEVICEADDED:
            // For an added device, which is a device index; for a removed one it is an instance
            // id, and controllers is keyed by the latter.
            PadAdded(e.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED: {
            // Only a pad this input opened counts: SDL also reports pads that were never usable here.
            SDL_JoystickID id = e.cdevice.which;
            // A pulled pad can no longer be relied on for releases, so its held actions are let go
            // here.
            ReleasePad(id);
            auto it = controllers.find(id);
            if (it == controllers.end()) break;
            const char* name = SDL_GameControllerName(it->second.get());
            Log::Info("Input: game controller \"{}\" disconnected", name ? name : "?");
            controllers.erase(it);
            onControllerLost.Invoke();
            break;
        }
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // Releases that happen while another window has the focus may not arrive, so
                // everything held ends now, before the listeners run.
                ReleaseAll();
                onFocusLost.Invoke();
            }
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                engine.Module<ScreenSize>().Set(e.window.data1, e.window.data2);
            }
            break;
        default:
            break;
    }
}

void Input::PointerDown(long long id, Vec2 position) {
    pointer = position;
    if (pointers.count(id)) PointerUp(id, position);  // a lost release: end the old press first
    PointerState state;
    state.pressPosition = position;
    state.position = position;
    if (auto hit = CanvasSystem::RaycastAll(position); hit && hit->graphic) {
        SceneObject& object = hit->graphic->gameObject();
        // The nearest button takes the press; an unusable one swallows it.
        if (Button* b = FindUp<Button>(object); b && b->IsInteractable()) state.pressed = b;
        // Button and scroll view are both remembered: the press belongs to the button until
        // PointerMove turns it into a drag.
        if (ScrollView* s = FindUp<ScrollView>(object); s && s->isActiveAndEnabled()) state.scroll = s;
    }
    auto& stored = pointers[id] = state;
    if (Button* b = stored.pressed.Get()) Deliver(*b, {ButtonInput::Kind::PointerDown, id});
}

void Input::Wheel(const SDL_MouseWheelEvent& wheel) {
    auto hit = CanvasSystem::RaycastAll(pointer);
    if (!hit || !hit->graphic) return;
    ScrollView* scroll = FindUp<ScrollView>(hit->graphic->gameObject());
    if (!scroll || !scroll->isActiveAndEnabled()) return;
    // As the system reports it: a desktop set to natural scrolling has already turned the numbers round.
    scroll->Scroll({static_cast<float>(wheel.x), static_cast<float>(wheel.y)});
}

void Input::PointerMove(long long id, Vec2 position) {
    pointer = position;
    auto it = pointers.find(id);
    if (it == pointers.end()) return;
    PointerState& s = it->second;
    s.position = position;
    ScrollView* scroll = s.scroll.Get();
    if (!scroll) return;
    // The distance is measured from the press, not the last move, and once set, dragging stays on
    // even if the pointer returns.
    if (!s.dragging && Vec2::Distance(position, s.pressPosition) >= kDragThreshold) {
        s.dragging = true;
        // The drag takes over: the button under the finger lets go without a click.
        if (Button* b = s.pressed.Get()) Deliver(*b, {ButtonInput::Kind::PointerCancel, id});
        // With pressed emptied, the later PointerUp ends the drag and sends the button nothing.
        s.pressed = nullptr;
        // Starting at the press point hands the scroll view the whole path, including the stretch
        // up to the threshold.
        scroll->BeginDrag(s.pressPosition);
    }
    if (s.dragging) scroll->Drag(position);
}

void Input::PointerUp(long long id, Vec2 position) {
    pointer = position;
    auto it = pointers.find(id);
    if (it == pointers.end()) return;
    // Copied and erased first, so code run by the scroll view or button finds this pointer already
    // gone.
    PointerState s = it->second;
    pointers.erase(it);
    if (s.dragging) {
        if (ScrollView* scroll = s.scroll.Get()) {
            scroll->Drag(position);
            scroll->EndDrag();
        }
    }
    // over is true when the nearest button at the release point is the one that took the press.
    if (Button* b = s.pressed.Get())
        Deliver(*b, {ButtonInput::Kind::PointerUp, id, ButtonUnder(position) == b});
}

// Holding Space and W for turbo: Space fills the empty set and sends the press, W joins silently;
// letting go of Space leaves W, so only the release of W sends the action up.
void Input::SourceDown(InputAction action, long long source) {
    auto& sources = actionSources[Index(action)];
    bool was = !sources.empty();
    if (!sources.insert(source).second || was) return;
    actionDown[Index(action)] = true;
    // Buttons may register or unregister while they respond, so the loop walks a copy; a Ref whose
    // button is gone reads null.
    std::vector<Ref<Button>> bound = buttons;
    for (const auto& ref : bound) {
        Button* b = ref.Get();
        if (b && b->action() == action && b->isActiveAndEnabled())
            Deliver(*b, {ButtonInput::Kind::ActionDown});
    }
    if (action == InputAction::PauseBack) {
        backPressed = true;
        onBack.Invoke();
    }
}

void Input::SourceUp(InputAction action, long long source) {
    auto& sources = actionSources[Index(action)];
    // A source this action never held changes nothing, which lets callers offer a release to every
    // action.
    if (sources.erase(source) == 0 || !sources.empty()) return;
    actionUp[Index(action)] = true;
    std::vector<Ref<Button>> bound = buttons;
    for (const auto& ref : bound) {
        Button* b = ref.Get();
        // Unlike the press, the release also reaches disabled buttons, so one switched off while
        // held still lets go.
        if (b && b->action() == action) Deliver(*b, {ButtonInput::Kind::ActionUp});
    }
}

void Input::ReleasePad(SDL_JoystickID pad) {
    auto fromPad = [pad](long long s) {
        long long kind = s & kKindMask;
        // The kind has to be checked as well: key D is code 100, whose pad bits are 0, the same as
        // pad 0.
        return (kind == kPadButtonSource || kind == kPadAxisSource) &&
               static_cast<SDL_JoystickID>(static_cast<uint32_t>((s >> 16) & 0xFFFFFFFFLL)) == pad;
    };
    for (int a = 0; a < kInputActionCount; ++a) {
        // SourceUp erases from the set being walked, so the matches are gathered before any is
        // released.
        std::vector<long long> matching;
        for (long long s : actionSources[static_cast<size_t>(a)]) {
            if (fromPad(s)) matching.push_back(s);
        }
        for (long long s : matching) SourceUp(static_cast<InputAction>(a), s);
    }
    std::erase_if(axisHeld, [&](const auto& kv) { return fromPad(kv.first); });
}

void Input::ReleaseAll() {
    auto held = pointers;
    for (const auto& [id, state] : held) {
        pointers.erase(id);
        if (state.dragging) {
            if (ScrollView* scroll = state.scroll.Get()) scroll->EndDrag();
        }
        // Cancel, not release: losing the focus must not count as a click.
        if (Button* b = state.pressed.Get()) Deliver(*b, {ButtonInput::Kind::PointerCancel, id});
    }
    ReleaseKeysAndPads();
}

void Input::ReleaseKeysAndPads() {
    for (int a = 0; a < kInputActionCount; ++a) {
        auto sources = actionSources[static_cast<size_t>(a)];
        for (long long s : sources) SourceUp(static_cast<InputAction>(a), s);
    }
    keysHeld.clear();
    // Without its mark, an axis still pushed counts as a new press at its next motion past the
    // press point; a key still down does not, as Key drops repeats.
    axisHeld.clear();
}

void Input::SetBindings(const ControlBindings& b) {
    // Has to come before the switch. With D held for gas and then bound to turbo, its key-up would
    // look up turbo and leave gas pressed.
    ReleaseKeysAndPads();
    bindings = b;
}

void Input::CaptureNext(std::function<void(const Captured&)> done) {
    // A capture already waiting is answered with an empty result before the new one takes its
    // place.
    CancelCapture();
    capture = std::move(done);
}

void Input::CancelCapture() {
    if (capture) FinishCapture({});
}

void Input::FinishCapture(const Captured& result) {
    // Emptied before the call, so done may start another capture without it being wiped
    // afterwards. Needs a waiting capture: calling an empty function throws.
    auto done = std::exchange(capture, nullptr);
    done(result);
}

bool Input::Capture(const SDL_Event& e) {
    // True means swallowed. Key-ups, mouse and touch fall to the default and go on through Apply,
    // so the pointer keeps working meanwhile.
    switch (e.type) {
        case SDL_KEYDOWN: {
            const SDL_Keycode code = e.key.keysym.sym;
            if (e.key.repeat || IsWindowKey(e.key)) return false;
            // Esc is the back key everywhere: here it backs out of the rebind, and goes no further.
            if (code == SDLK_ESCAPE || code == SDLK_AC_BACK) {
                FinishCapture({});
            } else if (!ControlBindings::IsReservedKey(code)) {
                FinishCapture({code, std::nullopt});
            }
            return true;
        }
        case SDL_CONTROLLERBUTTONDOWN:
            FinishCapture(
                {std::nullopt, PadInput::Button(static_cast<SDL_GameControllerButton>(e.cbutton.button))});
            return true;
        case SDL_CONTROLLERAXISMOTION: {
            const auto axis = static_cast<SDL_GameControllerAxis>(e.caxis.axis);
            const PadInput input = e.caxis.value < 0 ? PadInput::AxisDown(axis) : PadInput::AxisUp(axis);
            const int press = input.IsTrigger() ? kTriggerPress : kStickPress;
            // Small movements are swallowed while waiting, so drift binds nothing. Widened to int,
            // -32768 has a positive counterpart.
            if (std::abs(static_cast<int>(e.caxis.value)) < press) return true;
            // The axis stays pushed: it counts as held, so it drives its new control only once let go and
            // pushed again.
            axisHeld[PadSource(kPadAxisSource, e.caxis.which, AxisCode(input))] = true;
            FinishCapture({std::nullopt, input});
            return true;
        }
        default:
            return false;
    }
}

void Input::PadAdded(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
    if (!pad) {
        Log::Warning("Input: cannot open game controller {}: {}", deviceIndex, SDL_GetError());
        return;
    }
    SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
    // SDL reports pads present at start-up and pads plugged in later alike; one opened twice is closed
    // again (SDL counts opens).
    auto& slot = controllers[id];
    if (slot) {
        SDL_GameControllerClose(pad);
        return;
    }
    slot.reset(pad);
    Log::Info("Input: game controller \"{}\" connected",
              SDL_GameControllerName(pad) ? SDL_GameControllerName(pad) : "?");
}

void Input::Key(const SDL_KeyboardEvent& key, bool down) {
    SDL_Keycode code = key.keysym.sym;
    if (down) {
        if (key.repeat) return;
        keysHeld.insert(code);
        keysDown.insert(code);
        // Checked before the bindings, so Alt+Enter switches the window even if Enter drives a
        // control.
        if (IsWindowKey(key)) {
            (code == SDLK_F12 ? screenshotRequested : fullscreenRequested) = true;
            return;
        }
        if (auto action = bindings.ActionForKey(code))
            SourceDown(*action, kKeySource | static_cast<long long>(code));
    } else {
        keysHeld.erase(code);
        // No window-key check here: Alt may be up before Enter, and releasing a source never
        // pressed does nothing.
        if (auto action = bindings.ActionForKey(code))
            SourceUp(*action, kKeySource | static_cast<long long>(code));
    }
}

void Input::PadButton(const SDL_ControllerButtonEvent& b, bool down) {
    if (down) padButtonsDown.insert(b.button);
    // Press and release find the same action because SetBindings lets go of everything before a
    // change.
    auto action = bindings.ActionForPad(PadInput::Button(static_cast<SDL_GameControllerButton>(b.button)));
    if (!action) return;
    long long source = PadSource(kPadButtonSource, b.which, b.button);
    if (down) {
        SourceDown(*action, source);
    } else {
        SourceUp(*action, source);
    }
}

void Input::PadAxis(const SDL_ControllerAxisEvent& a) {
    // Each bound axis direction is a source that goes down past its press point and up below its
    // release point; the gap between them keeps a stick resting near the edge from chattering.
    const auto axis = static_cast<SDL_GameControllerAxis>(a.axis);
    // Both directions are tried for each event: a stick thrown from far left to far right may
    // never report the middle, and its left source must still end.
    for (const PadInput input : {PadInput::AxisUp(axis), PadInput::AxisDown(axis)}) {
        const long long source = PadSource(kPadAxisSource, a.which, AxisCode(input));
        const int value = input.kind == PadInput::Kind::AxisPositive ? a.value : -a.value;
        const int press = input.IsTrigger() ? kTriggerPress : kStickPress;
        // A trigger lets go at three quarters of its press point: 8000 would give 6000.
        const int release = input.IsTrigger() ? kTriggerPress * 3 / 4 : kStickRelease;
        auto held = axisHeld.find(source);
        const bool wasHeld = held != axisHeld.end() && held->second;
        if (!wasHeld && value >= press) {
            axisHeld[source] = true;
            if (auto action = bindings.ActionForPad(input)) SourceDown(*action, source);
        } else if (wasHeld && value < release) {
            held->second = false;
            // Every action is asked: the source was pressed under whatever binding held then.
            for (int i = 0; i < kInputActionCount; ++i) SourceUp(static_cast<InputAction>(i), source);
        }
    }
}

}  // namespace engine
