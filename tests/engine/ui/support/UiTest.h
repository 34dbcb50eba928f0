#pragma once
// UiTest: an engine with a fixed screen size, one canvas and helpers to hang rectangles, images,
// texts and buttons under it, draw it into a RecordingRenderer and feed SDL events to Input.
#include <SDL.h>

#include <string>

#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenSize.h"
#include "support/EngineTest.h"
#include "support/RecordingRenderer.h"

namespace testing_support {

class UiTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        SetScreen(1920, 1080);
        canvasObject = &scene->CreateObject("Canvas");
        canvas = &canvasObject->AddComponent<engine::Canvas>();
        scaler = &canvasObject->AddComponent<engine::CanvasScaler>();
        canvas->UpdateLayout();
    }

    void SetScreen(int w, int h) { engine->Module<engine::ScreenSize>().Set(w, h); }

    // A rectangle under `parent` (the canvas when null) with the given anchors, pivot, size delta
    // and anchored position.
    engine::RectTransform& Rect(const std::string& name, engine::Vec2 size, engine::Vec2 position = {},
                                engine::Transform* parent = nullptr, engine::Vec2 anchorMin = {0.5f, 0.5f},
                                engine::Vec2 anchorMax = {0.5f, 0.5f}, engine::Vec2 pivot = {0.5f, 0.5f}) {
        engine::SceneObject& o = scene->CreateObject(name, parent ? parent : &canvasObject->transform());
        auto& rt = o.AddComponent<engine::RectTransform>();
        rt.SetAnchors(anchorMin, anchorMax);
        rt.SetPivot(pivot);
        rt.SetSizeDelta(size);
        rt.SetAnchoredPosition(position);
        return rt;
    }

    template <typename T>
    T& With(engine::RectTransform& rt) {
        return rt.gameObject().AddComponent<T>();
    }

    engine::CanvasSystem& Canvases() { return engine::CanvasSystem::Of(*scene); }

    // Lays out and draws the canvas into `r` as one frame.
    void Draw(RecordingRenderer& r) {
        r.BeginFrame({});
        Canvases().Draw(r);
        r.EndFrame();
    }

    // Screen pixels, y down.
    static SDL_Event MouseButton(bool down, float x, float y) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.which = 0;
        e.button.x = static_cast<Sint32>(x);
        e.button.y = static_cast<Sint32>(y);
        return e;
    }
    static SDL_Event MouseMove(float x, float y) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.which = 0;
        e.motion.x = static_cast<Sint32>(x);
        e.motion.y = static_cast<Sint32>(y);
        return e;
    }
    // Normalised 0–1 window coordinates, as SDL reports fingers.
    static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    static SDL_Event KeyEvent(bool down, SDL_Keycode key, Uint16 mod = KMOD_NONE) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.sym = key;
        e.key.keysym.mod = mod;
        e.key.repeat = 0;
        return e;
    }
    static SDL_Event PadButton(bool down, Uint8 button, SDL_JoystickID pad = 0) {
        SDL_Event e{};
        e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
        e.cbutton.which = pad;
        e.cbutton.button = button;
        return e;
    }
    static SDL_Event PadAxis(Uint8 axis, Sint16 value, SDL_JoystickID pad = 0) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.which = pad;
        e.caxis.axis = axis;
        e.caxis.value = value;
        return e;
    }

    // Queues the events and runs one frame (the input stage applies them).
    void Feed(std::initializer_list<SDL_Event> events) {
        for (const SDL_Event& e : events) engine::Input::Get().HandleEvent(e);
        Frames(1);
    }

    // The centre of a rectangle on the screen (pixels, y down).
    static engine::Vec2 ScreenCentre(const engine::RectTransform& rt) {
        engine::Rect r = rt.ScreenRect();
        return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    }

    engine::SceneObject* canvasObject = nullptr;  // not owning
    engine::Canvas* canvas = nullptr;             // not owning
    engine::CanvasScaler* scaler = nullptr;       // not owning
};

}  // namespace testing_support
