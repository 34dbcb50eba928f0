/*
 * Lets a person watch a replay: it turns window events into pause, speed and skip, and shows the
 * state in a small panel. The frame loop drives it through TakeEvent, Speed, FastForward and Idle,
 * while the panel is built when the replay's scene loads. The fields paused, skipping and
 * speedIndex are the shared state, and ShowState turns them into icon and text. While paused no
 * frames run, so Idle draws the panel's change itself.
 */
#include "app/ReplayViewer.h"

#include <fmt/format.h>

#include "app/ReplayPlayer.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/kit/UiKit.h"
#include "level/ui/LevelUiStyle.h"
#include "localization/LString.h"
#include "localization/TextManager.h"

namespace game {

namespace {

using engine::Color;
using engine::Vec2;

constexpr Color kDimCream = Color::FromHex(0xc9b89a);
// Canvas units (reference 1920 × 1080): below the bullet counter in the top right corner.
constexpr Vec2 kPanelSize{330.0f, 176.0f};
// Offset of the panel's top right corner from the screen's. At the reference size the panel spans
// x from 1554 to 1884 and runs from 170 to 346 units below the top edge.
constexpr Vec2 kPanelFromCorner{-36.0f, -170.0f};
constexpr int kSpeedCount = static_cast<int>(std::size(ReplayViewer::kSpeeds));

// Fits the values in kSpeeds only: 0.5 has fixed text and 4.0 is cut to 4. Another fractional
// speed would need its own text.
std::string SpeedText(double speed) {
    return speed < 1.0 ? "0.5×" : fmt::format("{}×", static_cast<int>(speed));
}

}  // namespace

// Exact comparison works because 0.5, 1, 2 and 4 have exact binary values; 1.5 matches none and
// gives -1.
int ReplayViewer::SpeedIndexOf(double speed) {
    for (int i = 0; i < kSpeedCount; ++i) {
        if (kSpeeds[i] == speed) return i;
    }
    return -1;
}

void ReplayViewer::Awake() {
    engine::Ref<ReplayViewer> self(this);
    loadedListener =
        engine::SceneManager::AddSceneLoadedListener([self](engine::Scene& scene, engine::LoadSceneMode) {
            // The panel belongs to the level's scene and goes with it. The stateText test prevents
            // a second panel while one is alive and allows a new one after the scene is loaded
            // again.
            if (self && self->player && scene.name() == self->player->replay.scene && !self->stateText)
                self->BuildPanel(scene);
        });
}

void ReplayViewer::OnDestroy() { engine::SceneManager::RemoveListener(loadedListener); }

// Returns true when the viewer takes the event and false when it leaves it to others.
bool ReplayViewer::TakeEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_KEYDOWN: {
            const SDL_Keycode key = e.key.keysym.sym;
            // The window's own keys stay the window's.
            if (key == SDLK_F11 || key == SDLK_F12 || (key == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT)))
                return false;
            // Key repeats are taken but ignored, so holding Space does not flip the pause over and
            // over.
            if (e.key.repeat) return true;
            switch (key) {
                case SDLK_SPACE:
                case SDLK_p:
                    paused = !paused;
                    break;
                case SDLK_1:
                case SDLK_2:
                case SDLK_3:
                case SDLK_4:
                    // The digit key codes are consecutive: 3 gives index 2, which is 2×. The cases
                    // above must not outnumber kSpeeds, as no range check follows.
                    speedIndex = static_cast<int>(key - SDLK_1);
                    break;
                case SDLK_LEFT:
                case SDLK_MINUS:
                    if (speedIndex > 0) --speedIndex;
                    break;
                case SDLK_RIGHT:
                case SDLK_PLUS:
                case SDLK_EQUALS:
                    if (speedIndex + 1 < kSpeedCount) ++speedIndex;
                    break;
                case SDLK_END:
                case SDLK_s:
                    // Skipping must also lift the pause, since a paused replay runs no frames and
                    // would never reach its end.
                    skipping = true;
                    paused = false;
                    break;
                case SDLK_ESCAPE:
                case SDLK_q:
                    engine::Application::Quit();
                    break;
                default:
                    break;
            }
            ShowState();
            return true;
        }
        case SDL_KEYUP:
            // The release of Return is passed on with or without Alt, unlike its press, which is
            // passed on only with Alt.
            return !(e.key.keysym.sym == SDLK_F11 || e.key.keysym.sym == SDLK_F12 ||
                     e.key.keysym.sym == SDLK_RETURN);
        case SDL_WINDOWEVENT:
            // Leaving the window does not pause what is being watched; a resize reaches the screen size.
            if (e.window.event == SDL_WINDOWEVENT_EXPOSED) drawnPaused = false;
            return e.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
                   e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION:
        case SDL_MOUSEWHEEL:
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
        case SDL_CONTROLLERAXISMOTION:
        case SDL_TEXTINPUT:
            // Mouse, touch, pad and text input stop here, so live input does not mix with the
            // recorded inputs.
            return true;
        default:
            return false;
    }
}

