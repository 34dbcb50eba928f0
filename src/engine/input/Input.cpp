/*
 * Turns queued SDL events into button presses, scroll drags and action changes, once per input
 * stage. RunStage clears the marks of the last frame and passes each event to Apply, which sends
 * it down one of two paths. Pointer events work on a PointerState kept by pointer id from press to
 * release. Keys and pads become numbered sources, collected per action by SourceDown and SourceUp,
 * which react only to the first source pressed and the last one let go. ReleasePad and ReleaseAll
 * end actions through SourceUp too, so bound buttons hear of those releases as well.
 */
#include "engine/input/Input.h"

#include <algorithm>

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
// The kinds are numbers, not flags: 3 has the bits of both 1 and 2, so a kind must be compared
// whole under this mask, not tested bit by bit.
constexpr long long kKindMask = 0xFFFFLL << kKindShift;

// Packs the code into bits 0 to 15, the pad id into bits 16 to 47 and the kind above them: button
// 2 of pad 1 is 0x0002000000010002. The id goes through uint32_t so that a negative one cannot
// spread its sign into the kind. ReleasePad takes the value apart again and depends on this
// layout.
long long PadSource(long long kind, SDL_JoystickID pad, int code) {
    return kind | (static_cast<long long>(static_cast<uint32_t>(pad)) << 16) | static_cast<long long>(code);
}

std::optional<InputAction> ActionForKey(SDL_Keycode key) {
    switch (key) {
        case SDLK_RIGHT:
        case SDLK_d:
            return InputAction::Gas;
        case SDLK_SPACE:
        case SDLK_UP:
        case SDLK_w:
            return InputAction::Turbo;
        case SDLK_LEFT:
        case SDLK_a:
            return InputAction::TiltBack;
        case SDLK_DOWN:
        case SDLK_s:
            return InputAction::TiltForward;
        case SDLK_ESCAPE:
        case SDLK_p:
        case SDLK_AC_BACK:
            return InputAction::PauseBack;
        default:
            return std::nullopt;
    }
}

std::optional<InputAction> ActionForPadButton(int button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return InputAction::Gas;
        case SDL_CONTROLLER_BUTTON_X:
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return InputAction::Turbo;
        case SDL_CONTROLLER_BUTTON_START:
        case SDL_CONTROLLER_BUTTON_B:
            return InputAction::PauseBack;
        default:
            return std::nullopt;
    }
}

// The nearest component of type T from the object up through its parents.
template <typename T>
T* FindUp(SceneObject& object) {
    for (Transform* t = &object.transform(); t; t = t->Parent()) {
        if (T* c = t->Owner().GetComponent<T>()) return c;
    }
    return nullptr;
}

// Only the one graphic the raycast returns counts; the result is null when nothing is hit or no
// Button sits on it or above it in the hierarchy.
Button* ButtonUnder(Vec2 screen) {
    auto hit = CanvasSystem::RaycastAll(screen);
    if (!hit || !hit->graphic) return nullptr;
    return FindUp<Button>(hit->graphic->gameObject());
}

}  // namespace

Input::Input(Engine& e) : engine(e) {
    hookId = engine.AddStageHook(Engine::Stage::Input, [this] { RunStage(); });
}

// The hook's lambda holds this pointer, so it must not outlive the object.
Input::~Input() { engine.RemoveStageHook(hookId); }

Input& Input::Get() { return Engine::Current().Module<Input>(); }

void Input::HandleEvent(const SDL_Event& event) { queue.push_back(event); }

bool Input::ConsumeFullscreenToggle() { return std::exchange(fullscreenRequested, false); }
bool Input::ConsumeScreenshotRequest() { return std::exchange(screenshotRequested, false); }

Vec2 Input::PointerCanvasPosition(const Canvas& canvas) const { return canvas.ScreenToCanvas(pointer); }

void Input::RegisterButton(Button& button) {
    // Entries whose button is gone are dropped on the way. A button already listed is not added
    // again, or it would get ActionDown twice for one press.
    std::erase_if(buttons, [](const Ref<Button>& b) { return !b; });
    for (const auto& b : buttons) {
        if (b.Get() == &button) return;
    }
    buttons.emplace_back(button);
}

void Input::UnregisterButton(Button& button) {
    std::erase_if(buttons, [&](const Ref<Button>& b) { return !b || b.Get() == &button; });
}

void Input::RunStage() {
    // Only the marks of a change are cleared; keysHeld and actionSources carry over, as they
    // describe what is still down.
    actionDown.fill(false);
    actionUp.fill(false);
    keysDown.clear();
    backPressed = false;
    // Events queued while applying (a listener feeding input) wait for the next frame.
    std::vector<SDL_Event> events;
    events.swap(queue);
    for (const SDL_Event& e : events) Apply(e);
}

