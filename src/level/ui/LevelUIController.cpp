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
#include "level/LevelController.h"
#include "level/LevelMusicController.h"
#include "level/ui/ResultScreen.h"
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

namespace {

// Colour and alpha of an image through its setter (Graphic colours are read-only fields).
engine::Tween ImageColorTween(engine::Image& image, engine::Color to, float seconds) {
    engine::Image* target = &image;  // not owning; the tween ends with its target
    return engine::TweenShortcuts::DoColor(
        image, [target] { return target->color(); }, [target](engine::Color c) { target->SetColor(c); }, to,
        seconds);
}

engine::Tween LabelAlphaTween(engine::RichText& label, float alpha, float seconds) {
    engine::RichText* target = &label;  // not owning
    return engine::TweenShortcuts::DoFade(
        label, [target] { return target->color(); }, [target](engine::Color c) { target->SetColor(c); },
        alpha, seconds);
}

}  // namespace

engine::Ref<LevelUIController> LevelUIController::I;

// --- Set-up ---

void LevelUIController::Awake() {
    if (!I) I = this;
}

void LevelUIController::OnDestroy() {
    if (I.Get() == this) I.Reset();
}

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
    if (gun && LevelController::I) LevelController::I->UpdateBulletCounter(Car()->gun->bullets);

    // 6.
    gameObject().SetActive(true);

    // 7.
    SetTurboTutorialOrFader();

    // 8.
    updateEnabled = true;
}

void LevelUIController::SetTurboTutorialOrFader() {
    engine::Preferences* prefs =
        engine::Preferences::HasCurrent() ? &engine::Preferences::Current() : nullptr;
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
        PrefArrayCodec::SetBool(kShowTurboTutorialKey, false);
        return;
    }
    // The scene comes out of black; FadeOutImage hides the fader at the end, and in the tutorial the
    // intro starts typing once the story can be read.
    std::function<void()> outOfBlack = tutorial.outOfBlack ? tutorial.outOfBlack : [] {};
    if (fader) {
        FadeOutImage(*fader, engine::Color{0.0f, 0.0f, 0.0f, 0.0f}, kStartFadeDelay, outOfBlack);
    } else {
        outOfBlack();
    }
}

const GameData& LevelUIController::Data() const {
    if (gameData) return *gameData;
    if (GameDataManager::I && GameDataManager::I->gameData) return *GameDataManager::I->gameData;
    return GameData::Shipped();
}

void LevelUIController::SetMarkerX(engine::RectTransform& marker, float x) {
    marker.SetAnchoredPosition({x, marker.anchoredPosition().y});
}

