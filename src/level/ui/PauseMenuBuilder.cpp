#include "level/ui/PauseMenuBuilder.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/InputAction.h"
#include "level/LevelTextController.h"
#include "level/ui/LevelUIController.h"
#include "level/ui/PauseMenu.h"
#include "level/ui/ResultScreenWidgets.h"

namespace game {

namespace {

using engine::Color;
using engine::Vec2;
using W = ResultScreenWidgets;

constexpr Vec2 kTop{0.5f, 1.0f};
constexpr Vec2 kWindowPixels{600.0f, 500.0f};
constexpr Vec2 kWideButton{460.0f, 150.0f};
constexpr Vec2 kRoundButton{150.0f, 150.0f};
constexpr Color kTitleColour = Color::FromHex(0xfff4c2);

// A wide button with an icon at its left end and a label; returns the button and its label.
std::pair<engine::Button*, engine::RichText*> AddWideButton(engine::Transform& window, const char* name,
                                                            const std::string& sprite,
                                                            const std::string& icon, float y) {
    engine::Button& button = W::AddButton(window, name, sprite, kWideButton, kTop, {-120.0f, y});
    W::AddPicture(button.transform(), "Icon", icon, {84.0f, 84.0f}, {0.0f, 0.5f}, {72.0f, 4.0f});
    engine::RichText& label = W::AddLabel(
        W::AddRect(button.transform(), "Label", {320.0f, 100.0f}, {0.5f, 0.5f}, {48.0f, 4.0f}), 50.0f);
    return {&button, &label};
}

}  // namespace

engine::Ref<PauseMenu> PauseMenuBuilder::Build(LevelUIController& ui, LevelTextController* texts) {
    engine::Transform& canvas = ui.gameObject().transform();
    engine::RectTransform& root = W::AddStretched(canvas, "PauseMenu");
    auto& menu = root.gameObject().AddComponent<PauseMenu>();
    menu.levelUI = engine::Ref<LevelUIController>(ui);

    // The pause button, among the HUD's pieces: the dimmer and the fader cover it.
    engine::Button& pause = W::AddButton(canvas, "PauseButton", "ui/button_pause", {140.0f, 140.0f},
                                         {0.0f, 1.0f}, {106.0f, -106.0f});
    pause.BindAction(engine::InputAction::PauseBack);
    if (ui.tutorialFader) {
        W::PlaceBefore(pause.transform(), ui.tutorialFader->transform());
    } else if (ui.fader) {
        W::PlaceBefore(pause.transform(), ui.fader->transform());
    }
    menu.pauseButton = engine::Ref<engine::Button>(pause);

    engine::RectTransform& windowRect =
        W::AddRect(root.transform(), "PauseWindow", kWindowPixels * kWindowScale, {0.5f, 0.5f},
                   PauseMenu::kHiddenPosition);
    W::AddImage(windowRect, "ui/window_pause").raycastTarget = true;
    engine::Transform& window = windowRect.transform();
    menu.pauseWindow = engine::Ref<engine::RectTransform>(windowRect);

    W::AddPicture(window, "Emblem", "ui/emblem_pause", {130.0f, 130.0f}, kTop, {-338.0f, -92.0f});
    engine::RichText& title =
        W::AddLabel(W::AddRect(window, "Title", {620.0f, 120.0f}, kTop, {30.0f, -88.0f}), 72.0f, kTitleColour,
                    engine::TextAlignX::Center, engine::RichText::Effect::Outline);
    title.effectColor = Color{0.02f, 0.2f, 0.22f, 0.9f};

    auto [resume, resumeLabel] =
        AddWideButton(window, "ResumeButton", "ui/button_wide_green", "ui/icon_play", -270.0f);
    auto [restart, restartLabel] =
        AddWideButton(window, "RestartButton", "ui/button_wide_teal", "ui/icon_restart", -440.0f);
    auto [garage, garageLabel] =
        AddWideButton(window, "GarageButton", "ui/button_wide", "ui/icon_garage", -610.0f);
    // The pause key resumes too.
    resume->BindAction(engine::InputAction::PauseBack);
    menu.resumeButton = engine::Ref<engine::Button>(resume);
    menu.restartButton = engine::Ref<engine::Button>(restart);
    menu.garageButton = engine::Ref<engine::Button>(garage);

    // Music and sound: a round button each, with its icon and the "off" stroke over it when switched off.
    auto addToggle = [&](const char* name, const std::string& icon, float y, engine::Image*& background,
                         engine::SceneObject*& offIcon) -> engine::Button& {
        engine::Button& button =
            W::AddButton(window, name, "ui/button_round_on", kRoundButton, kTop, {300.0f, y});
        background = button.gameObject().GetComponent<engine::Image>();
        W::AddPicture(button.transform(), "Icon", icon, {90.0f, 90.0f}, {0.5f, 0.5f});
        offIcon = &W::AddPicture(button.transform(), "Off", "ui/icon_off", {100.0f, 100.0f}, {0.5f, 0.5f})
                       .gameObject();
        offIcon->SetActive(false);
        return button;
    };
    engine::Image* musicBg = nullptr;         // not owning
    engine::Image* soundBg = nullptr;         // not owning
    engine::SceneObject* musicOff = nullptr;  // not owning
    engine::SceneObject* soundOff = nullptr;  // not owning
    engine::Button& music = addToggle("MusicButton", "ui/icon_music", -330.0f, musicBg, musicOff);
    engine::Button& sound = addToggle("SoundButton", "ui/icon_sound", -530.0f, soundBg, soundOff);
    menu.musicButton = engine::Ref<engine::Button>(music);
    menu.soundButton = engine::Ref<engine::Button>(sound);
    ui.musicButtonBg = engine::Ref<engine::Image>(musicBg);
    ui.soundButtonBg = engine::Ref<engine::Image>(soundBg);
    ui.musicOffIcon = engine::Ref<engine::SceneObject>(musicOff);
    ui.soundOffIcon = engine::Ref<engine::SceneObject>(soundOff);

    if (texts) {
        texts->pauseText = engine::Ref<engine::RichText>(title);
        texts->resumeText = engine::Ref<engine::RichText>(resumeLabel);
        texts->restartText = engine::Ref<engine::RichText>(restartLabel);
        texts->garageText = engine::Ref<engine::RichText>(garageLabel);
    }

    menu.ConnectButtons();
    windowRect.gameObject().SetActive(false);
    return engine::Ref<PauseMenu>(menu);
}

}  // namespace game
