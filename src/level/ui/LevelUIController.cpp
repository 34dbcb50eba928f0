/*
 * Runs the in-level interface: it sets up the progress bar and dials at level start, moves them as
 * the car drives, and passes presses of the driving buttons to the car. Init has to run after the
 * level's car is in place; it works out the bar's scale and the needles' units, then sets
 * updateEnabled, and from then on LateUpdate turns the car's position, fuel, speed and turbo into
 * fill and angles. Button handlers go the other way, to CarController, with the tutorial's hooks
 * called on the way. Warnings, slow motion, result screens and sound settings are handed to their
 * own classes. Widget references may be empty, and the code skips those that are.
 */
#include "level/ui/LevelUIController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/prefs/Preferences.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/ScreenSize.h"
#include "engine/ui/kit/GraphicTweens.h"
#include "level/LevelController.h"
#include "level/LevelMusicController.h"
#include "level/ui/DistanceBarLayout.h"
#include "level/ui/HudWarnings.h"
#include "level/ui/NeedleDial.h"
#include "level/ui/ResultScreen.h"
#include "level/ui/SlowMotion.h"
#include "localization/LString.h"
#include "localization/TextManager.h"
#include "run/RunLink.h"
#include "state/CoinManager.h"
#include "state/GameData.h"
#include "state/GameDataManager.h"
#include "state/PrefArrayCodec.h"
#include "state/SoundManager.h"
#include "vehicle/CarController.h"
#include "vehicle/Gun.h"