Vec2 Input::TouchToScreen(float x, float y) const {
    // SDL gives finger positions as fractions of the window: x 0.5 on a width of 1920 is 960.
    Vec2 size = engine.Module<ScreenSize>().Size();
    return {x * size.x, y * size.y};
}

void Input::Apply(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            // SDL can also report a touch as a mouse event with this id. Taking it would press
            // twice for one finger, once under its own id and once as kMousePointer.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            PointerDown(kMousePointer, {static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            PointerUp(kMousePointer, {static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            PointerMove(kMousePointer, {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)});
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
        case SDL_CONTROLLERDEVICEADDED: {
            if (!SDL_IsGameController(e.cdevice.which)) break;
            SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which);
            if (!pad) {
                Log::Warning("Input: cannot open game controller {}: {}", e.cdevice.which, SDL_GetError());
                break;
            }
            // The added event carries a device index, while removal, button and axis events carry
            // the instance id, so the map is keyed by the latter.
            SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
            controllers[id].reset(pad);
            Log::Info("Input: game controller \"{}\" connected",
                      SDL_GameControllerName(pad) ? SDL_GameControllerName(pad) : "?");
            break;
        }
        case SDL_CONTROLLERDEVICEREMOVED: {
            SDL_JoystickID id = e.cdevice.which;
            // Its sources are let go here, so that no action stays held by a pad that is gone.
            ReleasePad(id);
            controllers.erase(id);
            break;
        }
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) ReleaseAll();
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
        // Looked up apart from the button: a press on a button inside a scroll view keeps both,
        // and PointerMove decides later whether it becomes a drag.
        if (ScrollView* s = FindUp<ScrollView>(object); s && s->isActiveAndEnabled()) state.scroll = s;
    }
    // Stored before the button is told, so a ReleaseAll called from its handler finds this press.
    auto& stored = pointers[id] = state;
    if (Button* b = stored.pressed.Get()) b->PointerDown(id);
}

void Input::PointerMove(long long id, Vec2 position) {
    pointer = position;
    auto it = pointers.find(id);
    if (it == pointers.end()) return;
    PointerState& s = it->second;
    s.position = position;
    ScrollView* scroll = s.scroll.Get();
    if (!scroll) return;
    // Measured from the press, not from the last move: from (100, 100) to (106, 108) is 10 pixels
    // and starts the drag.
    if (!s.dragging && Vec2::Distance(position, s.pressPosition) >= kDragThreshold) {
        s.dragging = true;
        // The drag takes over: the button under the finger lets go without a click.
        if (Button* b = s.pressed.Get()) b->PointerCancel(id);
        s.pressed = nullptr;
        // Begun at the press position, so the pixels spent reaching the threshold still count in
        // the Drag that follows.
        scroll->BeginDrag(s.pressPosition);
    }
    if (s.dragging) scroll->Drag(position);
}

void Input::PointerUp(long long id, Vec2 position) {
    pointer = position;
    auto it = pointers.find(id);
    if (it == pointers.end()) return;
    // Copied and erased before any callback, so handlers already see the pointer as up.
    PointerState s = it->second;
    pointers.erase(it);
    if (s.dragging) {
        if (ScrollView* scroll = s.scroll.Get()) {
            scroll->Drag(position);
            scroll->EndDrag();
        }
    }
    // It counts as a click only if the release is over the same button; after a drag pressed is
    // empty and nothing is called.
    if (Button* b = s.pressed.Get()) b->PointerUp(id, ButtonUnder(position) == b);
}

void Input::SourceDown(InputAction action, long long source) {
    auto& sources = actionSources[Index(action)];
    bool was = !sources.empty();
    // The insert stands first in the test so that it runs even when the action is already held.
    // With D down, pressing Right adds a source but no second press, and letting go of D leaves
    // Gas held until Right is up.
    if (!sources.insert(source).second || was) return;
    actionDown[Index(action)] = true;
    // Walks a copy, because a handler may register or unregister buttons.
    std::vector<Ref<Button>> bound = buttons;
    for (const auto& ref : bound) {
        Button* b = ref.Get();
        if (b && b->action() == action && b->isActiveAndEnabled()) b->ActionDown();
    }
    if (action == InputAction::PauseBack) {
        // Set before the listeners run, so they already read GetBackPressed as true.
        backPressed = true;
        onBack.Invoke();
    }
}

