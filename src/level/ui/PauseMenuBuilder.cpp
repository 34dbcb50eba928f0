#include "level/ui/PauseMenuBuilder.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/InputAction.h"
#include "engine/ui/kit/UiKit.h"
#include "level/LevelTextController.h"
#include "level/ui/LevelUIController.h"
#include "level/ui/LevelUiStyle.h"
#include "level/ui/PauseMenu.h"

namespace game {

namespace {

using engine::Color;
using engine::LabelStyle;
using engine::Place;
using engine::UiKit;
using engine::Vec2;

// Canvas units; the window's pieces from the middle of its top edge (y down is negative).
constexpr Vec2 kTop{0.5f, 1.0f};
constexpr Vec2 kWindowPixels{600.0f, 500.0f};
// The pause button in the screen's top-left corner.
constexpr Place kPauseButton{{140.0f, 140.0f}, {0.0f, 1.0f}, {106.0f, -106.0f}};
constexpr Place kEmblem{{130.0f, 130.0f}, kTop, {-338.0f, -92.0f}};
constexpr Place kTitle{{620.0f, 120.0f}, kTop, {30.0f, -88.0f}};
// The wide buttons down the left of the window, the round toggles on its right.
constexpr Vec2 kWideButton{460.0f, 150.0f};
constexpr float kWideButtonX = -120.0f;
constexpr float kResumeY = -270.0f;
constexpr float kRestartY = -440.0f;
constexpr float kGarageY = -610.0f;
constexpr Vec2 kRoundButton{150.0f, 150.0f};
constexpr float kToggleX = 300.0f;
constexpr float kMusicY = -310.0f;
constexpr float kSoundY = -540.0f;
// On a wide button: the icon near its left end, the label right of the middle, both a little high.
constexpr Place kWideIcon{{84.0f, 84.0f}, {0.0f, 0.5f}, {72.0f, 4.0f}};
constexpr Place kWideLabel{{320.0f, 100.0f}, {0.5f, 0.5f}, {48.0f, 4.0f}};
// On a toggle: its icon, and the "off" stroke over it. Under it, the word for its state, in the gap to the
// next toggle.
constexpr Place kToggleIcon{{90.0f, 90.0f}};
constexpr Place kToggleOff{{100.0f, 100.0f}};
constexpr Place kToggleState{{220.0f, 44.0f}, {0.5f, 0.0f}, {0.0f, -25.0f}};
constexpr LabelStyle kToggleStateStyle = LevelUiStyle::Caption(34.0f);

constexpr LabelStyle kTitleStyle{.pointSize = 72.0f,
                                 .color = LevelUiStyle::kTitleColour,
                                 .effect = engine::RichText::Effect::Outline,
                                 .effectColor = {0.02f, 0.2f, 0.22f, 0.9f}};

// A wide button with an icon at its left end and a label.
engine::ButtonParts AddWideButton(engine::Transform& window, const char* name, const std::string& sprite,
                                  const std::string& icon, float y) {
    return UiKit::AddButton(window, name, {kWideButton, kTop, {kWideButtonX, y}},
                            {.sprite = sprite,
                             .icon = icon,
                             .iconPlace = kWideIcon,
                             .label = LevelUiStyle::Caption(50.0f),
                             .labelPlace = kWideLabel});
}

// Music or sound: a round button with its icon, the "off" stroke over it while switched off, and its state
// written under it.
struct Toggle {
    engine::Button* button;        // not owning
    engine::Image* background;     // not owning
    engine::SceneObject* offIcon;  // not owning
    engine::RichText* state;       // not owning
};

Toggle AddToggle(engine::Transform& window, const char* name, const std::string& icon, float y) {
    engine::ButtonParts parts =
        UiKit::AddButton(window, name, {kRoundButton, kTop, {kToggleX, y}},
                         {.sprite = "ui/button_round_on", .icon = icon, .iconPlace = kToggleIcon});
    engine::SceneObject& off =
        UiKit::AddPicture(parts.button.transform(), "Off", "ui/icon_off", kToggleOff).gameObject();
    off.SetActive(false);
    engine::RichText& state =
        UiKit::AddText(parts.button.transform(), "State", kToggleState, kToggleStateStyle);
    return {&parts.button, &parts.image, &off, &state};
}

}  // namespace

engine::Ref<PauseMenu> PauseMenuBuilder::Build(LevelUIController& ui, LevelTextController* texts) {
    engine::Transform& canvas = ui.gameObject().transform();
    engine::RectTransform& root = UiKit::AddStretched(canvas, "PauseMenu");
    auto& menu = root.gameObject().AddComponent<PauseMenu>();
    menu.levelUI = engine::Ref<LevelUIController>(ui);

    // The pause button, among the HUD's pieces: the dimmer and the fader cover it.
    engine::Button& pause =
        UiKit::AddButton(canvas, "PauseButton", kPauseButton, {.sprite = "ui/button_pause"}).button;
    pause.BindAction(engine::InputAction::PauseBack);
    if (ui.tutorialFader) {
        UiKit::PlaceBefore(pause.transform(), ui.tutorialFader->transform());
    } else if (ui.fader) {
        UiKit::PlaceBefore(pause.transform(), ui.fader->transform());
    }
    menu.pauseButton = engine::Ref<engine::Button>(pause);

    engine::RectTransform& windowRect =
        UiKit::AddRect(root.transform(), "PauseWindow",
                       {kWindowPixels * kWindowScale, {0.5f, 0.5f}, PauseMenu::kHiddenPosition});
    UiKit::AddImage(windowRect, "ui/window_pause").raycastTarget = true;
    engine::Transform& window = windowRect.transform();
    menu.pauseWindow = engine::Ref<engine::RectTransform>(windowRect);

    UiKit::AddPicture(window, "Emblem", "ui/emblem_pause", kEmblem);
    engine::RichText& title = UiKit::AddText(window, "Title", kTitle, kTitleStyle);

    engine::ButtonParts resume =
        AddWideButton(window, "ResumeButton", "ui/button_wide_green", "ui/icon_play", kResumeY);
    engine::ButtonParts restart =
        AddWideButton(window, "RestartButton", "ui/button_wide_teal", "ui/icon_restart", kRestartY);
    engine::ButtonParts garage =
        AddWideButton(window, "GarageButton", "ui/button_wide", "ui/icon_garage", kGarageY);
    // The pause key resumes too.
    resume.button.BindAction(engine::InputAction::PauseBack);
    menu.resumeButton = engine::Ref<engine::Button>(resume.button);
    menu.restartButton = engine::Ref<engine::Button>(restart.button);
    menu.garageButton = engine::Ref<engine::Button>(garage.button);

    const Toggle music = AddToggle(window, "MusicButton", "ui/icon_music", kMusicY);
    const Toggle sound = AddToggle(window, "SoundButton", "ui/icon_sound", kSoundY);
    menu.musicButton = engine::Ref<engine::Button>(music.button);
    menu.soundButton = engine::Ref<engine::Button>(sound.button);
    ui.musicButtonBg = engine::Ref<engine::Image>(music.background);
    ui.soundButtonBg = engine::Ref<engine::Image>(sound.background);
    ui.musicOffIcon = engine::Ref<engine::SceneObject>(music.offIcon);
    ui.soundOffIcon = engine::Ref<engine::SceneObject>(sound.offIcon);
    ui.musicStateText = engine::Ref<engine::RichText>(*music.state);
    ui.soundStateText = engine::Ref<engine::RichText>(*sound.state);

    if (texts) {
        texts->pauseText = engine::Ref<engine::RichText>(title);
        texts->resumeText = engine::Ref<engine::RichText>(resume.label);
        texts->restartText = engine::Ref<engine::RichText>(restart.label);
        texts->garageText = engine::Ref<engine::RichText>(garage.label);
    }

    menu.ConnectButtons();
    windowRect.gameObject().SetActive(false);
    return engine::Ref<PauseMenu>(menu);
}

}  // namespace game