void LevelUIController::SetDistanceBar() {
    if (!distanceBar) return;
    const GameDataManager* state = GameDataManager::I.Get();
    const int level = state ? state->LevelID() : 1;
    const int section = state ? state->SectionID() : 1;
    const GameData& data = Data();

    // 1.
    distanceBarLength = distanceBar->rectTransform().Width();
    distanceBar->SetFillAmount(0.0f);
    if (distanceBarActualDistanceMarker) SetMarkerX(*distanceBarActualDistanceMarker, 0.0f);

    // 2. The bar shows the level's three sections in proportion to their lengths.
    const float levelDistance = data.GetLevelDistance(level);
    const float unitsPerMetre = levelDistance > 0.0f ? distanceBarLength / levelDistance : 0.0f;
    std::vector<float> tentX(distanceBarTents.size(), 0.0f);
    for (size_t i = 0; i < distanceBarTents.size(); ++i) {
        const float previous = i == 0 ? 0.0f : tentX[i - 1];
        tentX[i] = previous + unitsPerMetre * data.GetSectionDistance(level, static_cast<int>(i) + 1);
        if (distanceBarTents[i]) SetMarkerX(*distanceBarTents[i], tentX[i]);
    }

    // 3.
    sectionLength = data.GetSectionDistance(level, section);

    // 4. The span of the current section on the bar, and where it starts.
    auto tent = [&](size_t i) { return i < tentX.size() ? tentX[i] : 0.0f; };
    float span = 0.0f;
    float startFill = startFillAmount;
    const float width = distanceBarLength;
    if (section == 1) {
        span = tent(0);
        startFill = 0.0f;
    } else if (section == 2) {
        span = tent(1) - tent(0);
        startFill = width > 0.0f ? tent(0) / width : 0.0f;
    } else if (section == 3) {
        span = tent(2) - tent(1);
        startFill = width > 0.0f ? tent(1) / width : 0.0f;
    }
    startFillAmount = startFill;
    sectionLevelBarLengthRate = width > 0.0f ? span / width : 0.0f;

    // 5.
    distanceBar->SetFillAmount(startFillAmount);
    const float currentX = distanceBar->fillAmount() * width;
    if (distanceBarActualDistanceMarker) SetMarkerX(*distanceBarActualDistanceMarker, currentX);

    // 6.
    if (bestDistanceMarker) {
        const float best = state ? state->GetBestDistance(level, section) : 0.0f;
        const float perMetre = sectionLength > 0.0f ? span / sectionLength : 0.0f;
        SetMarkerX(*bestDistanceMarker, perMetre * best + currentX);
    }

    // 7. A check value: the level's markers should lie one section length apart.
    if (LevelController::I && LevelController::I->startPosition && LevelController::I->finishPosition) {
        const engine::Vec3 d = LevelController::I->finishPosition->transform().Position() -
                               LevelController::I->startPosition->transform().Position();
        engine::Log::Info("section length: {}", std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z));
    }
}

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
    for (size_t i = 0; i < distanceBarTents.size(); ++i) {
        if (!distanceBarTents[i]) continue;
        const bool first = i == 0;
        const bool last = i + 1 == distanceBarTents.size();
        distanceBarTents[i]->gameObject().SetActive(first || last);
        if (first) SetMarkerX(*distanceBarTents[i], 0.0f);
        if (last && !first) SetMarkerX(*distanceBarTents[i], distanceBarLength);
    }
}