void Input::SourceUp(InputAction action, long long source) {
    auto& sources = actionSources[Index(action)];
    // A source that is not in the set is ignored, such as a key let go after ReleaseAll has
    // dropped it.
    if (sources.erase(source) == 0 || !sources.empty()) return;
    actionUp[Index(action)] = true;
    std::vector<Ref<Button>> bound = buttons;
    for (const auto& ref : bound) {
        Button* b = ref.Get();
        // Unlike the press, this does not ask whether the button is enabled: one disabled while
        // held still gets its release.
        if (b && b->action() == action) b->ActionUp();
    }
}

void Input::ReleasePad(SDL_JoystickID pad) {
    auto fromPad = [pad](long long s) {
        long long kind = s & kKindMask;
        return (kind == kPadButtonSource || kind == kPadAxisSource) &&
               static_cast<SDL_JoystickID>(static_cast<uint32_t>((s >> 16) & 0xFFFFFFFFLL)) == pad;
    };
    for (int a = 0; a < kInputActionCount; ++a) {
        // Gathered first, since SourceUp erases from the set being searched.
        std::vector<long long> matching;
        for (long long s : actionSources[static_cast<size_t>(a)]) {
            if (fromPad(s)) matching.push_back(s);
        }
        for (long long s : matching) SourceUp(static_cast<InputAction>(a), s);
    }
    std::erase_if(axisHeld, [&](const auto& kv) { return fromPad(kv.first); });
}

void Input::ReleaseAll() {
    // Works on copies here and for the sources below, since the originals shrink during the loops.
    // Buttons are cancelled rather than released, so losing focus does not click.
    auto held = pointers;
    for (const auto& [id, state] : held) {
        pointers.erase(id);
        if (state.dragging) {
            if (ScrollView* scroll = state.scroll.Get()) scroll->EndDrag();
        }
        if (Button* b = state.pressed.Get()) b->PointerCancel(id);
    }
    for (int a = 0; a < kInputActionCount; ++a) {
        auto sources = actionSources[static_cast<size_t>(a)];
        for (long long s : sources) SourceUp(static_cast<InputAction>(a), s);
    }
    keysHeld.clear();
    // A stick still held over presses again with its next axis event, whereas a held key does not,
    // as Key drops repeats.
    axisHeld.clear();
}

void Input::Key(const SDL_KeyboardEvent& key, bool down) {
    SDL_Keycode code = key.keysym.sym;
    if (down) {
        if (key.repeat) return;
        keysHeld.insert(code);
        keysDown.insert(code);
        if (code == SDLK_F11 ||
            ((code == SDLK_RETURN || code == SDLK_KP_ENTER) && (key.keysym.mod & KMOD_ALT))) {
            fullscreenRequested = true;
            return;
        }
        if (code == SDLK_F12) {
            screenshotRequested = true;
            return;
        }
        if (auto action = ActionForKey(code)) SourceDown(*action, kKeySource | static_cast<long long>(code));
    } else {
        keysHeld.erase(code);
        if (auto action = ActionForKey(code)) SourceUp(*action, kKeySource | static_cast<long long>(code));
    }
}

void Input::PadButton(const SDL_ControllerButtonEvent& b, bool down) {
    auto action = ActionForPadButton(b.button);
    if (!action) return;
    long long source = PadSource(kPadButtonSource, b.which, b.button);
    if (down) {
        SourceDown(*action, source);
    } else {
        SourceUp(*action, source);
    }
}

void Input::PadAxis(const SDL_ControllerAxisEvent& a) {
    // Each axis direction is a source that goes down past kStickPress and up below kStickRelease.
    auto direction = [&](int code, InputAction action, int value, int press, int release) {
        long long source = PadSource(kPadAxisSource, a.which, code);
        bool& held = axisHeld[source];
        if (!held && value >= press) {
            // Written before the call: a handler that calls ReleaseAll clears axisHeld, and this
            // reference with it.
            held = true;
            SourceDown(action, source);
        } else if (held && value < release) {
            held = false;
            SourceUp(action, source);
        }
    };
    int v = a.value;
    switch (a.axis) {
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
            // Lets go below 16000 * 3 / 4 = 12000; the gap keeps a trigger resting near the press
            // point from flickering.
            direction(a.axis * 2, InputAction::Gas, v, kTriggerPress, kTriggerPress * 3 / 4);
            break;
        case SDL_CONTROLLER_AXIS_LEFTX:
            // Left is negative, hence -v. Both directions see every event, so a jump from -20000
            // to 20000 ends TiltBack and then starts TiltForward, with no event at the centre
            // needed.
            direction(a.axis * 2, InputAction::TiltBack, -v, kStickPress, kStickRelease);
            direction(a.axis * 2 + 1, InputAction::TiltForward, v, kStickPress, kStickRelease);
            break;
        default:
            break;
    }
}

}  // namespace engine
