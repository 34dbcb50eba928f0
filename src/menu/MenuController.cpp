/*
 * Runs the garage screen from scene start to the fade into a run. Awake adapts the canvases to the
 * screen, Start fills in texts, car and settings, and OnElementInited counts two signals before
 * the top fader lifts, so nothing is revealed half built. From then on the button handlers drive
 * it: windows slide through UIAnimation while a fader dims what is behind them, and closing looks
 * for a window that is active and at rest. Work that must stay hidden, such as swapping garage and
 * map or starting the run, sits in the completion callback of a fade to opaque.
 */
#include "menu/MenuController.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/PlatformBridge.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/ScreenSize.h"
#include "localization/TextManager.h"
#include "menu/MenuAdController.h"
#include "menu/MenuMusicController.h"
#include "menu/MenuTextController.h"
#include "menu/RateUsWindow.h"
#include "menu/UIAnimation.h"
#include "menu/garage/CarUIObject.h"
#include "menu/garage/UpgradePanelController.h"
#include "menu/garage/UpgradeUIObject.h"
#include "menu/garage/UpgradeWindow.h"
#include "menu/map/MapController.h"
#include "services/SDKManager.h"
#include "startup/GameController.h"
#include "state/CoinManager.h"
#include "state/GameDataManager.h"
#include "state/SoundManager.h"

