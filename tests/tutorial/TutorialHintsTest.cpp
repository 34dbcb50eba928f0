// The tutorial's hints and intro: a hint fades in and pulses, asking twice does not stack, stopping a
// hidden one does nothing, the dimmer version lifts only its button above the dimmer and puts it back,
// gas and turbo presses end their hints, the level's fade from black starts the intro typing, the driving
// buttons wait under the intro panel, and the intro's end goes to black, shows the gas hint and comes
// back from black.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenManager.h"
#include "level/LevelControllerTestSupport.h"
#include "level/LevelTextController.h"
#include "level/ui/LevelHud.h"
#include "level/ui/LevelUIController.h"
#include "localization/TextManager.h"
#include "state/GameDataManager.h"
#include "state/PrefArrayCodec.h"
#include "tutorial/TurboTutorialTrigger.h"
#include "tutorial/TutorialHints.h"
#include "tutorial/TutorialHintsBuilder.h"
#include "tutorial/TypeWriterEffect.h"

namespace {

using game::TutorialHints;

// Steps a small level scene through time by hand and watches what the hints do to it. SetUp builds
// the interface, the hints and their texts; a test then calls the hints directly or presses the
// buttons, lets time pass with RunFor, and reads active flags, alpha and sibling order. Sibling
// order decides what covers what: a button is lit when it comes after the dimmer, and the black
// fader comes after both. Tests that need the run, the intro or the car also call MakeController,
// after any wiring that has to be in place first.
constexpr double kStep = 0.01;

class TutorialHintsTest : public level_test::LevelSceneTest {
protected:
    // The order counts. The base set-up provides scene and state, the static texts are set before
    // anything shows them, and texts.Init() runs last, when the builder has made the labels it
    // fills. The tutorial flag is on because presses leave the hints alone without it.
    void SetUp() override {
        LevelSceneTest::SetUp();
        state->SetTutorial(true);
        game::TextManager::holdText = "HOLD";
        game::TextManager::introText = "THE ROAD IS LONG.";
        hud = game::LevelHud::Build(*scene);
        auto& texts = scene->CreateObject("Texts").AddComponent<game::LevelTextController>();
        hints = game::TutorialHintsBuilder::Build(*hud.ui, &texts).Get();
        texts.Init();
    }
    // Points the controller that MakeController creates at the interface built in SetUp, the same
    // one the hints act on.
    void BeforeWake(game::LevelController& c) override { c.levelUIController = hud.ui; }
    // Counts unscaled time, so a wait lasts as long in slow motion as at full speed. RunFor(0.5)
    // takes about 50 steps; the tiny tolerance keeps rounding in the summed time from adding one
    // more, and RunFor(0) runs no frame.
    void RunFor(double seconds) {
        const double start = engine::Time::unscaledTimeAsDouble();
        while (engine::Time::unscaledTimeAsDouble() - start < seconds - 1e-9) Frames(1, kStep);
    }
    engine::RichText& Gas() { return *hints->gasHoldText; }
    // The half-dark layer of the hints, not ui->fader, which takes the whole screen to black.
    engine::Image& Dimmer() { return *hud.ui->tutorialFader; }
    // Among siblings a higher index is drawn later, on top. Indices can be compared only between
    // children of the same parent.
    int Index(const engine::Ref<engine::RectTransform>& rect) { return rect->transform().GetSiblingIndex(); }
    int DimmerIndex() { return Dimmer().transform().GetSiblingIndex(); }

