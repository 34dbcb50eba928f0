#pragma once
// MenuController: the menu scene's screen. It builds the garage when the scene starts (coins, stage name,
// showcase car, settings, music, the coin offer), waits for the upgrade panel's and the map's
// initialisation signals, then lifts the top fader to reveal it. It owns the menu's small windows
// (settings, controls, quit, reset progress, game finished) and their faders, the switch between garage and
// map, the garage tutorial shown after the tutorial level, the music, sound and language buttons, and Play,
// which fades to black and starts the current level and section. Published as I (the first one wins).
//
// It keeps no flag of which window is open: the scene's faders and catchers cover what lies behind a
// window, and CloseActualWindow finds the open window by which window objects are active.
#include <array>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "menu/CoinAnimator.h"

namespace engine {
class Button;
class CanvasScaler;
class Image;
class RectTransform;
class RichText;
class SceneObject;
struct Sprite;
}  // namespace engine

namespace game {

class CarUIObject;

// MenuController: single controller of the menu scene's garage, windows and tutorial.
class MenuController : public engine::Behaviour {
public:
    // Screens nearer to square than this (4:3, 16:10: 1.3 < width ÷ height ≤ 1.6) match the canvases by
    // width and lower the showcase cars.
    static constexpr float kNearSquareMinRatio = 1.3f;
    static constexpr float kNearSquareMaxRatio = 1.6f;
    static constexpr float kNearSquareMatch = 0.0f;
    static constexpr float kNearSquareBarsMatch = 0.1f;
    // Canvas units the showcase cars are lowered by on near-square screens.
    static constexpr float kNearSquareCarDrop = 100.0f;
    // Alpha of the window faders behind a window.
    static constexpr float kWindowFaderAlpha = 0.65f;
    // Where the windows rest and where they leave to (anchored positions, canvas units).
    static constexpr engine::Vec2 kWindowShown{0.0f, 0.0f};
    static constexpr float kSettingsOutY = 900.0f;
    static constexpr float kQuitOutY = 900.0f;
    static constexpr float kResetOutY = 950.0f;
    static constexpr float kGameFinishedOutY = 1000.0f;
    // The Play and Map buttons' backgrounds rest at this y and leave to kButtonsOutY.
    static constexpr float kButtonsInY = 117.0f;
    static constexpr float kButtonsOutY = 900.0f;
    // Seconds: the reveal waits this long before lifting the top fader; the map's progress animation
    // starts this long after the fader has gone.
    static constexpr float kRevealDelay = 1.0f;
    static constexpr float kMapAnimationDelay = 0.5f;
    // The fader stays opaque this long before it fades out again (tutorial picture, map switch).
    static constexpr float kFaderHoldSeconds = 0.4f;
    // The tutorial picture's garage button pulses to this scale, a half-cycle per kPulseSeconds, from
    // kPulseDelay seconds after the reveal; pressing it shrinks it away in kShrinkSeconds.
    static constexpr float kPulseScale = 1.1f;
    static constexpr float kPulseSeconds = 0.25f;
    static constexpr float kPulseDelay = 2.0f;
    static constexpr float kShrinkSeconds = 0.25f;
    static constexpr float kTutorialImgOutDelay = 1.5f;
    // The settings' reset and rate-us buttons: their window comes in this long after the settings window
    // started to leave.
    static constexpr float kResetWindowDelay = 0.2f;
    // Interstitials asked for by Play and by leaving the map: native interstitial at this position.
    static constexpr int kInterstitialPosition = 3;

    // The single menu controller; null while no menu scene is loaded.
    static inline engine::Ref<MenuController> I;