namespace game {

engine::Ref<LevelUIController> LevelUIController::I;

// --- Set-up ---

void LevelUIController::Awake() {
    // The first instance to wake takes the slot; a later one leaves it alone.
    if (!I) I = this;
}

void LevelUIController::OnDestroy() {
    // Only the instance that holds the slot clears it, so destroying a second one does not cut off
    // the first.
    if (I.Get() == this) I.Reset();
}

// Compares width over height: 1024 × 768 gives 1.33, 1920 × 1080 gives 1.78. Both limits are
// exclusive, and a height of zero or less answers false before the division.
bool LevelUIController::IsNarrowScreen(engine::Vec2 screen) {
    if (screen.y <= 0.0f) return false;
    const float aspect = screen.x / screen.y;
    return aspect > kNarrowMinAspect && aspect < kNarrowMaxAspect;
}

void LevelUIController::Init() {
    // The run starts from this balance; nothing has been counted in this scene yet.
    ResultScreen::balanceAtLevelStart = CoinManager::coins;
    ResultScreen::lastCountedCoins.reset();

    // 1. A 4:3 screen keeps the whole width of the layout (the sides hold the driving buttons).
    if (canvasScaler && IsNarrowScreen(engine::ScreenSize::Current()))
        canvasScaler->SetMatchWidthOrHeight(0.0f);

    // 2. Distance bar; the intro panel belongs to the tutorial.
    const bool tutorial = GameDataManager::ShowTutorial();
    if (intro) intro->SetActive(tutorial);
    if (tutorial) {
        SetTurorialDistanceBar();
    } else {
        SetDistanceBar();
    }

    // 3. Dashboard, music and sound buttons.
    SetDashboard();
    SetPauseWindow();

    // 4. No turbo part, no turbo button.
    if (turboButton) turboButton->gameObject().SetActive(CarHasTurbo());

    // 5. Bullet counter for a car with its gun.
    const bool gun = CarHasGun();
    if (bulletBar) bulletBar->SetActive(gun);
    // CarHasGun has already found both the car and its gun, so the chained access needs no further
    // null check.
    if (gun && LevelController::I) LevelController::I->UpdateBulletCounter(Car()->gun->bullets);

    // 6.
    gameObject().SetActive(true);

    // 7.
    SetTurboTutorialOrFader();

    // 8.
    updateEnabled = true;
}

// Takes one of two ways. If the turbo tutorial is due, the fader goes to kTutorialFaderAlpha and
// stays active behind the window that slides in; otherwise the fader clears completely and
// tutorial.outOfBlack is called. The hook is not called on the turbo tutorial's way.
void LevelUIController::SetTurboTutorialOrFader() {
    engine::Preferences* prefs =
        engine::Preferences::HasCurrent() ? &engine::Preferences::Current() : nullptr;
    // No current preferences or a key never written both count as "not due"; the order of the
    // tests keeps GetBool from being asked in either case.
    const bool showTurboTutorial =
        prefs && prefs->HasKey(kShowTurboTutorialKey) && PrefArrayCodec::GetBool(kShowTurboTutorialKey);
    if (showTurboTutorial) {
        if (fader) FadeInImage(*fader, engine::Color{0.0f, 0.0f, 0.0f, kTutorialFaderAlpha}, kStartFadeDelay);
        if (turboTutorialWindow) {
            engine::RectTransform* window = turboTutorialWindow.Get();  // not owning
            engine::TweenShortcuts::DoProperty(*window, &engine::RectTransform::anchoredPosition,
                                               &engine::RectTransform::SetAnchoredPosition,
                                               engine::Vec2{0.0f, 0.0f}, kTutorialWindowSlideSeconds)
                .SetDelay(kStartFadeDelay)
                .SetUpdate(true)
                .OnStart([window] { window->gameObject().SetActive(true); });
        }
        // Cleared as soon as the slide is set up, not when it ends, so the window is not shown
        // again even if the level is left early.
        PrefArrayCodec::SetBool(kShowTurboTutorialKey, false);
        return;
    }
    // The scene comes out of black; FadeOutImage hides the fader at the end, and in the tutorial the
    // intro starts typing once the story can be read.
    std::function<void()> outOfBlack = tutorial.outOfBlack ? tutorial.outOfBlack : [] {};
    if (fader) {
        FadeOutImage(*fader, engine::Color{0.0f, 0.0f, 0.0f, 0.0f}, kStartFadeDelay, outOfBlack);
    } else {
        // With no fader there is no tween to wait for, so the hook runs at once and the tutorial
        // still gets its signal.
        outOfBlack();
    }
}

// Looks for the data in order: the object's own gameData, then the manager's, then the shipped
// set. The last step means callers get a usable reference even in a scene without a manager.
const GameData& LevelUIController::Data() const {
    if (gameData) return *gameData;
    if (GameDataManager::I && GameDataManager::I->gameData) return *GameDataManager::I->gameData;
    return GameData::Shipped();
}

// Keeps the marker's height, since markers sit at different ones: LevelHud puts the car marker at
// y 8 and the flags at y 0.
void LevelUIController::SetMarkerX(engine::RectTransform& marker, float x) {
    marker.SetAnchoredPosition({x, marker.anchoredPosition().y});
}

// Places the bar for a normal level. DistanceBarLayout does the sums; sectionLength,
// startFillAmount and sectionLevelBarLengthRate are kept because UpdateProgress builds on them.
// Without a manager the bar is laid out for level 1, section 1 with a best distance of 0.
void LevelUIController::SetDistanceBar() {
    if (!distanceBar) return;
    const GameDataManager* state = GameDataManager::I.Get();
    const int level = state ? state->LevelID() : 1;
    const int section = state ? state->SectionID() : 1;
    const float best = state && bestDistanceMarker ? state->GetBestDistance(level, section) : 0.0f;
    distanceBarLength = distanceBar->rectTransform().Width();
    const DistanceBarLayout bar = DistanceBarLayout::For(Data(), level, section, distanceBarLength,
                                                         distanceBarTents.size(), startFillAmount, best);

    distanceBar->SetFillAmount(0.0f);
    if (distanceBarActualDistanceMarker) SetMarkerX(*distanceBarActualDistanceMarker, 0.0f);
    for (size_t i = 0; i < distanceBarTents.size(); ++i) {
        if (distanceBarTents[i]) SetMarkerX(*distanceBarTents[i], bar.tentX[i]);
    }
    sectionLength = bar.sectionLength;
    startFillAmount = bar.startFill;
    sectionLevelBarLengthRate = bar.sectionShare;
    distanceBar->SetFillAmount(startFillAmount);
    const float currentX = distanceBar->fillAmount() * distanceBarLength;
    if (distanceBarActualDistanceMarker) SetMarkerX(*distanceBarActualDistanceMarker, currentX);
    // bestFromStart is measured from where this section begins on the bar, so the start's x is
    // added. On a bar 840 wide with a start fill of 1/3, currentX is 280, and a best of 100 lands
    // at 380.
    if (bestDistanceMarker) SetMarkerX(*bestDistanceMarker, bar.bestFromStart + currentX);

    // A check value: the level's markers should lie one section length apart.
    if (LevelController::I && LevelController::I->startPosition && LevelController::I->finishPosition) {
        // Only logged; progress uses the layout's sectionLength. This is the straight-line
        // distance in three axes, while progress is measured along x.
        const engine::Vec3 d = LevelController::I->finishPosition->transform().Position() -
                               LevelController::I->startPosition->transform().Position();
        engine::Log::Info("section length: {}", std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z));
    }
}

