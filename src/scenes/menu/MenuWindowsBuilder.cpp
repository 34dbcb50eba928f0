#include "scenes/menu/MenuWindowsBuilder.h"

#include <array>
#include <functional>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/kit/UiKit.h"
#include "localization/TextManager.h"
#include "menu/MenuController.h"
#include "menu/MenuTextController.h"
#include "menu/RateUsWindow.h"
#include "scenes/menu/MenuUiStyle.h"

namespace game {
namespace {

using engine::LabelStyle;
using engine::Place;
using engine::UiKit;
using engine::Vec2;

// Canvas units of the 1920 × 1080 reference; the windows rest in the middle of the window canvas and
// wait above it (their out positions) until they are called. Their pieces are placed from the window's
// top-left corner (x right, y down negative), as the art lays them out.
constexpr Vec2 kTopLeft{0.0f, 1.0f};
constexpr Vec2 kSettingsSize{800.0f, 640.0f};
constexpr Vec2 kQuitSize{760.0f, 480.0f};
constexpr Vec2 kResetSize{760.0f, 480.0f};
constexpr Vec2 kGameFinishedSize{900.0f, 560.0f};
constexpr Vec2 kRateUsSize{800.0f, 560.0f};
// Where the rate-us window waits before it is first shown (HideRateUs puts it there again).
constexpr float kRateUsOutY = 900.0f;

// The header: its emblem on the left end, the title in the band, the close button on the right end.
constexpr Vec2 kEmblemSize{144.0f, 144.0f};
constexpr Vec2 kEmblemAt{110.0f, -40.0f};
constexpr float kTitleY = -56.0f;
constexpr float kTitleHeight = 100.0f;
constexpr float kTitlePointSize = 54.0f;
constexpr Vec2 kCloseSize{88.0f, 88.0f};
constexpr float kCloseInset = 64.0f;  // from the right edge to the close button's middle

// Settings: the music, sound and rate-us buttons in a row, the language arrows either side of the flag,
// the product line, the reset button (wide enough for the longest translation at full size).
constexpr Vec2 kRoundSize{150.0f, 150.0f};
constexpr float kRoundRowY = -240.0f;
constexpr float kMusicX = 180.0f;
constexpr float kSoundX = 400.0f;
constexpr float kRateX = 620.0f;
constexpr Place kRoundIcon{{96.0f, 96.0f}, {0.5f, 0.5f}, {0.0f, 6.0f}};
constexpr Place kRoundOff{{104.0f, 104.0f}, {0.5f, 0.5f}, {0.0f, 6.0f}};
constexpr Vec2 kArrowSize{110.0f, 110.0f};
constexpr Vec2 kFlagSize{180.0f, 124.0f};
constexpr float kLanguageY = -390.0f;
constexpr float kArrowLeftX = 230.0f;
constexpr float kArrowRightX = 570.0f;
constexpr float kFlagX = 400.0f;
constexpr Place kProductLine{{700.0f, 50.0f}, kTopLeft, {400.0f, -490.0f}};
constexpr float kProductPointSize = 30.0f;
constexpr Place kResetButton{{520.0f, 110.0f}, kTopLeft, {400.0f, -570.0f}};
constexpr float kWideLabelInset = 80.0f;  // a wide button's label keeps this much of its width free
constexpr float kWideLabelRise = 6.0f;    // and stands this far above the middle, on the face
constexpr float kWidePointSize = 46.0f;

// Quit and reset: the question under the header, Yes and No side by side at the foot.
constexpr Vec2 kQuestionAt{380.0f, -225.0f};
constexpr Vec2 kQuestionSize{640.0f, 190.0f};
constexpr float kQuestionPointSize = 40.0f;
constexpr Vec2 kYesNoSize{300.0f, 120.0f};
constexpr float kYesNoY = -392.0f;
constexpr float kYesX = 220.0f;
constexpr float kNoX = 540.0f;

// Game finished and rate us.
constexpr Place kEndText{{780.0f, 300.0f}, kTopLeft, {450.0f, -320.0f}};
constexpr float kEndPointSize = 42.0f;
constexpr Place kLikeIt{{680.0f, 90.0f}, kTopLeft, {400.0f, -175.0f}};
constexpr float kStarsY = -280.0f;
constexpr float kStarsX = 200.0f;
constexpr float kStarStep = 100.0f;
constexpr Vec2 kStarSize{90.0f, 90.0f};
constexpr Place kGiveUs5{{680.0f, 70.0f}, kTopLeft, {400.0f, -370.0f}};
constexpr float kGiveUs5PointSize = 36.0f;
constexpr Place kRateButton{{400.0f, 120.0f}, kTopLeft, {400.0f, -470.0f}};

// The flags in the order of the text store's languages.
constexpr std::array<const char*, TextManager::kLanguageCount> kFlags = {
    "menu/flag_chinese_s", "menu/flag_chinese_t", "menu/flag_english",    "menu/flag_german",  "menu/flag_spanish",
    "menu/flag_french",    "menu/flag_italian",   "menu/flag_portuguese", "menu/flag_russian"};

Place At(Vec2 size, Vec2 fromTopLeft) { return {size, kTopLeft, fromTopLeft}; }

void OnClick(engine::Button& button, std::function<void(MenuController&)> action,
             const engine::Ref<MenuController>& menu) {
    button.onClick.AddListener([menu, action = std::move(action)] {
        if (menu) action(*menu);
    });
}

// A full-screen fader in the faders' colour, see-through until faded in; a tap on it is the close
// action. Starts hidden.
engine::Image& AddFader(engine::Transform& canvas, const char* name, const engine::Ref<MenuController>& menu) {
    engine::Button& catcher = UiKit::AddHitArea(canvas, name);
    OnClick(catcher, [](MenuController& m) { m.CloseActualWindow(); }, menu);
    auto* image = catcher.gameObject().GetComponent<engine::Image>();
    image->SetColor(MenuUiStyle::kFaderColour.WithAlpha(0.0f));
    catcher.gameObject().SetActive(false);
    return *image;
}

struct Window {
    engine::RectTransform* rect;  // not owning
    engine::RichText* title;      // not owning
    engine::Button* close;        // not owning
};

// A window with its header, waiting at its out position.
Window AddWindow(engine::Transform& canvas, const char* name, Vec2 size, float outY, const std::string& sprite,
                 const std::string& emblem) {
    engine::RectTransform& rect = UiKit::AddRect(canvas, name, {size, {0.5f, 0.5f}, {0.0f, outY}});
    engine::Image& image = UiKit::AddImage(rect, sprite);
    image.type = engine::Image::Type::Sliced;
    // The window takes the taps that land on it, so they never reach the fader behind it.
    image.raycastTarget = true;
    engine::Transform& window = rect.transform();
    UiKit::AddPicture(window, "Emblem", emblem, At(kEmblemSize, kEmblemAt));
    engine::RichText& title =
        UiKit::AddText(window, "Title", {{size.x - 300.0f, kTitleHeight}, {0.5f, 1.0f}, {30.0f, kTitleY}},
                       MenuUiStyle::Caption(kTitlePointSize));
    engine::Button& close =
        UiKit::AddButton(window, "CloseButton", {kCloseSize, {1.0f, 1.0f}, {-kCloseInset, kTitleY}},
                         {.sprite = "menu/button_close", .pressedSprite = "menu/button_close_pressed"})
            .button;
    rect.gameObject().SetActive(false);
    return {&rect, &title, &close};
}

engine::ButtonParts AddWideButton(engine::Transform& window, const char* name, const Place& place,
                                  const std::string& sprite) {
    engine::ButtonParts parts =
        UiKit::AddButton(window, name, place,
                         {.sprite = sprite,
                          .pressedSprite = sprite + "_pressed",
                          .label = MenuUiStyle::Caption(kWidePointSize),
                          .labelPlace = {{place.size.x - kWideLabelInset, place.size.y - 20.0f},
                                         {0.5f, 0.5f},
                                         {0.0f, kWideLabelRise}}});
    parts.image.type = engine::Image::Type::Sliced;
    return parts;
}

// Music or sound: a round button with its icon and the "off" mark over it while switched off.
engine::ButtonParts AddToggle(engine::Transform& window, const char* name, float x, const std::string& icon,
                              engine::SceneObject** offMark) {
    engine::ButtonParts parts = UiKit::AddButton(window, name, At(kRoundSize, {x, kRoundRowY}),
                                                 {.sprite = "ui/button_round_on", .icon = icon, .iconPlace = kRoundIcon});
    if (offMark) {
        *offMark = &UiKit::AddPicture(parts.button.transform(), "Off", "ui/icon_off", kRoundOff).gameObject();
        (*offMark)->SetActive(false);
    }
    return parts;
}

void BuildSettings(engine::Transform& canvas, MenuController& controller, MenuTextController& texts,
                   const engine::Ref<MenuController>& menu) {
    Window w = AddWindow(canvas, "SettingsWindow", kSettingsSize, MenuController::kSettingsOutY,
                         "menu/window_settings", "menu/emblem_settings");
    engine::Transform& window = w.rect->transform();
    controller.settingsWindow = *w.rect;
    texts.settingsHeaderText = *w.title;
    OnClick(*w.close, [](MenuController& m) { m.CloseActualWindow(); }, menu);

    engine::SceneObject* musicOff = nullptr;
    engine::SceneObject* soundOff = nullptr;
    engine::ButtonParts music = AddToggle(window, "MusicButton", kMusicX, "ui/icon_music", &musicOff);
    engine::ButtonParts sound = AddToggle(window, "SoundButton", kSoundX, "ui/icon_sound", &soundOff);
    OnClick(music.button, [](MenuController& m) { m.MusicButtonPressed(); }, menu);
    OnClick(sound.button, [](MenuController& m) { m.SoundButtonPressed(); }, menu);
    controller.musicBtnBg = music.image;
    controller.soundBtnBg = sound.image;
    controller.musicDisGO = *musicOff;
    controller.soundDisGO = *soundOff;
    controller.musicSoundBgSprites = {UiKit::SpriteNamed("ui/button_round_on"),
                                      UiKit::SpriteNamed("ui/button_round_off")};
    // The rate-us window is opened from here (nothing opens it by itself). It takes the settings' place, as
    // the reset window does, so that the close action, which looks at the settings window first, closes
    // the window in front.
    engine::ButtonParts rate = AddToggle(window, "RateUsButton", kRateX, "menu/rate_star", nullptr);
    OnClick(rate.button, [](MenuController& m) {
        m.SettingsWindowOut();
        if (RateUsWindow::I) RateUsWindow::I->ShowRateUs(MenuController::kResetWindowDelay);
    }, menu);

    engine::ButtonParts left = UiKit::AddButton(
        window, "LanguageLeftButton", At(kArrowSize, {kArrowLeftX, kLanguageY}),
        {.sprite = "menu/button_arrow_left", .pressedSprite = "menu/button_arrow_left_pressed"});
    engine::ButtonParts right = UiKit::AddButton(
        window, "LanguageRightButton", At(kArrowSize, {kArrowRightX, kLanguageY}),
        {.sprite = "menu/button_arrow_right", .pressedSprite = "menu/button_arrow_right_pressed"});
    OnClick(left.button, [](MenuController& m) { m.RollLanguageLeft(); }, menu);
    OnClick(right.button, [](MenuController& m) { m.RollLanguageRight(); }, menu);
    engine::RectTransform& flag = UiKit::AddPicture(window, "LanguageFlag", kFlags[0], At(kFlagSize, {kFlagX, kLanguageY}));
    controller.languageImg = flag.gameObject().GetComponent<engine::Image>();
    controller.languageSprites.clear();
    for (const char* sprite : kFlags) controller.languageSprites.push_back(UiKit::SpriteNamed(sprite));

    controller.gameNameText = UiKit::AddText(window, "GameNameText", kProductLine,
                                             MenuUiStyle::Paragraph(kProductPointSize));

    engine::ButtonParts reset = AddWideButton(window, "ResetProgressButton", kResetButton, "menu/button_reset");
    OnClick(reset.button, [](MenuController& m) {
        // The reset window takes the settings' place, so the close action never finds a window behind it.
        m.SettingsWindowOut();
        m.ResetWindowIn(MenuController::kResetWindowDelay);
    }, menu);
    controller.resetProgressBtn = reset.button;
    texts.resetProgressBtnText = reset.label;
}

// Quit or reset: the question and Yes and No.
struct Question {
    Window window;
    engine::RichText* question;  // not owning
    engine::ButtonParts yes;
    engine::ButtonParts no;
};

Question AddQuestion(engine::Transform& canvas, const char* name, Vec2 size, float outY, const std::string& sprite,
                     const std::string& emblem) {
    Window w = AddWindow(canvas, name, size, outY, sprite, emblem);
    engine::Transform& window = w.rect->transform();
    engine::RichText& question =
        UiKit::AddText(window, "Question", At(kQuestionSize, kQuestionAt), MenuUiStyle::Paragraph(kQuestionPointSize));
    engine::ButtonParts yes = AddWideButton(window, "YesButton", At(kYesNoSize, {kYesX, kYesNoY}), "menu/button_yes");
    engine::ButtonParts no = AddWideButton(window, "NoButton", At(kYesNoSize, {kNoX, kYesNoY}), "menu/button_no");
    return {w, &question, yes, no};
}

void BuildRateUs(engine::Transform& canvas, MenuBuildContext& context) {
    engine::RectTransform& holder = UiKit::AddStretched(canvas, "RateUs");
    auto& rateUs = holder.gameObject().AddComponent<RateUsWindow>();
    engine::Image& fader = UiKit::AddImage(UiKit::AddStretched(holder.transform(), "RateUsFader"), "",
                                           MenuUiStyle::kFaderColour.WithAlpha(0.0f));
    fader.raycastTarget = true;
    fader.gameObject().SetActive(false);
    rateUs.faderImage = fader;
    Window w = AddWindow(holder.transform(), "RateUsWindow", kRateUsSize, kRateUsOutY, "menu/window_rate_us",
                         "menu/emblem_rate");
    engine::Transform& window = w.rect->transform();
    rateUs.window = *w.rect;
    rateUs.windowCanvasRT = context.windowCanvas;
    rateUs.rateUsHeaderText = *w.title;
    engine::Ref<MenuController> menu(*context.controller);
    OnClick(*w.close, [](MenuController& m) { m.CloseActualWindow(); }, menu);
    rateUs.rateUsLikeItText = UiKit::AddText(window, "LikeIt", kLikeIt, MenuUiStyle::Paragraph(kQuestionPointSize));
    for (int i = 0; i < 5; ++i) {
        UiKit::AddPicture(window, "Star", "menu/rate_star",
                          At(kStarSize, {kStarsX + kStarStep * static_cast<float>(i), kStarsY}));
    }
    rateUs.rateUsGiveUs5Text = UiKit::AddText(window, "GiveUs5", kGiveUs5, MenuUiStyle::Paragraph(kGiveUs5PointSize));
    engine::ButtonParts rate = AddWideButton(window, "RateButton", kRateButton, "menu/button_rate");
    rateUs.rateUsButtonText = rate.label;
    engine::Ref<RateUsWindow> rateRef(rateUs);
    rate.button.onClick.AddListener([rateRef] {
        if (rateRef) rateRef->OnRateUsButtonClick();
    });
}

}  // namespace

void MenuWindowsBuilder::Build(MenuBuildContext& context) {
    MenuController& controller = *context.controller;
    MenuTextController& texts = *context.texts;
    engine::Transform& canvas = context.windowCanvas->transform();
    engine::Ref<MenuController> menu(controller);

    // Behind settings and quit.
    controller.windowFader = AddFader(canvas, "WindowFader", menu);
    BuildSettings(canvas, controller, texts, menu);

    Question quit = AddQuestion(canvas, "QuitWindow", kQuitSize, MenuController::kQuitOutY, "menu/window_quit",
                                "menu/emblem_quit");
    controller.quitWindow = *quit.window.rect;
    texts.quitHeaderText = *quit.window.title;
    texts.quitQuestionText = *quit.question;
    texts.quitYesButtonText = quit.yes.label;
    texts.quitNoButtonText = quit.no.label;
    OnClick(*quit.window.close, [](MenuController& m) { m.CloseActualWindow(); }, menu);
    OnClick(quit.yes.button, [](MenuController& m) { m.QuitGame(); }, menu);
    OnClick(quit.no.button, [](MenuController& m) { m.QuitWindowOut(); }, menu);

    // Behind reset and game finished, and over the map switch.
    controller.menuFader = AddFader(canvas, "MenuFader", menu);

    Question reset = AddQuestion(canvas, "ResetWindow", kResetSize, MenuController::kResetOutY,
                                 "menu/window_reset", "menu/emblem_reset");
    controller.resetWindow = *reset.window.rect;
    texts.resetProgressHeaderText = *reset.window.title;
    texts.resetConfirmText = *reset.question;
    texts.resetProgressYesBtnText = reset.yes.label;
    texts.resetProgressNoBtnText = reset.no.label;
    // Closing the reset window is its No.
    OnClick(*reset.window.close, [](MenuController& m) { m.ResetWindowOut(0.0f); }, menu);
    OnClick(reset.yes.button, [](MenuController& m) { m.ResetProgress(); }, menu);
    OnClick(reset.no.button, [](MenuController& m) { m.ResetWindowOut(0.0f); }, menu);

    Window finished = AddWindow(canvas, "GameFinishedWindow", kGameFinishedSize, MenuController::kGameFinishedOutY,
                                "menu/window_game_finished", "menu/emblem_trophy");
    controller.gameFinishedWindow = *finished.rect;
    texts.gameFinishedHeaderText = *finished.title;
    texts.endGameText =
        UiKit::AddText(finished.rect->transform(), "EndGameText", kEndText, MenuUiStyle::Paragraph(kEndPointSize));
    OnClick(*finished.close, [](MenuController& m) { m.CloseActualWindow(); }, menu);

    BuildRateUs(canvas, context);
}

}  // namespace game