void LevelUIController::SetDashboard() {
    CarController* car = Car();
    const float maxFuel = car ? car->MaxFuelAmount() : 0.0f;
    const float maxTurbo = car ? car->MaxTurboAmount() : 0.0f;
    const auto span = [](const std::array<float, 2>& a) { return std::fabs(a[0]) + std::fabs(a[1]); };
    // An empty tank would make the unit infinite; such a needle simply stays where it is put.
    fuelAngleUnit = maxFuel > 0.0f ? span(fuelHandLeftRightAngle) / maxFuel : 0.0f;
    turboAngleUnit = maxTurbo > 0.0f ? span(turboHandLeftRightAngle) / maxTurbo : 0.0f;
    maxSpeed = kMaxSpeed;
    speedAngleUnit = span(speedHandLeftRightAngle) / maxSpeed;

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

void LevelUIController::UpdateProgress() {
    if (!distanceBar || !LevelController::I || !Car() || sectionLength <= 0.0f) return;
    const LevelController& level = *LevelController::I;
    const float startX = level.startPosition ? level.startPosition->transform().Position().x : 0.0f;
    const float d = std::clamp(level.CarPositionX() - startX, 0.0f, sectionLength);
    const float fill =
        std::clamp(startFillAmount + d / sectionLength * sectionLevelBarLengthRate, 0.0f, 1.0f);
    distanceBar->SetFillAmount(fill);
    if (distanceBarActualDistanceMarker)
        SetMarkerX(*distanceBarActualDistanceMarker, fill * distanceBarLength);
}

float LevelUIController::NeedleAngle(const std::array<float, 2>& angles, float unit, float amount) {
    const float lo = std::min(angles[0], angles[1]);
    const float hi = std::max(angles[0], angles[1]);
    return std::clamp(angles[0] - unit * amount, lo, hi);
}

void LevelUIController::SetNeedle(engine::Transform& hand, float angle) { hand.SetLocalRotation(angle); }

void LevelUIController::UpdateNeedles() {
    CarController* car = Car();
    if (!car) return;
    if (fuelHand)
        SetNeedle(fuelHand->transform(),
                  NeedleAngle(fuelHandLeftRightAngle, fuelAngleUnit, car->FuelAmount()));
    const engine::Vec2 v = car->carBody ? car->carBody->velocity() : engine::Vec2{};
    speed = std::sqrt(v.x * v.x + v.y * v.y);
    if (speedHand)
        SetNeedle(speedHand->transform(), NeedleAngle(speedHandLeftRightAngle, speedAngleUnit, speed));
    if (turboHand && CarHasTurbo()) {
        SetNeedle(turboHand->transform(),
                  NeedleAngle(turboHandLeftRightAngle, turboAngleUnit, car->TurboAmount()));
    }
}

// --- Controls ---

CarController* LevelUIController::Car() const {
    return LevelController::I ? LevelController::I->carController.Get() : nullptr;
}

bool LevelUIController::CarHasTurbo() const {
    CarController* car = Car();
    return car && car->turbo && car->turbo->activeSelf();
}

bool LevelUIController::CarHasGun() const {
    CarController* car = Car();
    return car && car->gun && car->gun->gameObject().activeSelf();
}

bool LevelUIController::IntroShowing() const { return intro && intro->activeInHierarchy(); }

void LevelUIController::GasDown() {
    // The intro panel covers the driving buttons: a key held under it does not start the car either.
    if (IntroShowing()) return;
    if (tutorial.gasDown) tutorial.gasDown();
    if (CarController* car = Car()) car->GasDown();
}

void LevelUIController::GasUp() {
    if (CarController* car = Car()) car->GasUp();
}

void LevelUIController::TurboDown() {
    if (IntroShowing()) return;
    // The turbo lesson of the tutorial ends with the first turbo press.
    if (tutorial.turboDown) tutorial.turboDown();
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

void LevelUIController::TurnUp() {
    if (CarController* car = Car()) car->RotateUp();
}

// --- Bullets and warnings ---

void LevelUIController::UpdateBulletCounterText(int bullets) {
    if (bulletCounterText) bulletCounterText->SetText(std::to_string(bullets));
}

void LevelUIController::ShowNoFuelText() {
    if (!engine::TweenManager::Get().IsTweening(WarningTweenId(kNoFuelWarning)))
        ShowWarningText(kNoFuelWarning);
}

void LevelUIController::ShowNoTurboText() {
    if (!engine::TweenManager::Get().IsTweening(WarningTweenId(kNoTurboWarning)))
        ShowWarningText(kNoTurboWarning);
}

void LevelUIController::ShowTooSlowText() {
    if (!engine::TweenManager::Get().IsTweening(WarningTweenId(kTooSlowWarning)))
        ShowWarningText(kTooSlowWarning);
}

void LevelUIController::HideTooSlowTexT() {
    engine::TweenManager::Get().Complete(WarningTweenId(kTooSlowWarning));
}

void LevelUIController::ShowWarningText(int warningId) {
    if (RunLink::GameLostFlag()) return;
    engine::RichText* slot = nullptr;  // not owning
    for (const auto& text : warningTexts) {
        if (text && !text->gameObject().activeSelf()) {
            slot = text.Get();
            break;
        }
    }
    if (!slot) return;
    switch (warningId) {
        case kNoFuelWarning:
            slot->SetText(TextManager::outOfFuelText);
            break;
        case kNoTurboWarning:
            slot->SetText(TextManager::outOfTurboText);
            break;
        case kTooSlowWarning:
            slot->SetText(TextManager::tooSlowText);
            break;
        default:
            engine::Log::Warning("ShowWarningText: unknown warning {}", warningId);
            return;
    }
    slot->SetAlpha(0.0f);
    slot->gameObject().SetActive(true);
    engine::TweenManager::Get()
        .NewSequence()
        .Append(LabelAlphaTween(*slot, 1.0f, kWarningFadeSeconds))
        .AppendInterval(kWarningHoldSeconds)
        .Append(LabelAlphaTween(*slot, 0.0f, kWarningFadeSeconds))
        .SetId(WarningTweenId(warningId))
        .SetUpdate(true)
        // The slot is the sequence's target: gone, the sequence ends without this call, so a plain
        // pointer (which, unlike a Ref, the callback holds without allocating) is safe here.
        .SetTarget(engine::Ref<engine::Object>(static_cast<engine::Object&>(*slot)))
        .OnComplete([slot] { slot->gameObject().SetActive(false); });
}

// --- Slow motion ---

void LevelUIController::SlowMotionEffect() {
    slowMotion = true;
    auto& tweens = engine::TweenManager::Get();
    engine::Ref<engine::Object> target(this);
    tweens.NewSequence()
        .Append(tweens
                    .To([] { return 1.0f; },
                        [](float pitch) {
                            if (LevelMusicController::I) LevelMusicController::I->SetPitch(pitch);
                        },
                        kSlowMotionScale, kSlowMotionSeconds, target)
                    .From(1.0f))
        .Join(tweens.To([] { return engine::Time::timeScale(); },
                        [](float s) { engine::Time::SetTimeScale(s); }, kSlowMotionScale, kSlowMotionSeconds,
                        target))
        .SetId(kSlowMotionTweenId)
        .SetUpdate(true);
}

void LevelUIController::StopSlowMotionEffect() {
    slowMotion = false;
    auto& tweens = engine::TweenManager::Get();
    tweens.Kill(kSlowMotionTweenId);
    engine::Ref<engine::Object> target(this);
    tweens.NewSequence()
        .Append(tweens
                    .To([] { return kSlowMotionScale; },
                        [](float pitch) {
                            if (LevelMusicController::I) LevelMusicController::I->SetPitch(pitch);
                        },
                        1.0f, kSlowMotionSeconds, target)
                    .From(kSlowMotionScale))
        .Join(tweens.To([] { return engine::Time::timeScale(); },
                        [](float s) { engine::Time::SetTimeScale(s); }, 1.0f, kSlowMotionSeconds, target))
        .SetUpdate(true);
}

// --- Music and sound buttons ---

void LevelUIController::ShowGameLostRS() {
    if (resultScreen) resultScreen->ShowGameLostRS();
}

void LevelUIController::ShowSectionFinishedRS(float delay) {
    if (resultScreen) resultScreen->ShowSectionFinishedRS(delay);
}

void LevelUIController::SetPauseWindow() {
    const bool music = SoundManager::IsMusicEnabled();
    const bool sound = SoundManager::IsSoundEnabled();
    if (musicOffIcon) musicOffIcon->SetActive(!music);
    if (soundOffIcon) soundOffIcon->SetActive(!sound);
    if (musicButtonBg) musicButtonBg->SetSprite(music ? btnBgs[0] : btnBgs[1]);
    if (soundButtonBg) soundButtonBg->SetSprite(sound ? btnBgs[0] : btnBgs[1]);
}

void LevelUIController::MusicButtonPressed() {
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
    SoundManager::EnableSound(!SoundManager::IsSoundEnabled());
    if (LevelMusicController::I) LevelMusicController::I->PlayClickSound();
    SetPauseWindow();
    if (LevelMusicController::I) LevelMusicController::I->OnSoundChange();
}

// --- Fades ---

void LevelUIController::FadeInImage(engine::Image& image, engine::Color colorToFade, float delay,
                                    std::function<void()> OnTweenEnd) {
    engine::Ref<engine::Image> imageRef(image);
    ImageColorTween(image, colorToFade, kFadeSeconds)
        .SetDelay(delay)
        .SetUpdate(true)
        .OnStart([imageRef] {
            if (imageRef) imageRef->gameObject().SetActive(true);
        })
        .OnComplete([end = std::move(OnTweenEnd)] {
            if (end) end();
        });
}

void LevelUIController::FadeOutImage(engine::Image& image, engine::Color colorToFade, float delay,
                                     std::function<void()> OnTweenEnd) {
    engine::Ref<engine::Image> imageRef(image);
    ImageColorTween(image, colorToFade, kFadeSeconds)
        .SetDelay(delay)
        .SetUpdate(true)
        .OnComplete([imageRef, end = std::move(OnTweenEnd)] {
            if (end) end();
            if (imageRef) imageRef->gameObject().SetActive(false);
        });
}

}  // namespace game