// In the tutorial the whole bar stands for one section: start fill 0, share 1, length taken along
// x from the start marker to the finish marker. If either marker is missing the length stays 0,
// and UpdateProgress then leaves the bar empty.
void LevelUIController::SetTurorialDistanceBar() {
    if (!distanceBar) return;
    distanceBarLength = distanceBar->rectTransform().Width();
    if (distanceBarActualDistanceMarker) SetMarkerX(*distanceBarActualDistanceMarker, 0.0f);
    sectionLength = 0.0f;
    if (LevelController::I && LevelController::I->startPosition && LevelController::I->finishPosition) {
        sectionLength = LevelController::I->finishPosition->transform().Position().x -
                        LevelController::I->startPosition->transform().Position().x;
    }
    startFillAmount = 0.0f;
    distanceBar->SetFillAmount(0.0f);
    sectionLevelBarLengthRate = 1.0f;
    if (bestDistanceMarker) bestDistanceMarker->gameObject().SetActive(false);
    // Only the first and last flags remain, at the two ends. With LevelHud's three flags, the
    // first moves to x 0, the second is hidden and the third goes to the full width. A single flag
    // counts as both and is placed at 0.
    for (size_t i = 0; i < distanceBarTents.size(); ++i) {
        if (!distanceBarTents[i]) continue;
        const bool first = i == 0;
        const bool last = i + 1 == distanceBarTents.size();
        distanceBarTents[i]->gameObject().SetActive(first || last);
        if (first) SetMarkerX(*distanceBarTents[i], 0.0f);
        if (last && !first) SetMarkerX(*distanceBarTents[i], distanceBarLength);
    }
}

// Works out the needles' units once, from the car's capacities and kMaxSpeed, for UpdateNeedles to
// reuse. The needles then get their opening positions: index 0 of a pair is the empty end, index 1
// the full end, so fuel starts full and speed at zero. Turbo starts full only if the car has it.
void LevelUIController::SetDashboard() {
    CarController* car = Car();
    fuelAngleUnit = NeedleDial::Unit(fuelHandLeftRightAngle, car ? car->MaxFuelAmount() : 0.0f);
    turboAngleUnit = NeedleDial::Unit(turboHandLeftRightAngle, car ? car->MaxTurboAmount() : 0.0f);
    maxSpeed = kMaxSpeed;
    speedAngleUnit = NeedleDial::Unit(speedHandLeftRightAngle, maxSpeed);

    if (turboHand)
        SetNeedle(turboHand->transform(),
                  CarHasTurbo() ? turboHandLeftRightAngle[1] : turboHandLeftRightAngle[0]);
    if (speedHand) SetNeedle(speedHand->transform(), speedHandLeftRightAngle[0]);
    if (fuelHand) SetNeedle(fuelHand->transform(), fuelHandLeftRightAngle[1]);
}

// --- Per frame ---

void LevelUIController::LateUpdate() {
    if (!updateEnabled) return;
    UpdateProgress();
    UpdateNeedles();
}

// Adds the driven share of this section to the fill the section started with. With a start fill of
// 1/3, a share of 1/3 and a section 300 long, a car 150 past the start gives 1/3 + 0.5 × 1/3 =
// 0.5, which is x 420 on a bar 840 wide. A sectionLength of 0 returns early, which also avoids
// dividing by it.
void LevelUIController::UpdateProgress() {
    if (!distanceBar || !LevelController::I || !Car() || sectionLength <= 0.0f) return;
    const LevelController& level = *LevelController::I;
    const float startX = level.startPosition ? level.startPosition->transform().Position().x : 0.0f;
    // Clamped at both ends: rolling back behind the start does not take the bar below its starting
    // fill, and passing the finish does not run into the next section.
    const float d = std::clamp(level.CarPositionX() - startX, 0.0f, sectionLength);
    const float fill =
        std::clamp(startFillAmount + d / sectionLength * sectionLevelBarLengthRate, 0.0f, 1.0f);
    distanceBar->SetFillAmount(fill);
    if (distanceBarActualDistanceMarker)
        SetMarkerX(*distanceBarActualDistanceMarker, fill * distanceBarLength);
}

void LevelUIController::SetNeedle(engine::Transform& hand, float angle) { hand.SetLocalRotation(angle); }

