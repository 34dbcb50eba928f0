/*
 * Turns the figures of the finished run into coins and plays them out in the result window. A show
 * method writes the header and prepares the zeroed labels; the fade and slide-in follow, and their
 * callbacks lead to StartCount, which pays the coins and schedules one tween per figure. The
 * current phase ties the steps together: it moves from Hidden through Entering, Counting and Final
 * to Leaving, and the guards on it make late or repeated calls harmless. SetResultScreen has to
 * run before the count, because the count takes its unit of time and the differences from it.
 */
#include "level/ui/ResultScreen.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShortcuts.h"
#include "level/LevelAdController.h"
#include "level/LevelMusicController.h"
#include "level/ui/LevelUIController.h"
#include "localization/TextManager.h"
#include "menu/CoinAnimator.h"
#include "run/RunLink.h"
#include "run/RunState.h"
#include "services/AdManager.h"
#include "services/SDKManager.h"
#include "startup/GameController.h"
#include "startup/SceneController.h"
#include "state/CoinManager.h"
#include "state/GameData.h"
#include "state/GameDataManager.h"

namespace game {

namespace {

// The figures of the live run; a screen shown without one counts a run's defaults (zeros).
const RunState& Run() { return RunLink::Current(); }

}  // namespace

// --- Figures ---

ResultScreen::RunCoins ResultScreen::CountCoins(float distance, int runZombieCoins, float averageSpeed,
                                                float distanceMultiplier, float averageSpeedMultiplier,
                                                float carCoinMultiplier, int coinDoubler, bool tutorial) {
    // The distance and speed rows multiply by the doubler as a float, while the zombie row
    // multiplies it in as an integer before converting.
    const float doubler = static_cast<float>(coinDoubler);
    RunCoins coins;
    // Left to right in single precision, each product truncated toward zero.
    coins.distance = static_cast<int>(distance * distanceMultiplier * doubler * carCoinMultiplier);
    // Example: 7 zombie coins with a doubler of 2 and a car multiplier of 1.25 give 14 × 1.25 =
    // 17.5, so 17 coins.
    coins.zombies = static_cast<int>(carCoinMultiplier * static_cast<float>(runZombieCoins * coinDoubler));
    coins.averageSpeed =
        static_cast<int>(averageSpeed * averageSpeedMultiplier * doubler * carCoinMultiplier);
    // The tutorial shares apply to rows that are already whole numbers, so a row is truncated
    // twice: 166 distance coins become 166 × 0.35 = 58.1, then 58.
    if (tutorial) {
        coins.distance = static_cast<int>(static_cast<float>(coins.distance) * kTutorialDistanceShare);
        coins.zombies = static_cast<int>(static_cast<float>(coins.zombies) * kTutorialZombieShare);
        coins.averageSpeed = static_cast<int>(static_cast<float>(coins.averageSpeed) * kTutorialSpeedShare);
    }
    // The total adds the truncated rows rather than truncating one exact sum, so the three rows on
    // the screen add up to the total shown and paid.
    coins.total = coins.distance + coins.zombies + coins.averageSpeed;
    return coins;
}

// The halving drops an odd coin and the comparison is strict. With a base reward of 100, a total
// of 201 halves to 100 and stays at the base, 202 gives 101, and a run that levelled up gets 100
// whatever its total.
int ResultScreen::MenuAdRewardFor(int total, bool levelUp) {
    const int half = total / 2;
    return half > AdManager::adReward && !levelUp ? half : AdManager::adReward;
}

// A minus sign comes with the number itself, so the prefix is needed just for a plus. Metres and
// speed take their unit text from TextManager, and coins take the coin format of CoinAnimator.
std::string ResultScreen::FigureText(Unit unit, int value, const std::string& prefix) {
    switch (unit) {
        case Unit::Metres:
            return prefix + std::to_string(value) + " " + TextManager::metresUnitText;
        case Unit::Speed:
            return prefix + std::to_string(value) + " " + TextManager::speedUnitText;
        case Unit::Coins:
            return prefix + CoinAnimator::CoinText(value);
        case Unit::Plain:
            break;
    }
    return prefix + std::to_string(value);
}

// The bar and the three rows take f each, a pause follows each row, and the total takes 1.5 f. For
// f = 0.8 that is 3.2 + 1.5 + 1.2 = 5.9 seconds. Keep this in step with the start times in
// StartCount.
float ResultScreen::CountSeconds() const {
    return 4.0f * distBarfillAmount + 3.0f * kRowPause + kTotalDurationFactor * distBarfillAmount;
}

// A record set on the screen wins, then the state manager's, then the shipped defaults, so the
// count has multipliers even in a scene without a state manager.
const GameData& ResultScreen::Data() const {
    if (gameData) return *gameData;
    if (GameDataManager::I && GameDataManager::I->gameData) return *GameDataManager::I->gameData;
    return GameData::Shipped();
}

// Zero stands for "no length known"; the callers test for it before they divide.
float ResultScreen::SectionLength() const { return levelUI ? levelUI->sectionLength : 0.0f; }

// --- Showing ---

void ResultScreen::ShowGameLostRS() {
    // ShowResultScreen has the same guard, but without this one a second call would still
    // overwrite the header of a screen already showing.
    if (currentPhase != Phase::Hidden) return;
    const GameDataManager* state = GameDataManager::I.Get();
    const int level = state ? state->LevelID() : 1;
    const int section = state ? state->SectionID() : 1;
    if (resScrn_headerText) {
        resScrn_headerText->SetText(TextManager::stageText + " " + std::to_string(level) + "-" +
                                    std::to_string(section));
    }
    ShowResultScreen();
}

void ResultScreen::ShowSectionFinishedRS(float /*delay*/) {
    if (currentPhase != Phase::Hidden) return;
    if (resScrn_headerText) resScrn_headerText->SetText(TextManager::stageCompletedText);
    ShowResultScreen();
}

// The prefix is kept in a member by the caller, because both the count and the final figures write
// it again later. The sign is judged on the full difference, before the figure is truncated for
// display.
void ResultScreen::ColourDifference(engine::RichText* label, float diff, std::string& prefix) const {
    prefix.clear();
    engine::Color colour = neutralColor;
    if (diff < 0.0f) {
        colour = negativeColor;
    } else if (diff > 0.0f) {
        colour = positiveColor;
        prefix = "+";
    }
    if (label) label->SetColor(colour);
}

void ResultScreen::PlaceBestDistanceMarker() {
    const float length = SectionLength();
    // A length of zero would divide by zero below, so the marker then keeps its place.
    if (!resScrn_distanceBar || !resScrn_bestDistanceMarker || length <= 0.0f) return;
    const float width = resScrn_distanceBar->rectTransform().Width();
    const engine::Vec2 p = resScrn_bestDistanceMarker->anchoredPosition();
    // Scales metres to canvas units: on a bar 780 wide and a section of 1000 m, a best of 400 m
    // puts the marker at x = 312. The height set by the builder is kept.
    resScrn_bestDistanceMarker->SetAnchoredPosition({width / length * Run().bestDistance, p.y});
}

void ResultScreen::SetResultScreen() {
    const float length = SectionLength();
    if (length <= 0.0f) engine::Log::Warning("ResultScreen: the section has no length; the count is instant");
    // This one number is the bar's final fill and the count's unit in seconds. At 0 the figures
    // take no time to count and just the pauses between the rows remain.
    distBarfillAmount = length > 0.0f ? Run().distance / length : 0.0f;

    PlaceBestDistanceMarker();
    if (resScrn_distanceBar) resScrn_distanceBar->SetFillAmount(0.0f);
    const std::string zeroCoins = FigureText(Unit::Coins, 0);
    if (resScrn_distanceText) resScrn_distanceText->SetText(FigureText(Unit::Metres, 0));
    if (resScrn_distanceCoinsText) resScrn_distanceCoinsText->SetText(zeroCoins);
    if (resScrn_zombiesHitText) resScrn_zombiesHitText->SetText("0");
    if (resScrn_zombiesHitCoinsText) resScrn_zombiesHitCoinsText->SetText(zeroCoins);
    if (resScrn_averageSpeedText) resScrn_averageSpeedText->SetText(FigureText(Unit::Speed, 0));
    if (resScrn_averageSpeedCoinsText) resScrn_averageSpeedCoinsText->SetText(zeroCoins);
    if (resScrn_totalCoinsText) resScrn_totalCoinsText->SetText(zeroCoins);

    // The bests must still be those from before this run; had they already taken this run in, no
    // difference could come out positive.
    distanceDiff = Run().distance - Run().bestDistance;
    zombiesHitDiff = static_cast<float>(Run().zombiesHit - Run().mostZombiesHit);
    avgSpeedDiff = Run().averageSpeed - Run().bestAverageSpeed;
    ColourDifference(resScrn_distanceDiffText.Get(), distanceDiff, distDiffPrefix);
    ColourDifference(resScrn_zombiesHitDiffText.Get(), zombiesHitDiff, zombiesHitPrefix);
    ColourDifference(resScrn_averageSpeedDiffText.Get(), avgSpeedDiff, avgSpeedPrefix);

    // Nothing to press while the figures come in; the offer prepares its area (none in the tutorial).
    EnableGarageButton(false);
    if (adController) {
        adController->SetAdUI();
        adController->EnableAdButton(false, false);
    }
    // Without the offer beside it (the tutorial) the garage button takes the middle of the window (a
    // button still asleep keeps the place until the window wakes).
    if (resScrn_garageButton && adController && !adController->IsAdActive()) {
        if (engine::RectTransform* rect = engine::RectTransform::Of(resScrn_garageButton->gameObject())) {
            rect->SetAnchoredPosition({0.0f, rect->anchoredPosition().y});
        }
    }
}

void ResultScreen::ShowResultScreen() {
    if (currentPhase != Phase::Hidden) return;
    // The phase changes before any work starts, so a second call during the fade stops at the
    // guard.
    currentPhase = Phase::Entering;
    SetResultScreen();

    // The callbacks run well after this method has returned, so they hold a reference they can
    // test instead of a bare this.
    engine::Ref<ResultScreen> self(this);
    auto slideIn = [self] {
        if (!self) return;
        // Ends the tweens left over from the level. It has to come before the slide-in is created,
        // or it would kill that as well.
        engine::TweenManager::Get().KillAll();
        if (SDKManager::Instance) {
            SDKManager::Instance->AdHandle(ShowAdType::showNativeInterstitialAd, kShowInterstitialPosition);
        }
        // The skip area wakes before the slide-in, but a press does nothing until StartCount sets
        // canSkip.
        if (self->resultScreenSkipGO) self->resultScreenSkipGO->SetActive(true);
        // Without a window there is no slide to wait for, and the count must be started here or
        // the phase would stay at Entering.
        if (!self->resultScreenWindow) {
            self->StartCount();
            return;
        }
        engine::RectTransform& window = *self->resultScreenWindow;
        window.gameObject().SetActive(true);
        window.SetAnchoredPosition(kHiddenPosition);
        // Again now that the window is awake: a marker that woke only now forgot its place.
        self->PlaceBestDistanceMarker();
        engine::TweenShortcuts::DoProperty(window, &engine::RectTransform::anchoredPosition,
                                           &engine::RectTransform::SetAnchoredPosition, kShownPosition,
                                           kSlideSeconds)
            .SetUpdate(true)
            .OnComplete([self] {
                if (self) self->StartCount();
            });
    };
    // The target colour is copied from the fader, so the fade changes its opacity and keeps its
    // tint.
    if (levelUI && levelUI->fader) {
        engine::Image& fader = *levelUI->fader;
        engine::Color dim = fader.color();
        dim.a = kFaderAlpha;
        levelUI->FadeInImage(fader, dim, kFadeDelay, slideIn);
    } else {
        // The wait equals the delay plus the fade time, so the window comes in at the same moment
        // as it would with a fader.
        engine::Log::Warning("ResultScreen: no level interface fader; the window comes in without the fade");
        engine::TweenManager::Get()
            .NewSequence()
            .AppendInterval(kFadeDelay + LevelUIController::kFadeSeconds)
            .AppendCallback(slideIn)
            .SetUpdate(true);
    }
}

// --- The count ---

void ResultScreen::CountUp(float startsAt, float target, float duration,
                           const engine::Ref<engine::RichText>& label, Unit unit, const std::string& prefix,
                           bool total) {
    // Runs one label from 0 to its target, starting after startsAt seconds. The lambdas capture
    // copies of the label, the prefix and the offer, since the parameters are references and the
    // tween outlives this call.
    engine::Ref<engine::RichText> text = label;
    engine::Ref<LevelAdController> ad = adController;
    engine::Tween tween = engine::TweenManager::Get()
                              .To(
                                  {},
                                  [text, unit, prefix, ad, total](float v) {
                                      // Truncated like the coins, so 12.9 shows as 12. A negative
                                      // target counts downwards from 0.
                                      const int shown = static_cast<int>(v);
                                      if (text) text->SetText(FigureText(unit, shown, prefix));
                                      // While the total runs, the offer's button shows the same
                                      // sum with a plus, as long as the offer is active.
                                      if (total && ad && ad->IsAdActive()) {
                                          ad->SetAdButtonText(FigureText(Unit::Coins, shown, "+"));
                                      }
                                  },
                                  target, duration, engine::Ref<engine::Object>(this))
                              .From(0.0f)
                              .SetDelay(startsAt)
                              .SetUpdate(true);
    // The coin sound is asked for on every update of a coin figure; the metres, speed and plain
    // figures count silently.
    if (unit == Unit::Coins) {
        tween.OnUpdate([] {
            if (LevelMusicController::I) LevelMusicController::I->PlayCoinSound();
        });
    }
    // The total starts after the last row has ended, so its completion marks the end of the whole
    // count.
    if (total) {
        engine::Ref<ResultScreen> self(this);
        tween.OnComplete([self] {
            if (self) self->FinishCount();
        });
    }
}

void ResultScreen::StartCount() {
    // This guard also keeps the coins from being paid twice, since the phase leaves Entering on
    // the next line.
    if (currentPhase != Phase::Entering) return;
    currentPhase = Phase::Counting;
    canSkip = true;

    // The coins are paid before any figure shows, so leaving at any moment keeps them.
    const GameData& data = Data();
    const RunCoins coins =
        CountCoins(Run().distance, Run().zombieCoins, Run().averageSpeed, data.distanceMultiplier,
                   data.averageSpeedMultiplier, data.GetCarCoinMultiplier(Run().carIndex),
                   CoinManager::coinDoubler, GameDataManager::ShowTutorial());
    // Kept in members because skipping the count needs the row figures again after the tweens are
    // gone.
    distanceCoins = coins.distance;
    zombieCoins = coins.zombies;
    averageSpeedCoins = coins.averageSpeed;
    totalCoins = coins.total;
    lastCountedCoins = coins;
    CoinManager::AddCoins(totalCoins);
    // Has to follow the count of the coins, as the reward in the menu depends on this run's total.
    AdManager::SetMenuAdReward(MenuAdRewardFor(totalCoins, GameController::isLevelUp));

    // The bar takes f seconds to reach a fill of f, so it moves at one full bar per second however
    // far the run went.
    const float f = distBarfillAmount;
    if (resScrn_distanceBar) {
        engine::Ref<engine::Image> bar = resScrn_distanceBar;
        engine::TweenManager::Get()
            .To(
                {},
                [bar](float v) {
                    if (bar) bar->SetFillAmount(v);
                },
                f, f, engine::Ref<engine::Object>(this))
            .From(0.0f)
            .SetUpdate(true);
    }
    // Example for f = 0.8: the bar ends at 0.8 s, the distance row runs from 0.8 to 1.6, zombies
    // from 2.1 to 2.9, speed from 3.4 to 4.2 and the total from 4.7 to 5.9.
    const float distanceAt = f;
    const float zombiesAt = 2.0f * f + kRowPause;
    const float speedAt = 3.0f * f + 2.0f * kRowPause;
    const float totalAt = 4.0f * f + 3.0f * kRowPause;
    // The figure, the difference and the coins of a row share their start and duration, so the
    // three labels move and stop together.
    CountUp(distanceAt, Run().distance, f, resScrn_distanceText, Unit::Metres, {}, false);
    CountUp(distanceAt, distanceDiff, f, resScrn_distanceDiffText, Unit::Metres, distDiffPrefix, false);
    CountUp(distanceAt, static_cast<float>(distanceCoins), f, resScrn_distanceCoinsText, Unit::Coins, {},
            false);
    CountUp(zombiesAt, static_cast<float>(Run().zombiesHit), f, resScrn_zombiesHitText, Unit::Plain, {},
            false);
    CountUp(zombiesAt, zombiesHitDiff, f, resScrn_zombiesHitDiffText, Unit::Plain, zombiesHitPrefix, false);
    CountUp(zombiesAt, static_cast<float>(zombieCoins), f, resScrn_zombiesHitCoinsText, Unit::Coins, {},
            false);
    CountUp(speedAt, Run().averageSpeed, f, resScrn_averageSpeedText, Unit::Speed, {}, false);
    CountUp(speedAt, avgSpeedDiff, f, resScrn_averageSpeedDiffText, Unit::Speed, avgSpeedPrefix, false);
    CountUp(speedAt, static_cast<float>(averageSpeedCoins), f, resScrn_averageSpeedCoinsText, Unit::Coins, {},
            false);
    // The one call with the total flag set: it drives the offer's button text and ends the count
    // through FinishCount.
    CountUp(totalAt, static_cast<float>(totalCoins), kTotalDurationFactor * f, resScrn_totalCoinsText,
            Unit::Coins, {}, true);
}

void ResultScreen::FinishCount() {
    // A skip or a return to the garage has already moved the phase on, and then there is nothing
    // left to finish.
    if (currentPhase != Phase::Counting) return;
    currentPhase = Phase::Final;
    canSkip = false;
    EnableGarageButton(true);
    if (adController) {
        adController->EnableAdButton(true, false);
        adController->StartGlareAnimation();
    }
    if (resultScreenSkipGO) resultScreenSkipGO->SetActive(false);
}

// Writes the values the tweens would have ended on, with the same truncation and prefixes. Call it
// after the tweens are killed, or a running one would overwrite the labels again.
void ResultScreen::ShowFinalFigures() {
    if (resScrn_distanceBar) resScrn_distanceBar->SetFillAmount(distBarfillAmount);
    auto set = [](const engine::Ref<engine::RichText>& label, const std::string& text) {
        if (label) label->SetText(text);
    };
    set(resScrn_distanceText, FigureText(Unit::Metres, static_cast<int>(Run().distance)));
    set(resScrn_distanceDiffText, FigureText(Unit::Metres, static_cast<int>(distanceDiff), distDiffPrefix));
    set(resScrn_distanceCoinsText, FigureText(Unit::Coins, distanceCoins));
    set(resScrn_zombiesHitText, FigureText(Unit::Plain, Run().zombiesHit));
    set(resScrn_zombiesHitDiffText,
        FigureText(Unit::Plain, static_cast<int>(zombiesHitDiff), zombiesHitPrefix));
    set(resScrn_zombiesHitCoinsText, FigureText(Unit::Coins, zombieCoins));
    set(resScrn_averageSpeedText, FigureText(Unit::Speed, static_cast<int>(Run().averageSpeed)));
    set(resScrn_averageSpeedDiffText,
        FigureText(Unit::Speed, static_cast<int>(avgSpeedDiff), avgSpeedPrefix));
    set(resScrn_averageSpeedCoinsText, FigureText(Unit::Coins, averageSpeedCoins));
    set(resScrn_totalCoinsText, FigureText(Unit::Coins, totalCoins));
}

void ResultScreen::SkipResultScreenAnimation() {
    // True just from the start of the count until it finishes, is skipped or the screen is left,
    // so a second press has no effect.
    if (!canSkip) return;
    canSkip = false;
    // Set before the tweens are killed, so that a FinishCount arriving after this point returns at
    // its guard.
    currentPhase = Phase::Final;
    EnableGarageButton(true);
    if (adController) adController->EnableAdButton(true, false);
    // Must come before the final figures are written and before the glare starts, as it ends
    // whatever tweens exist at that moment.
    engine::TweenManager::Get().KillAll();
    ShowFinalFigures();
    if (adController) {
        // The tween that copied the total onto the offer's button is gone, so the button gets its
        // final sum here.
        adController->SetAdButtonText(FigureText(Unit::Coins, totalCoins, "+"));
        adController->StartGlareAnimation();
    }
    if (resultScreenSkipGO) resultScreenSkipGO->SetActive(false);
}

// --- Leaving ---

void ResultScreen::EnableGarageButton(bool enable) {
    if (resScrn_garageButton) resScrn_garageButton->SetInteractable(enable);
    // The label is dimmed by hand to half opacity to match a button that takes no presses.
    if (resScrn_garageButtonText) resScrn_garageButtonText->SetAlpha(enable ? 1.0f : 0.5f);
}

void ResultScreen::BackToGarageFromResultScreen() {
    // A second press would otherwise restart the slide, count the return twice and load the menu
    // again.
    if (currentPhase == Phase::Leaving) return;
    currentPhase = Phase::Leaving;
    canSkip = false;

    // 1.
    engine::TweenManager::Get().KillAll();
    if (LevelMusicController::I) {
        LevelMusicController::I->PlayClickSound();
        LevelMusicController::I->StopBackgroundMusic();
    }
    if (adController) adController->EnableAdButton(false, false);
    EnableGarageButton(false);

    // 2. Out below the screen; every second return shows an interstitial.
    auto slidOut = [window = resultScreenWindow] {
        // The counter lives on the SDK manager, not on this screen, so it carries on from run to
        // run. Starting from 0, the first return makes it 1 and shows nothing; the second makes it
        // 2 and asks for the interstitial.
        if (SDKManager* gateway = SDKManager::Instance.Get()) {
            gateway->backEndNum += 1;
            if (gateway->backEndNum % 2 == 0) {
                gateway->AdHandle(ShowAdType::showNativeInterstitialAd, kGarageInterstitialPosition);
            }
        }
        if (window) window->gameObject().SetActive(false);
        // The time scale is global, so it is put back to normal here before the menu scene loads.
        engine::Time::SetTimeScale(1.0f);
    };
    if (resultScreenWindow) {
        engine::TweenShortcuts::DoProperty(*resultScreenWindow, &engine::RectTransform::anchoredPosition,
                                           &engine::RectTransform::SetAnchoredPosition, kHiddenPosition,
                                           kSlideSeconds)
            .SetUpdate(true)
            .OnComplete(slidOut);
    } else {
        // Without a window the counter, the interstitial and the time scale still have to be dealt
        // with, so the step runs at once.
        slidOut();
    }

    // 3. Meanwhile to black, then the way to the menu.
    auto leave = [] {
        // Leaves no tween acting on objects of the scene about to be unloaded. The slide-out takes
        // 0.35 s and this comes after the 0.25 s delay plus the fade, so the slide has had time to
        // finish and run its own callback.
        engine::TweenManager::Get().KillAll();
        SceneController::LoadScene(kMenuScene, SceneController::LoadingScene::GameToMenu);
    };
    if (levelUI && levelUI->fader) {
        engine::Image& fader = *levelUI->fader;
        engine::Color black = fader.color();
        black.a = 1.0f;
        levelUI->FadeInImage(fader, black, kLeaveFadeDelay, leave);
    } else {
        // Without a fader the menu loads after the same wait, which still gives the window time to
        // slide out.
        engine::TweenManager::Get()
            .NewSequence()
            .AppendInterval(kLeaveFadeDelay + LevelUIController::kFadeSeconds)
            .AppendCallback(leave)
            .SetUpdate(true);
    }
}

}  // namespace game