    // Scene references, set by the scene's builder.
    std::vector<engine::Ref<CarUIObject>> carUIObjects;  // one showcase car per Car value, by car id
    engine::Ref<engine::Button> playBtn, mapBtn;
    engine::Ref<engine::RectTransform> playBtnBg, mapBtnBg;
    engine::Ref<engine::RectTransform> settingsWindow, quitWindow;
    // menuFader: behind the reset and game-finished windows and over the map switch; windowFader: behind
    // settings and quit; topFader: over everything at scene start, at Play and in the tutorial.
    engine::Ref<engine::Image> menuFader, windowFader, topFader;
    engine::Ref<engine::RichText> coinText, stageText;
    engine::Ref<engine::Image> musicBtnBg, soundBtnBg, ghostBtnBg;
    // Marks over the music, sound and ghost buttons while they are off.
    engine::Ref<engine::SceneObject> musicDisGO, soundDisGO, ghostDisGO;
    // Element 0 while switched on, element 1 while off.
    std::array<const engine::Sprite*, 2> musicSoundBgSprites{};  // not owning: the sprite library's
    engine::Ref<engine::RichText> gameNameText;
    engine::Ref<engine::Image> languageImg;
    std::vector<const engine::Sprite*> languageSprites;  // not owning; by language index
    engine::Ref<engine::Button> resetProgressBtn;
    engine::Ref<engine::RectTransform> resetWindow, gameFinishedWindow;
    // Tutorial arrows pointing at the Fuel item, the buy button and the Play button.
    engine::Ref<engine::SceneObject> upgradeTutorialArrowsParenth, buyButtonTutorialArrowsParenth,
        playButtonTutorialArrowsParenth;
    engine::Ref<engine::SceneObject> tutorialLevelFinishedImg;
    engine::Ref<engine::Button> tutorialGarageBtn;
    engine::Ref<engine::CanvasScaler> carCanvas, topBottomAndBottomBarCanvas, windowCanvasScaling,
        mapCanvasScaling;
    engine::Ref<engine::RectTransform> carCanvasRT;

    float aspectRatio = 0.0f;  // screen width ÷ height at start
    CoinAnimator::NumberFormat nfi;
    static constexpr int elementsToInit = 2;
    int elementsInited = 0;

    // The near-square screen rule for a ratio (width ÷ height).
    static bool IsNearSquare(float ratio);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void InitMenu();
    void OnElementInited();
    void UpdateCoinText();
    void SetActualCar();
    void SetActualCar(int carID);
    void SetCar();
    engine::Ref<CarUIObject> GetCarUIObject(int cardID) const;
    void SetStageName();
    // The stage word, " ", level, "-", section: e.g. "STAGE 2-3".
    static std::string StageName();
    void InitSettingsWindow();
    void MusicButtonPressed();
    void SoundButtonPressed();
    // The ghost of the section's best run: shown from the next run on.
    void GhostButtonPressed();
    void RollLanguageLeft();
    void RollLanguageRight();
    // Where the language buttons move the index (within the first two languages).
    static int LanguageLeftOf(int index);
    static int LanguageRightOf(int index);
    void PlayButtonPressed();
    void CloseActualWindow();

    void SettingsWindowIn();
    void SettingsWindowOut();
    // The settings' Controls button: the Controls window takes the settings' place; closing it brings the
    // settings back.
    void ControlsWindowIn();
    void ControlsWindowOut();
    void QuitWindowIn();
    void QuitWindowOut();
    void QuitGame();
    void ResetWindowIn(float delay);
    void ResetWindowOut(float delay);
    void ResetProgress();
    void GameFinishedWindowIn(float delay);
    void GameFinishedWindowOut();
    void MapIn();
    void MapOut();
    void MapAndPlayButtonsIn(float delay);
    void MapAndPlayButtonsOut(float delay);
    void TutorialLevelImgOut(float delay);

    // The desktop's back key (Esc, pad B): the close action without its click when nothing is to close;
    // the reset window's No when it is open; on the map its garage button; in the garage with nothing
    // open, the quit window.
    void BackPressed();
    bool MapShown() const;
    // One of the menu's windows (or the upgrade window) is shown.
    bool AnyWindowShown() const;

private:
    void ApplyNearSquareRule();
    void ChangeLanguageTo(int index);
    // The close action's search: closes the frontmost open and still window; false when none.
    bool CloseFrontWindow();
    void SwitchMap(bool show);
};

}  // namespace game