void LevelUIController::UpdateNeedles() {
    CarController* car = Car();
    if (!car) return;
    if (fuelHand)
        SetNeedle(fuelHand->transform(),
                  NeedleDial::Angle(fuelHandLeftRightAngle, fuelAngleUnit, car->FuelAmount()));
    const engine::Vec2 v = car->carBody ? car->carBody->velocity() : engine::Vec2{};
    // The length of the velocity, so reversing and falling move the needle as forward driving
    // does. A car without a body reads 0.
    speed = std::sqrt(v.x * v.x + v.y * v.y);
    if (speedHand)
        SetNeedle(speedHand->transform(), NeedleDial::Angle(speedHandLeftRightAngle, speedAngleUnit, speed));
    // Without turbo the needle is left where SetDashboard put it, at the empty end.
    if (turboHand && CarHasTurbo()) {
        SetNeedle(turboHand->transform(),
                  NeedleDial::Angle(turboHandLeftRightAngle, turboAngleUnit, car->TurboAmount()));
    }
}

// --- Controls ---

CarController* LevelUIController::Car() const {
    // Looked up afresh on each call and null when there is no level or no car, so callers have to
    // test the result.
    return LevelController::I ? LevelController::I->carController.Get() : nullptr;
}

// A turbo part that is attached but switched off counts as having none; CarHasGun treats the gun
// the same way.
bool LevelUIController::CarHasTurbo() const {
    CarController* car = Car();
    return car && car->turbo && car->turbo->activeSelf();
}

bool LevelUIController::CarHasGun() const {
    CarController* car = Car();
    return car && car->gun && car->gun->gameObject().activeSelf();
}

// Asks for activity in the hierarchy, so an intro under a hidden parent does not block the
// controls.
bool LevelUIController::IntroShowing() const { return intro && intro->activeInHierarchy(); }

void LevelUIController::GasDown() {
    // The intro panel covers the driving buttons: a key held under it does not start the car either.
    if (IntroShowing()) return;
    // The hook comes before the car and does not depend on one being there.
    if (tutorial.gasDown) tutorial.gasDown();
    if (CarController* car = Car()) car->GasDown();
}

// Releases are not held back by the intro, here and in TurboUp and TurnUp: if the panel opens
// while a button is down, the release must still reach the car, or the control would stay pressed.
void LevelUIController::GasUp() {
    if (CarController* car = Car()) car->GasUp();
}

void LevelUIController::TurboDown() {
    if (IntroShowing()) return;
    // The turbo lesson of the tutorial ends with the first turbo press.
    if (tutorial.turboDown) tutorial.turboDown();
    // The slowMotion flag limits the stop to an effect started through SlowMotionEffect, so later
    // presses do not stop it again.
    if (GameDataManager::ShowTutorial() && slowMotion) StopSlowMotionEffect();
    if (CarController* car = Car()) car->TurboDown();
}

void LevelUIController::TurboUp() {
    if (CarController* car = Car()) car->TurboUp();
}

void LevelUIController::TurnLeft() {
    if (IntroShowing()) return;
    if (CarController* car = Car()) car->RotateLeftDown();
}

void LevelUIController::TurnRight() {
    if (IntroShowing()) return;
    if (CarController* car = Car()) car->RotateRightDown();
}

// The shared release of both tilt buttons; it does not say which of them was let go.
void LevelUIController::TurnUp() {
    if (CarController* car = Car()) car->RotateUp();
}

// --- Bullets and warnings ---

void LevelUIController::UpdateBulletCounterText(int bullets) {
    if (bulletCounterText) bulletCounterText->SetText(std::to_string(bullets));
}

// Does nothing while the same warning is up, so it can be called repeatedly without showing it
// again. The turbo and too-slow versions work alike.
void LevelUIController::ShowNoFuelText() {
    if (!HudWarnings::IsShowing(kNoFuelWarning)) ShowWarningText(kNoFuelWarning);
}

void LevelUIController::ShowNoTurboText() {
    if (!HudWarnings::IsShowing(kNoTurboWarning)) ShowWarningText(kNoTurboWarning);
}

void LevelUIController::ShowTooSlowText() {
    if (!HudWarnings::IsShowing(kTooSlowWarning)) ShowWarningText(kTooSlowWarning);
}

void LevelUIController::HideTooSlowTexT() { HudWarnings::Hide(kTooSlowWarning); }

void LevelUIController::ShowWarningText(int warningId) {
    // Once the run is lost no new warning appears.
    if (RunLink::GameLostFlag()) return;
    const std::string* text = nullptr;  // not owning
    switch (warningId) {
        case kNoFuelWarning:
            text = &TextManager::outOfFuelText;
            break;
        case kNoTurboWarning:
            text = &TextManager::outOfTurboText;
            break;
        case kTooSlowWarning:
            text = &TextManager::tooSlowText;
            break;
        default:
            // Leaves before the text pointer, still null here, would be dereferenced.
            engine::Log::Warning("ShowWarningText: unknown warning {}", warningId);
            return;
    }
    // The whole list of labels is passed along with the id: LevelHud makes two slots for the three
    // warnings above, so an id is not an index into the list.
    HudWarnings::Show(warningTexts, warningId, *text);
}