    game::LevelHudParts hud;
    TutorialHints* hints = nullptr;  // not owning
};

TEST_F(TutorialHintsTest, HintsAreBuiltHiddenAboveTheDimmerWithTheirTexts) {
    for (auto* label : {hints->gasHoldText.Get(), hints->turboHoldText.Get(), hints->leftTurnHoldText.Get(),
                        hints->rightTurnHoldText.Get()}) {
        EXPECT_FALSE(label->gameObject().activeSelf());
        EXPECT_EQ(label->text(), "HOLD");
        // Labels sit between the two layers: over the dimmer so that they stay bright, under the
        // fader so that black hides them.
        EXPECT_GT(label->transform().GetSiblingIndex(), DimmerIndex());
        EXPECT_LT(label->transform().GetSiblingIndex(), hud.ui->fader->transform().GetSiblingIndex());
    }
    EXPECT_EQ(hints->introTW->text->text(), "THE ROAD IS LONG.");
    EXPECT_LT(hints->intro->transform().GetSiblingIndex(), hud.ui->fader->transform().GetSiblingIndex())
        << "the fader covers the intro";
}

TEST_F(TutorialHintsTest, StoppingAHiddenHintDoesNothing) {
    // An unchanged count shows that stopping a hidden hint does not even start a fade-out, which
    // could later alter the label.
    const int tweens = engine::TweenManager::Get().ActiveCount();
    const engine::Color colour = Gas().color();
    hints->StopTextAnimation(Gas());
    hints->StopTextAnimationWithFade(*hud.ui->gasButton, Gas());
    EXPECT_EQ(engine::TweenManager::Get().ActiveCount(), tweens);
    EXPECT_FALSE(Gas().gameObject().activeSelf());
    EXPECT_EQ(Gas().color(), colour);
    EXPECT_FALSE(Dimmer().gameObject().activeSelf());
}

TEST_F(TutorialHintsTest, AHintFadesInAndPulsesOnceHoweverOftenItIsAskedFor) {
    hints->AnimateText(Gas());
    hints->AnimateText(Gas());  // the car asks every step
    Frames(1, kStep);
    hints->AnimateText(Gas());
    EXPECT_TRUE(Gas().gameObject().activeSelf());
    float largest = 0.0f;
    // Asks again after each of 60 steps, 0.6 s in all, and keeps the largest scale seen. Stacked
    // pulses would exceed kHintPulseScale, and a pulse restarted by each request would never reach
    // it.
    for (int i = 0; i < 60; ++i) {
        Frames(1, kStep);
        hints->AnimateText(Gas());
        largest = std::max(largest, Gas().transform().LocalScale().x);
    }
    EXPECT_NEAR(Gas().color().a, 1.0f, 1e-4);
    EXPECT_NEAR(largest, TutorialHints::kHintPulseScale, 0.02f) << "one pulse, not one on top of another";

    // Stopping resets the scale at once but fades the text: the label is still active after 0.2 s
    // and gone by 0.35 s.
    hints->StopTextAnimation(Gas());
    EXPECT_FLOAT_EQ(Gas().transform().LocalScale().x, 1.0f);
    RunFor(0.2);
    EXPECT_TRUE(Gas().gameObject().activeSelf());
    RunFor(0.15);
    EXPECT_FALSE(Gas().gameObject().activeSelf());
    EXPECT_NEAR(Gas().color().a, 0.0f, 1e-4);
    EXPECT_FALSE(TutorialHints::IsAnimating(Gas()));
}

TEST_F(TutorialHintsTest, AHintAskedForWhileFadingOutComesBack) {
    hints->AnimateText(Gas());
    RunFor(0.4);
    hints->StopTextAnimation(Gas());
    // Short enough to land inside the fade-out, which takes more than 0.2 s.
    RunFor(0.1);
    hints->AnimateText(Gas());
    // Runs past the moment when the cancelled fade-out would have ended and switched the label
    // off.
    RunFor(0.5);
    EXPECT_TRUE(Gas().gameObject().activeSelf()) << "the earlier fade-out does not hide it at its end";
    EXPECT_NEAR(Gas().color().a, 1.0f, 1e-4);
}

TEST_F(TutorialHintsTest, TheDimmerLiftsOnlyTheButtonAndPutsItBack) {
    engine::RectTransform& gas = *hud.ui->gasButton;
    // Remembered to show that lifting one button and putting it back leaves the other in its
    // place.
    const int turboIndex = Index(hud.ui->turboButton);
    ASSERT_LT(Index(hud.ui->gasButton), DimmerIndex());

    hints->AnimateTextWithFade(0.5f, gas, Gas());
    // The dimmer's index is read afresh each time because moving the button shifts it: with gas at
    // 3 and the dimmer at 6, lifting gas leaves the dimmer at 5 and gas at 6.
    EXPECT_EQ(Index(hud.ui->gasButton), DimmerIndex() + 1) << "just above the dimmer";
    EXPECT_LT(Index(hud.ui->gasButton), hud.ui->fader->transform().GetSiblingIndex())
        << "still under the fader";
    EXPECT_LT(Index(hud.ui->turboButton), DimmerIndex());
    RunFor(0.45);
    EXPECT_FALSE(Dimmer().gameObject().activeSelf()) << "the dimmer waits for its delay";
    // 0.95 s after the request, so the 0.5 s delay and the whole fade-in are over.
    RunFor(0.5);
    EXPECT_TRUE(Dimmer().gameObject().activeSelf());
    EXPECT_NEAR(Dimmer().color().a, TutorialHints::kDimmerAlpha, 1e-4);
    EXPECT_TRUE(Gas().gameObject().activeSelf());

    hints->StopTextAnimationWithFade(gas, Gas());
    EXPECT_EQ(Index(hud.ui->gasButton), DimmerIndex() - 1) << "just below the dimmer";
    EXPECT_EQ(Index(hud.ui->turboButton), turboIndex);
    RunFor(0.25);
    EXPECT_FALSE(Gas().gameObject().activeSelf()) << "the hint goes in 0.2 s";
    EXPECT_TRUE(Dimmer().gameObject().activeSelf());
    // The dimmer outlasts the hint: it is still there 0.25 s after the stop and gone by 0.45 s.
    RunFor(0.2);
    EXPECT_FALSE(Dimmer().gameObject().activeSelf());
    EXPECT_NEAR(Dimmer().color().a, 0.0f, 1e-4);
}

TEST_F(TutorialHintsTest, GasAndTurboPressesEndTheirHints) {
    MakeController();
    hints->ShowTurboHint();                        // the turbo trigger's lesson: with the dimmer
    hints->AnimateHint(game::RunLink::Hint::Gas);  // the car's check: without
    RunFor(0.5);
    ASSERT_TRUE(TutorialHints::IsAnimating(*hints->turboHoldText));
    ASSERT_TRUE(TutorialHints::IsAnimating(Gas()));

    // Both hints run at once here, so each press must end its own and leave the other going.
    hints->OnGasDown();
    EXPECT_FALSE(TutorialHints::IsAnimating(Gas()));
    EXPECT_TRUE(TutorialHints::IsAnimating(*hints->turboHoldText));
    hints->OnTurboDown();
    EXPECT_FALSE(TutorialHints::IsAnimating(*hints->turboHoldText));
    EXPECT_LT(Index(hud.ui->turboButton), DimmerIndex());
    RunFor(0.5);
    EXPECT_FALSE(Dimmer().gameObject().activeSelf());
}

// Whenever the press comes (before the dimmer's fade-in has started, during it, after it) and whatever
// the hints before it, no dimmer stays behind once the hint has ended.
struct DimmerCase {
    const char* name;
    float delay;        // the dimmer's wait before its fade-in
    double pressAfter;  // seconds from the hint to the turbo press
};

// Reuses the whole hint fixture and adds only the parameter, which TEST_P needs.
class DimmerPressTest : public TutorialHintsTest, public ::testing::WithParamInterface<DimmerCase> {};

TEST_P(DimmerPressTest, LeavesNoDimmerBehind) {
    const DimmerCase c = GetParam();
    hints->AnimateTextWithFade(c.delay, *hud.ui->turboButton, *hints->turboHoldText);
    RunFor(c.pressAfter);
    hints->OnTurboDown();
    EXPECT_FALSE(TutorialHints::IsAnimating(*hints->turboHoldText));
    // Waits beyond the point where a forgotten delayed fade-in would have shown itself. With a
    // delay of 0.5 and a press at 0.2, the check comes at 1.7 s, long after the dimmer was due at
    // 0.5.
    RunFor(c.delay + 1.0);
    EXPECT_FALSE(Dimmer().gameObject().activeSelf());
    EXPECT_LT(Index(hud.ui->turboButton), DimmerIndex()) << "the button is back under the dimmer";
    EXPECT_FALSE(hints->turboHoldText->gameObject().activeSelf());
}

// One press for each stage of the dimmer. SameFrame presses before a single frame has run, as
// RunFor(0) does nothing.
INSTANTIATE_TEST_SUITE_P(Orders, DimmerPressTest,
                         ::testing::Values(DimmerCase{"SameFrame", 0.0f, 0.0},
                                           DimmerCase{"BeforeTheDelayIsOver", 0.5f, 0.2},
                                           DimmerCase{"DuringTheFadeIn", 0.0f, 0.2},
                                           DimmerCase{"AfterTheFadeIn", 0.0f, 0.6}),
                         [](const auto& info) { return std::string(info.param.name); });

// The gas hint's dimmer ended by gas while the turbo lesson starts its own: the second hint still gets its
// dimmer, and its press takes it away again.
TEST_F(TutorialHintsTest, AHintRightAfterAnotherKeepsItsDimmerUntilItsPress) {
    hints->AnimateTextWithFade(0.0f, *hud.ui->gasButton, Gas());
    RunFor(0.5);
    hints->OnGasDown();
    RunFor(0.1);  // the dimmer is fading out
    hints->ShowTurboHint();
    // Long enough for both the old fade-out to reach its end and the new fade-in to finish, so a
    // leftover of the first would show.
    RunFor(0.6);
    EXPECT_TRUE(Dimmer().gameObject().activeSelf()) << "the old fade-out does not take the new dimmer";
    EXPECT_NEAR(Dimmer().color().a, TutorialHints::kDimmerAlpha, 1e-4);
    hints->OnTurboDown();
    RunFor(0.6);
    EXPECT_FALSE(Dimmer().gameObject().activeSelf());
}

// The hint itself can still be shown outside the tutorial; it is the press that then does nothing
// to it.
TEST_F(TutorialHintsTest, OutsideTheTutorialPressesLeaveHintsAlone) {
    state->SetTutorial(false);
    hints->AnimateText(Gas());
    hints->OnGasDown();
    EXPECT_TRUE(TutorialHints::IsAnimating(Gas()));
}

TEST_F(TutorialHintsTest, TheTurboTriggerSlowsTheGameAndShowsTheTurboHint) {
    // The trigger reaches the game through static callbacks, so both must be set before they are
    // called below.
    ASSERT_TRUE(game::TurboTutorialTrigger::showTurboHoldHint);
    ASSERT_TRUE(game::TurboTutorialTrigger::startSlowMotion);
    game::TurboTutorialTrigger::startSlowMotion();
    game::TurboTutorialTrigger::showTurboHoldHint();
    RunFor(0.5);
    EXPECT_NEAR(engine::Time::timeScale(), game::LevelUIController::kSlowMotionScale, 1e-3);
    // The hint and its dimmer appear within half a second of unscaled time although the game
    // itself runs slowed down.
    EXPECT_TRUE(TutorialHints::IsAnimating(*hints->turboHoldText));
    EXPECT_TRUE(Dimmer().gameObject().activeSelf());
    EXPECT_EQ(Index(hud.ui->turboButton), DimmerIndex() + 1);
}

TEST_F(TutorialHintsTest, TheIntroEndsInBlackAndTheGasHintComesWithTheDimmer) {
    MakeController();  // the interface set-up shows the intro panel in the tutorial
    // Lets the level's own way out of black finish, 1.5 s of waiting and 0.4 s of fading, before
    // the intro is ended.
    RunFor(2.0);
    ASSERT_TRUE(hints->intro->activeSelf());
    ASSERT_TRUE(state->ShowIntro());

    hints->IntroOut();
    // The intro counts as seen from the press on, in the state and in the stored preference, not
    // only once the panel has gone.
    EXPECT_FALSE(state->ShowIntro());
    EXPECT_FALSE(game::PrefArrayCodec::GetBool(game::GameDataManager::kShowIntroKey));
    RunFor(0.35);
    EXPECT_TRUE(hints->intro->activeSelf()) << "the panel stays until the screen is black";
    // Had this call restarted the fade, the panel would still be up at the next check, 0.45 s
    // after the first press.
    hints->IntroOut();  // a second press on the way changes nothing
    RunFor(0.1);
    EXPECT_FALSE(hints->intro->activeSelf());
    EXPECT_NEAR(hud.ui->fader->color().a, 1.0f, 1e-4);
    EXPECT_TRUE(TutorialHints::IsAnimating(Gas()));
    EXPECT_EQ(Index(hud.ui->gasButton), DimmerIndex() + 1);
    RunFor(0.3);
    EXPECT_NEAR(hud.ui->fader->color().a, 1.0f, 1e-4) << "black for 0.4 s more";
    // 1.3 s after the press: the fader has cleared and switched itself off, and the dimmer has
    // reached its full strength behind it.
    RunFor(0.55);
    EXPECT_FALSE(hud.ui->fader->gameObject().activeSelf());
    EXPECT_TRUE(Dimmer().gameObject().activeSelf());
    EXPECT_NEAR(Dimmer().color().a, TutorialHints::kDimmerAlpha, 1e-4);
}

TEST_F(TutorialHintsTest, TheLevelsWayOutOfBlackTypesTheIntroAndTheButtonsWaitForItsEnd) {
    // Wired before the controller exists, so that the end of its opening fade finds the typing to
    // start.
    hints->ConnectToInterface();  // as the level scene wires it
    game::LevelController& controller = MakeController();
    RunFor(1.85);
    EXPECT_FALSE(hints->introTW->typing) << "the fader is still fading out (1.5 s wait, 0.4 s fade)";
    // The two waits bracket the end of the fade at 1.9 s: no typing at 1.85 s, typing at 1.95 s.
    RunFor(0.1);
    EXPECT_TRUE(hints->introTW->typing);
    EXPECT_FALSE(hud.ui->fader->gameObject().activeSelf());

    // The panel covers the driving buttons: neither a finger nor a key under it starts the run.
    hud.gasButton->ActionDown();
    EXPECT_FALSE(controller.TimerRunning());
    EXPECT_EQ(car->direction, 0);
    hud.gasButton->ActionUp();

    // Skipping ends the typing at once, but the next button appears only about a second later,
    // hence the wait of 1.1 s.
    hints->introTW->skipButton->onClick.Invoke();
    EXPECT_FALSE(hints->introTW->typing);
    RunFor(1.1);
    ASSERT_TRUE(hints->introTW->nextButton->gameObject().activeSelf());
    // The real button is clicked rather than calling IntroOut(), so its wiring is tested along
    // with the way through black.
    hints->introTW->nextButton->onClick.Invoke();
    RunFor(0.5);
    ASSERT_FALSE(hints->intro->activeSelf());
    ASSERT_TRUE(TutorialHints::IsAnimating(Gas()));

    // Now the gas press ends its hint, lifts the dimmer and reaches the car.
    hud.gasButton->ActionDown();
    EXPECT_FALSE(TutorialHints::IsAnimating(Gas()));
    EXPECT_TRUE(controller.TimerRunning());
    EXPECT_EQ(car->direction, 1);
    EXPECT_LT(Index(hud.ui->gasButton), DimmerIndex());
    RunFor(0.5);
    EXPECT_FALSE(Dimmer().gameObject().activeSelf());
}

TEST_F(TutorialHintsTest, TheTurboButtonEndsTheTurboLessonAndItsSlowMotion) {
    hints->ConnectToInterface();
    // The car's booster, which the tutorial car always shows.
    auto& booster = scene->CreateObject("Booster", &car->transform());
    // In place before MakeController, so the interface is set up for a car that has its booster.
    car->turbo = engine::Ref<engine::SceneObject>(booster);
    MakeController();
    ASSERT_TRUE(hud.turboButton->gameObject().activeInHierarchy());
    // With the panel up, the driving buttons would ignore the presses that follow.
    hints->intro->SetActive(false);  // past the intro, driving
    hud.gasButton->ActionDown();
    game::TurboTutorialTrigger::startSlowMotion();
    game::TurboTutorialTrigger::showTurboHoldHint();
    RunFor(0.5);
    ASSERT_TRUE(hud.ui->SlowMotionActive());

    hud.turboButton->ActionDown();
    EXPECT_FALSE(TutorialHints::IsAnimating(*hints->turboHoldText));
    // Slow motion counts as over at the press itself, while the time scale is checked half a
    // second later, when it must be exactly 1 again.
    EXPECT_FALSE(hud.ui->SlowMotionActive());
    EXPECT_TRUE(car->isTurboEnabled);
    RunFor(0.5);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(Dimmer().gameObject().activeSelf());
}

// Calls SetIntro() without a controller. The panel and full black are there at once, and typing
// starts between 3.3 s and 3.45 s, later than the 1.9 s of the level's own opening fade.
TEST_F(TutorialHintsTest, SetIntroShowsThePanelOverBlackAndTypesAfterTheFade) {
    hints->SetIntro();
    EXPECT_TRUE(hints->intro->activeSelf());
    EXPECT_NEAR(hud.ui->fader->color().a, 1.0f, 1e-4);
    RunFor(3.3);
    EXPECT_FALSE(hints->introTW->typing);
    RunFor(0.15);
    EXPECT_TRUE(hints->introTW->typing);
    EXPECT_FALSE(hud.ui->fader->gameObject().activeSelf());
}

}  // namespace