// True while there are recorded frames left to skip. The first call after the player has finished,
// or is gone, clears skipping and refreshes the panel; later calls just return false.
bool ReplayViewer::FastForward() {
    if (skipping && player && !player->Finished()) return true;
    if (skipping) {
        skipping = false;
        ShowState();
    }
    return false;
}

void ReplayViewer::Idle() {
    // A paused replay runs no frames: the panel's change is drawn once, and again when the window asks.
    if (!paused || drawnPaused) return;
    ShowState();
    if (engine::Engine::HasCurrent()) engine::Engine::Current().Module<engine::FrameRenderer>().DrawFrame();
    drawnPaused = true;
}

void ReplayViewer::LateUpdate() {
    // Frames are running again, so the next pause has to be drawn anew.
    if (!paused) drawnPaused = false;
    ShowState();
}

void ReplayViewer::ShowState() {
    // Keys can arrive before the level has loaded or after it has gone, when there is no panel to
    // update.
    if (!stateText) return;
    // Skipping wins over paused, and the play icon is what remains when neither is set.
    const char* icon = skipping ? "ui/icon_next" : paused ? "ui/icon_pause" : "ui/icon_play";
    if (stateIcon) stateIcon->SetSprite(engine::SpriteLibrary::Current().Get(icon));
    std::string state = SpeedText(kSpeeds[speedIndex]);
    // The end text appears only once the recorded frames are used up, after the speed and a dot.
    if (player && player->Finished() && !skipping && !TextManager::endText.empty())
        state += " · " + TextManager::endText;
    stateText->SetText(state);
}

void ReplayViewer::BuildPanel(engine::Scene& scene) {
    using engine::Place;
    using engine::UiKit;
    engine::SceneObject& root = scene.CreateObject("ReplayOverlay");
    root.AddComponent<engine::RectTransform>();
    root.AddComponent<engine::Canvas>().sortingOrder = kOverlayOrder;
    // As the level's interface: the full height kept.
    root.AddComponent<engine::CanvasScaler>().SetMatchWidthOrHeight(1.0f);
    engine::RectTransform& panel = UiKit::AddRect(
        root.transform(), "Panel",
        Place{
            .size = kPanelSize, .anchor = {1.0f, 1.0f}, .position = kPanelFromCorner, .pivot = {1.0f, 1.0f}});
    UiKit::AddImage(panel, "ui/panel_dark").type = engine::Image::Type::Sliced;

    const std::string title = TextManager::GetText(LString::REPLAY);
    engine::LabelStyle dim = LevelUiStyle::Caption(34.0f);
    dim.color = kDimCream;
    // An empty translation falls back to the English word.
    titleText =
        UiKit::AddText(panel.transform(), "Title", Place{.size = {300.0f, 44.0f}, .position = {0.0f, 54.0f}},
                       dim, title.empty() ? "REPLAY" : title);
    engine::RectTransform& icon = UiKit::AddPicture(
        panel.transform(), "StateIcon", "", Place{.size = {64.0f, 64.0f}, .position = {-80.0f, 4.0f}});
    stateIcon = icon.gameObject().GetComponent<engine::Image>();
    stateText =
        UiKit::AddText(panel.transform(), "State", Place{.size = {200.0f, 64.0f}, .position = {40.0f, 4.0f}},
                       LevelUiStyle::Caption(50.0f));
    dim.pointSize = 24.0f;
    UiKit::AddText(panel.transform(), "Keys", Place{.size = {300.0f, 34.0f}, .position = {0.0f, -52.0f}}, dim,
                   "Space · 1–4 · End");
    // The icon and state text were created empty and are filled here. This must come after
    // stateText is assigned, or ShowState returns without doing anything.
    ShowState();
}

}  // namespace game