// --- Slow motion ---

void LevelUIController::SlowMotionEffect() {
    // TurboDown reads this flag to decide whether a press must end the effect. Start and Stop are
    // given the same object, so change them together.
    slowMotion = true;
    SlowMotion::Start(engine::Ref<engine::Object>(this));
}

void LevelUIController::StopSlowMotionEffect() {
    slowMotion = false;
    SlowMotion::Stop(engine::Ref<engine::Object>(this));
}

// --- Music and sound buttons ---

void LevelUIController::ShowGameLostRS() {
    if (resultScreen) resultScreen->ShowGameLostRS();
}

void LevelUIController::ShowSectionFinishedRS(float delay) {
    if (resultScreen) resultScreen->ShowSectionFinishedRS(delay);
}

// Redraws both buttons from SoundManager's settings and keeps no state of its own, so it has to be
// called after a setting changes. btnBgs holds the "on" picture first and the "off" picture
// second.
void LevelUIController::SetPauseWindow() {
    const bool music = SoundManager::IsMusicEnabled();
    const bool sound = SoundManager::IsSoundEnabled();
    if (musicOffIcon) musicOffIcon->SetActive(!music);
    if (soundOffIcon) soundOffIcon->SetActive(!sound);
    if (musicButtonBg) musicButtonBg->SetSprite(music ? btnBgs[0] : btnBgs[1]);
    if (soundButtonBg) soundButtonBg->SetSprite(sound ? btnBgs[0] : btnBgs[1]);
    // An icon without its stroke does not say "on" by itself: the state is written under each button.
    if (musicStateText) musicStateText->SetText(TextManager::GetText(music ? LString::ON : LString::OFF));
    if (soundStateText) soundStateText->SetText(TextManager::GetText(sound ? LString::ON : LString::OFF));
}

void LevelUIController::MusicButtonPressed() {
    // Read before anything changes, because both the choice to stop or play and the new setting
    // derive from the old value. The setting still flips when there is no LevelMusicController.
    const bool wasOn = SoundManager::IsMusicEnabled();
    if (LevelMusicController::I) {
        if (wasOn) {
            LevelMusicController::I->StopBackgroundMusic();
        } else {
            LevelMusicController::I->PlayBackgroundMusic();
        }
    }
    SoundManager::EnableMusic(!wasOn);
    if (LevelMusicController::I) LevelMusicController::I->PlayClickSound();
    SetPauseWindow();
}

void LevelUIController::SoundButtonPressed() {
    // Flipped first, so the click, the redraw and OnSoundChange all run under the new setting.
    SoundManager::EnableSound(!SoundManager::IsSoundEnabled());
    if (LevelMusicController::I) LevelMusicController::I->PlayClickSound();
    SetPauseWindow();
    if (LevelMusicController::I) LevelMusicController::I->OnSoundChange();
}

// --- Fades ---

void LevelUIController::FadeInImage(engine::Image& image, engine::Color colorToFade, float delay,
                                    std::function<void()> OnTweenEnd) {
    // The callback may run after the image is gone, so it holds a Ref and tests it. The object is
    // switched on when the tween starts, and nothing here switches it off: it stays active at the
    // target colour. OnTweenEnd may be empty.
    engine::Ref<engine::Image> imageRef(image);
    engine::GraphicTweens::Tint(image, colorToFade, kFadeSeconds)
        .SetDelay(delay)
        .SetUpdate(true)
        .OnStart([imageRef] {
            if (imageRef) imageRef->gameObject().SetActive(true);
        })
        .OnComplete([end = std::move(OnTweenEnd)] {
            if (end) end();
        });
}

// The counterpart of FadeInImage: it expects the image to be active already and hides its object
// at the end, so a fully faded dimmer no longer takes the pointers meant for the buttons below it.
void LevelUIController::FadeOutImage(engine::Image& image, engine::Color colorToFade, float delay,
                                     std::function<void()> OnTweenEnd) {
    engine::Ref<engine::Image> imageRef(image);
    engine::GraphicTweens::Tint(image, colorToFade, kFadeSeconds)
        .SetDelay(delay)
        .SetUpdate(true)
        .OnComplete([imageRef, end = std::move(OnTweenEnd)] {
            // Runs before the object is hidden, so the callback still finds the image active.
            if (end) end();
            if (imageRef) imageRef->gameObject().SetActive(false);
        });
}

}  // namespace game