namespace game {
namespace {

// A null ref counts as a closed window, so a scene built without one of the windows just passes
// over it.
bool Active(const engine::Ref<engine::RectTransform>& window) {
    return window && window->gameObject().activeSelf();
}

// Open and not moving: the close action and the taps on a window's buttons wait for its motion to end.
bool OpenAndStill(const engine::Ref<engine::RectTransform>& window) {
    return Active(window) && !UIAnimation::IsTweening(*window);
}

void PlayClick() {
    if (MenuMusicController::I) MenuMusicController::I->PlayClickSound();
}

void SetActive(const engine::Ref<engine::SceneObject>& object, bool active) {
    if (object) object->SetActive(active);
}

void SetInteractable(const engine::Ref<engine::Button>& button, bool interactable) {
    if (button) button->SetInteractable(interactable);
}

// Without a gateway no ad is asked for and the caller carries on: Play and leaving the map do not
// depend on it.
void RequestInterstitial() {
    if (SDKManager* gateway = SDKManager::Instance.Get())
        gateway->AdHandle(ShowAdType::showNativeInterstitialAd, MenuController::kInterstitialPosition);
}

}  // namespace

// The lower bound is excluded and the upper one included. 1920 x 1200 divides to the same float as
// 1.6f and still counts; 1280 x 1024 (1.25) and 1920 x 1080 (about 1.78) do not.
bool MenuController::IsNearSquare(float ratio) {
    return ratio > kNearSquareMinRatio && ratio <= kNearSquareMaxRatio;
}

void MenuController::Awake() {
    if (!I) I = this;
    const engine::Vec2 screen = engine::ScreenSize::Current();
    aspectRatio = screen.x / screen.y;
    ApplyNearSquareRule();
}

// Must run once per scene: the cars are lowered relative to where they stand, so a second call
// would take them down 200 units instead of 100.
void MenuController::ApplyNearSquareRule() {
    if (!IsNearSquare(aspectRatio)) return;
    // The list holds copies of the refs, but they point at the same scalers, so the setting
    // reaches the real canvases.
    for (const auto& scaler : {windowCanvasScaling, carCanvas, mapCanvasScaling}) {
        if (scaler) scaler->SetMatchWidthOrHeight(kNearSquareMatch);
    }
    if (topBottomAndBottomBarCanvas) topBottomAndBottomBarCanvas->SetMatchWidthOrHeight(kNearSquareBarsMatch);
    for (const auto& car : carUIObjects) {
        auto* rect = car ? engine::RectTransform::Of(car->gameObject()) : nullptr;
        if (rect) rect->SetAnchoredPosition(rect->anchoredPosition() - engine::Vec2{0.0f, kNearSquareCarDrop});
    }
}

// InitMenu reaches the panel, the map and the music through their I, so those must be published by
// now; one that is still null is passed over or its signal taken as given.
void MenuController::Start() { InitMenu(); }

void MenuController::OnDestroy() {
    // Only the published instance clears I; destroying a duplicate leaves the working one in
    // place.
    if (I == this) I = nullptr;
}

// Meant to run once per instance: another call would add both listeners again, and elementsInited
// is not set back to zero.
void MenuController::InitMenu() {
    if (coinText) coinText->SetText(CoinAnimator::CoinText(CoinManager::coins, nfi));
    SetStageName();
    SetActualCar();
    InitSettingsWindow();
    if (MenuMusicController::I) MenuMusicController::I->InitMusic();
    if (MenuAdController::I) MenuAdController::I->SetAdButton();
    // The signals may come after this scene is gone (a quick scene change): the listeners hold a ref.
    engine::Ref<MenuController> self(this);
    auto inited = [self] {
        if (self) self->OnElementInited();
    };
    if (UpgradePanelController* panel = UpgradePanelController::I.Get()) {
        // The listener goes in before Init, so a signal raised during Init itself is counted too.
        // The map below follows the same order.
        panel->OnInit.AddListener(inited);
        panel->Init();
    } else {
        engine::Log::Warning("MenuController: no upgrade panel; its signal is taken as given");
        // The missing panel's signal is counted here; otherwise the count would stop at 1 and the
        // reveal would never come.
        OnElementInited();
    }
    if (MapController* map = MapController::I.Get()) {
        MapController::OnMapInit.AddListener(inited);
        map->Init();
    } else {
        engine::Log::Warning("MenuController: no map; its signal is taken as given");
        OnElementInited();
    }
    if (MenuTextController::I) MenuTextController::I->SetTexts();
}

void MenuController::OnElementInited() {
    // Passes on exactly the second signal: the first makes the count 1 and returns, the second
    // makes it 2 and goes on, and a third would make it 3 and return. The reveal therefore runs
    // once, whichever of panel and map is ready first.
    if (++elementsInited != elementsToInit) return;
    const bool levelUp = GameController::isLevelUp;
    if (!topFader) return;
    engine::Image& fader = *topFader;
    fader.gameObject().SetActive(true);
    // Made fully opaque first, so the switch to the map below cannot be seen.
    fader.SetColor(fader.color().WithAlpha(1.0f));
    MapController* map = MapController::I.Get();
    // After a level-up the reveal opens on the map instead of the garage. The map is put into its
    // state from before the progress while still covered, and the animation is started from the
    // fade's callback, so the player sees the whole of it.
    if (levelUp && map) {
        map->ShowMap(true);
        map->SetMapBeforeAnimation();
        UIAnimation::FadeOutImage(fader, fader.color(), kRevealDelay, [] {
            if (MapController::I) MapController::I->AnimateMap(kMapAnimationDelay);
        });
    } else {
        UIAnimation::FadeOutImage(fader, fader.color(), kRevealDelay);
    }

    if (!GameDataManager::ShowTutorial()) return;
    SetActive(tutorialLevelFinishedImg, true);
    // With Play and Map switched off, the garage button on the tutorial picture is the way on.
    SetInteractable(playBtn, false);
    SetInteractable(mapBtn, false);
    SetActive(upgradeTutorialArrowsParenth, true);
    if (!tutorialGarageBtn) return;
    engine::Button& garage = *tutorialGarageBtn;
    engine::Ref<MenuController> self(this);
    // The button keeps just the one listener added below, so one tap gives one call.
    garage.onClick.RemoveAllListeners();
    garage.onClick.AddListener([self] {
        if (self) self->TutorialLevelImgOut(kTutorialImgOutDelay);
    });
    engine::Ref<engine::SceneObject> button(garage.gameObject());
    // The pulse is relative to the button's own scale: built at 0.8, it swings between 0.8 and
    // 0.88. It has no end of its own and runs until TutorialLevelImgOut kills it or Play kills all
    // tweens.
    const engine::Vec3 scale = garage.transform().LocalScale();
    engine::TweenShortcuts::DoScale(garage.transform(), scale * kPulseScale, kPulseSeconds)
        .SetDelay(kPulseDelay)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .OnStart([button] {
            if (button) button->SetActive(true);
        });
}

void MenuController::TutorialLevelImgOut(float delay) {
    // Does nothing once the picture is gone, so callers need not know whether the tutorial is on.
    if (!tutorialLevelFinishedImg || !tutorialLevelFinishedImg->activeSelf()) return;
    if (tutorialGarageBtn) {
        engine::Button& garage = *tutorialGarageBtn;
        // The picture stays active until the fade has covered it, so a second tap during the delay
        // would still pass the check above. Disabling the button and dropping its listener
        // prevents that.
        garage.SetInteractable(false);
        garage.onClick.RemoveAllListeners();
        // The pulse has to go before the shrink starts: both write the same scale, and an endless
        // pulse would keep bringing the button back.
        engine::TweenManager::Get().Kill(engine::TweenId(garage.transform()));
        engine::TweenShortcuts::DoScale(garage.transform(), 0.0f, kShrinkSeconds);
    }
    if (topFader) {
        engine::Image* fader = topFader.Get();  // not owning; the tweens end with their target
        engine::Ref<engine::SceneObject> picture = tutorialLevelFinishedImg;
        // Three steps in a row: after the delay the fader goes opaque, the picture is switched off
        // behind it, and after the hold the fader lifts on the garage. The callback captures the
        // fader and the picture rather than this controller.
        UIAnimation::FadeInImage(*fader, fader->color(), delay, 1.0f, [fader, picture] {
            SetActive(picture, false);
            UIAnimation::FadeOutImage(*fader, fader->color(), kFaderHoldSeconds);
        });
    }
    if (GameDataManager::I) GameDataManager::I->SetIntro(false);
}

// To be called after the balance has changed. The upgrade prices are recoloured together with the
// text, so both follow the same number of coins.
void MenuController::UpdateCoinText() {
    if (coinText) coinText->SetText(CoinAnimator::CoinText(CoinManager::coins, nfi));
    if (UpgradePanelController::I) UpgradePanelController::I->SetUpgradesPriceColor();
}

void MenuController::SetActualCar() {
    if (GameDataManager::I) SetActualCar(GameDataManager::I->CarID());
}

// The position in the list is the car id. With three cars and id 1, car 1 is set and cars 0 and 2
// are hidden; an id outside the list matches none, and all of them are hidden.
void MenuController::SetActualCar(int carID) {
    for (size_t i = 0; i < carUIObjects.size(); ++i) {
        CarUIObject* car = carUIObjects[i].Get();
        if (!car) continue;
        if (static_cast<int>(i) == carID) {
            car->Set();
        } else {
            car->gameObject().SetActive(false);
        }
    }
}

// Sets the current car again without touching the others, which is enough when the car itself has
// not changed.
void MenuController::SetCar() {
    if (!GameDataManager::I) return;
    if (CarUIObject* car = GetCarUIObject(GameDataManager::I->CarID()).Get()) car->Set();
}

engine::Ref<CarUIObject> MenuController::GetCarUIObject(int cardID) const {
    // Tested before the cast, because -1 as size_t would be a huge index. Callers get an empty ref
    // and have to check it.
    if (cardID < 0 || cardID >= static_cast<int>(carUIObjects.size())) return {};
    return carUIObjects[static_cast<size_t>(cardID)];
}

std::string MenuController::StageName() {
    const GameDataManager* state = GameDataManager::I.Get();
    // Without game data the name falls back to level 1, section 1.
    const int level = state ? state->LevelID() : 1;
    const int section = state ? state->SectionID() : 1;
    return TextManager::stageText + " " + std::to_string(level) + "-" + std::to_string(section);
}

void MenuController::SetStageName() {
    if (stageText) stageText->SetText(StageName());
}

// Brings the window's look in line with the stored settings without switching any of them.
void MenuController::InitSettingsWindow() {
    const bool music = SoundManager::IsMusicEnabled();
    const bool sound = SoundManager::IsSoundEnabled();
    SetActive(musicDisGO, !music);
    SetActive(soundDisGO, !sound);
    if (musicBtnBg) musicBtnBg->SetSprite(musicSoundBgSprites[music ? 0 : 1]);
    if (soundBtnBg) soundBtnBg->SetSprite(musicSoundBgSprites[sound ? 0 : 1]);
    if (gameNameText) {
        const engine::BuildSettings& build = engine::PlatformBridge::Get().Build();
        gameNameText->SetText(build.productName + " - " + build.version);
    }
    // Both ends are checked before the index is used; for a language without a sprite the image
    // keeps the one it has.
    if (languageImg && TextManager::languageIdx >= 0 &&
        TextManager::languageIdx < static_cast<int>(languageSprites.size()))
        languageImg->SetSprite(languageSprites[static_cast<size_t>(TextManager::languageIdx)]);
    SetInteractable(resetProgressBtn, GameDataManager::I && GameDataManager::I->GameFinished());
}

void MenuController::MusicButtonPressed() {
    PlayClick();
    SoundManager::EnableMusic(!SoundManager::IsMusicEnabled());
    // Read back after the switch, so the sprite, the mark and the music follow what SoundManager
    // now reports.
    const bool on = SoundManager::IsMusicEnabled();
    if (musicBtnBg) musicBtnBg->SetSprite(musicSoundBgSprites[on ? 0 : 1]);
    if (MenuMusicController* music = MenuMusicController::I.Get()) {
        if (on) {
            music->PlayBackgroundMusic();
        } else {
            music->StopBackgroundMusic();
        }
    }
    SetActive(musicDisGO, !on);
}

void MenuController::SoundButtonPressed() {
    // Switched first, so the click is heard only when sound was just switched on.
    SoundManager::EnableSound(!SoundManager::IsSoundEnabled());
    PlayClick();
    const bool on = SoundManager::IsSoundEnabled();
    if (soundBtnBg) soundBtnBg->SetSprite(musicSoundBgSprites[on ? 0 : 1]);
    SetActive(soundDisGO, !on);
}

// Goes round within 0 and 1: 1 gives 0, and 0 gives 1. A higher index only steps down by one, so 3
// gives 2.
int MenuController::LanguageLeftOf(int index) { return index >= 1 ? index - 1 : 1; }

// On 0 and 1 this gives the same result as the left step, but any higher index goes straight back
// to 0.
int MenuController::LanguageRightOf(int index) { return index > 0 ? 0 : index + 1; }

void MenuController::RollLanguageLeft() { ChangeLanguageTo(LanguageLeftOf(TextManager::languageIdx)); }

void MenuController::RollLanguageRight() { ChangeLanguageTo(LanguageRightOf(TextManager::languageIdx)); }

// The index must not be negative, as only its upper end is checked before the cast. It is stored
// first because SaveLanguageIdx takes no argument, and the labels are set last, once the new
// language is loaded.
void MenuController::ChangeLanguageTo(int index) {
    PlayClick();
    TextManager::languageIdx = index;
    if (languageImg && index < static_cast<int>(languageSprites.size()))
        languageImg->SetSprite(languageSprites[static_cast<size_t>(index)]);
    TextManager::SaveLanguageIdx();
    TextManager::ChangeLanguage(index);
    if (MenuTextController::I) MenuTextController::I->SetTexts();
}

void MenuController::PlayButtonPressed() {
    if (SDKManager* gateway = SDKManager::Instance.Get()) {
        // A press that finds isFirst false asks for no ad and sets it; a press that finds it true
        // does ask. The flag lives in the gateway, not in this scene's controller.
        if (gateway->isFirst) RequestInterstitial();
        gateway->isFirst = true;
    }
    // Stops window slides, fades and the tutorial pulse, so none of their callbacks interferes
    // with leaving. It has to come before the music's fade-out and the fade to black: those are
    // tweens as well, and killing them would mean the run never starts.
    engine::TweenManager::Get().KillAll();
    PlayClick();
    if (MenuMusicController::I) MenuMusicController::I->StopBackgroundMusic();
    if (topFader) {
        engine::Image& fader = *topFader;
        // KillAll may have caught the fader halfway through the reveal, so it is set clear and the
        // fade to black always covers the full range.
        fader.SetColor(fader.color().WithAlpha(0.0f));
        UIAnimation::FadeInImage(fader, fader.color(), 0.0f, 1.0f, [] {
            // What is left of the music's fade is cut before the run starts, as the two fades need
            // not end together.
            if (MenuMusicController::I) MenuMusicController::I->KillAllAudioTween();
            if (GameController::I) GameController::I->PlayGame();
        });
    }
    // Before the fade ends, so the level started is the current section rather than the tutorial.
    if (GameDataManager::ShowTutorial() && GameDataManager::I) {
        GameDataManager::I->SetTutorial(false);
        SetActive(playButtonTutorialArrowsParenth, false);
    }
}

void MenuController::CloseActualWindow() {
    PlayClick();
    CloseFrontWindow();
}

// Closes at most one window per call, in the order settings, upgrade, quit, game finished, rate
// us. A window that is still moving is passed over and the search goes on to the next.
bool MenuController::CloseFrontWindow() {
    if (OpenAndStill(settingsWindow)) {
        SettingsWindowOut();
        return true;
    }
    UpgradeWindow* upgrade = UpgradeWindow::I.Get();
    UpgradePanelController* panel = UpgradePanelController::I.Get();
    // While its close button is hidden the upgrade window does not count as closable; the back key
    // in the garage then ends at AnyWindowShown and does nothing.
    if (upgrade && OpenAndStill(upgrade->window) && upgrade->closeButton &&
        upgrade->closeButton->gameObject().activeSelf()) {
        if (panel) {
            // The window is not moved from here: the active upgrade's item gets the click and does
            // the closing. The request counts as handled even if there is no such item.
            if (UpgradeUIObject* item = panel->GetUpgradeUIObject(panel->activeUpgrade).Get()) item->OnClick();
        }
        return true;
    }
    if (OpenAndStill(quitWindow)) {
        QuitWindowOut();
        return true;
    }
    if (OpenAndStill(gameFinishedWindow)) {
        GameFinishedWindowOut();
        return true;
    }
    if (RateUsWindow* rateUs = RateUsWindow::I.Get(); rateUs && rateUs->IsOpenAndStill()) {
        rateUs->HideRateUs(0.0f);
        return true;
    }
    return false;
}

void MenuController::SettingsWindowIn() {
    PlayClick();
    if (settingsWindow) UIAnimation::MoveInRect(*settingsWindow, kWindowShown, 0.0f);
    if (windowFader) UIAnimation::FadeInImage(*windowFader, windowFader->color(), 0.0f, kWindowFaderAlpha);
}

// Makes no sound of its own: CloseActualWindow and BackPressed both play the click, and it would
// otherwise be heard twice.
void MenuController::SettingsWindowOut() {
    if (settingsWindow) UIAnimation::MoveOutRect({0.0f, kSettingsOutY}, *settingsWindow, 0.0f);
    if (windowFader) UIAnimation::FadeOutImage(*windowFader, windowFader->color(), 0.0f);
}

void MenuController::QuitWindowIn() {
    if (quitWindow) UIAnimation::MoveInRect(*quitWindow, kWindowShown, 0.0f);
    if (windowFader) UIAnimation::FadeInImage(*windowFader, windowFader->color(), 0.0f, kWindowFaderAlpha);
}

void MenuController::QuitWindowOut() {
    if (quitWindow) UIAnimation::MoveOutRect({0.0f, kQuitOutY}, *quitWindow, 0.0f);
    if (windowFader) UIAnimation::FadeOutImage(*windowFader, windowFader->color(), 0.0f);
}

void MenuController::QuitGame() {
    // Every change is already in the store (each write is durable when it returns): the program only
    // has to leave its frame loop.
    engine::Log::Info("MenuController: quit");
    engine::Application::Quit();
}

// Only the window waits for the delay; the dimming starts at once. It uses menuFader because the
// settings window may be leaving at that moment, fading windowFader out.
void MenuController::ResetWindowIn(float delay) {
    if (resetWindow) UIAnimation::MoveInRect(*resetWindow, kWindowShown, delay);
    if (menuFader) UIAnimation::FadeInImage(*menuFader, menuFader->color(), 0.0f, kWindowFaderAlpha);
}

void MenuController::ResetWindowOut(float delay) {
    if (resetWindow) UIAnimation::MoveOutRect({0.0f, kResetOutY}, *resetWindow, delay);
    if (menuFader) UIAnimation::FadeOutImage(*menuFader, menuFader->color(), 0.0f);
}

void MenuController::ResetProgress() {
    // The data is reset first, since the car id, the stage name and the finished state read below
    // come from it.
    if (GameController::I) GameController::I->ResetGameData();
    SetActualCar();
    SetStageName();
    if (UpgradePanelController::I) UpgradePanelController::I->SetUpgradeUIObjects();
    if (MapController::I) MapController::I->ResetMap();
    // The game is no longer finished: the settings' reset button goes back to waiting for that.
    SetInteractable(resetProgressBtn, GameDataManager::I && GameDataManager::I->GameFinished());
    ResetWindowOut(0.0f);
}

// Window and fader share the delay here, so the screen stays clear until the window comes, unlike
// the reset window.
void MenuController::GameFinishedWindowIn(float delay) {
    if (gameFinishedWindow) UIAnimation::MoveInRect(*gameFinishedWindow, kWindowShown, delay);
    if (menuFader) UIAnimation::FadeInImage(*menuFader, menuFader->color(), delay, kWindowFaderAlpha);
}

void MenuController::GameFinishedWindowOut() {
    if (gameFinishedWindow) UIAnimation::MoveOutRect({0.0f, kGameFinishedOutY}, *gameFinishedWindow, 0.0f);
    if (menuFader) {
        // The map's garage button is given back only when the fader has gone. Until then the back
        // key cannot leave the map either, as BackPressed asks whether that button is
        // interactable.
        UIAnimation::FadeOutImage(*menuFader, menuFader->color(), 0.0f, [] {
            if (MapController::I && MapController::I->mapGarageBtn)
                MapController::I->mapGarageBtn->SetInteractable(true);
        });
    }
}

void MenuController::MapIn() {
    // Checked before the click, so a press during the tutorial is silent.
    if (GameDataManager::ShowTutorial()) return;
    PlayClick();
    SwitchMap(true);
}

void MenuController::MapOut() {
    // Asked for on each way out of the map, without the isFirst test that Play makes.
    RequestInterstitial();
    PlayClick();
    SwitchMap(false);
}

// Garage and map are swapped while menuFader is opaque, and the hold after it gives the new view a
// moment before it shows. The map's garage button is switched together with the map, so it is
// usable only while the map is up.
void MenuController::SwitchMap(bool show) {
    if (!menuFader) return;
    engine::Image* fader = menuFader.Get();  // not owning; the tweens end with their target
    UIAnimation::FadeInImage(*fader, fader->color(), 0.0f, 1.0f, [fader, show] {
        if (MapController* map = MapController::I.Get()) {
            map->ShowMap(show);
            if (map->mapGarageBtn) map->mapGarageBtn->SetInteractable(show);
        }
        UIAnimation::FadeOutImage(*fader, fader->color(), kFaderHoldSeconds);
    });
}

bool MenuController::MapShown() const {
    const MapController* map = MapController::I.Get();
    return map && map->map && map->map->activeSelf();
}

// Only y is animated; each background keeps its own x. One at x = -200 comes to rest at (-200,
// 117) and leaves to (-200, 900).
void MenuController::MapAndPlayButtonsIn(float delay) {
    for (const auto& rect : {playBtnBg, mapBtnBg}) {
        if (rect) UIAnimation::MoveInRect(*rect, {rect->anchoredPosition().x, kButtonsInY}, delay);
    }
    if (GameDataManager::ShowTutorial()) SetActive(playButtonTutorialArrowsParenth, true);
}

void MenuController::MapAndPlayButtonsOut(float delay) {
    for (const auto& rect : {playBtnBg, mapBtnBg}) {
        if (rect) UIAnimation::MoveOutRect({rect->anchoredPosition().x, kButtonsOutY}, *rect, delay);
    }
}

// Works from front to back and stops at the first thing that answers: a closable window, the reset
// window, the map, and last the quit window. The click is played here only when a window was
// closed.
void MenuController::BackPressed() {
    if (CloseFrontWindow()) {
        PlayClick();
        return;
    }
    // The reset window is not among the windows of the close action; the back key answers it with No.
    if (OpenAndStill(resetWindow)) {
        PlayClick();
        ResetWindowOut(0.0f);
        return;
    }
    // Returns whether or not the button could be pressed, so the quit window does not open over
    // the map.
    if (MapShown()) {
        // On the map the back key is its garage button, while that can be pressed (not during the map's
        // progress animation).
        const MapController* map = MapController::I.Get();
        if (map && map->mapGarageBtn && map->mapGarageBtn->IsInteractable()) map->mapGarageBtn->onClick.Invoke();
        return;
    }
    // A window still sliding was refused above because it was not at rest, but it is active and is
    // caught here. The press is dropped instead of bringing the quit window in on top.
    if (AnyWindowShown()) return;
    if (tutorialLevelFinishedImg && tutorialLevelFinishedImg->activeSelf()) return;
    // topFader lies over everything, so during the reveal the quit window would open unseen
    // beneath it.
    if (topFader && topFader->gameObject().activeSelf()) return;
    QuitWindowIn();
}

// Asks only whether a window is active, moving or not, and includes the reset window, so it is
// wider than the search in CloseFrontWindow.
bool MenuController::AnyWindowShown() const {
    for (const auto& window : {settingsWindow, quitWindow, resetWindow, gameFinishedWindow}) {
        if (Active(window)) return true;
    }
    if (UpgradeWindow::I && Active(UpgradeWindow::I->window)) return true;
    return RateUsWindow::I && RateUsWindow::I->window && RateUsWindow::I->window->gameObject().activeSelf();
}

}  // namespace game
