/*
 * Routes hint requests and button presses to labels that pulse beside the driving buttons, and
 * runs the intro panel's way in and out. Requests arrive through hooks that look up the live
 * instance at each call; presses arrive through callbacks placed in the level interface. Each
 * label carries two tweens, the fade on the label itself and the pulse on its transform, and the
 * pulse alone decides whether a hint counts as running. Hints with the dimmer also move their
 * button in the drawing order, above the dimmer on start and below it on stop.
 */
#include "tutorial/TutorialHints.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/kit/GraphicTweens.h"
#include "level/ui/LevelUIController.h"
#include "state/GameDataManager.h"
#include "tutorial/TurboTutorialTrigger.h"
#include "tutorial/TypeWriterEffect.h"
#include "vehicle/CarController.h"

namespace game {

namespace {

engine::Tween LabelAlpha(engine::RichText& label, float from, float to, float seconds) {
    return engine::GraphicTweens::Fade(label, to, seconds).From(from).SetUpdate(true);
}

// Just above or just below the dimmer in drawing order, whatever side the button starts on.
void PlaceAbove(engine::Transform& button, const engine::Transform& dimmer) {
    // Sibling indices can be compared only under one parent; elsewhere the order is left alone.
    if (button.Parent() != dimmer.Parent()) return;
    const int d = dimmer.GetSiblingIndex();
    if (button.GetSiblingIndex() > d) return;
    // Taking the button out shifts the dimmer down by one, so the dimmer's old index is the place
    // just above it: button 2 and dimmer 5 become dimmer 4 and button 5.
    button.SetSiblingIndex(d);
}

void PlaceBelow(engine::Transform& button, const engine::Transform& dimmer) {
    if (button.Parent() != dimmer.Parent()) return;
    const int d = dimmer.GetSiblingIndex();
    if (button.GetSiblingIndex() < d) return;
    // Coming from above, the button pushes the dimmer up instead: button 7 and dimmer 5 become
    // button 5 and dimmer 6.
    button.SetSiblingIndex(d);
}

}  // namespace

engine::Ref<TutorialHints> TutorialHints::I;

void TutorialHints::Awake() {
    if (I) return;
    I = this;
    TurboTutorialTrigger::startSlowMotion = [] {
        if (I && I->levelUI) I->levelUI->SlowMotionEffect();
    };
    TurboTutorialTrigger::showTurboHoldHint = [] {
        if (I) I->ShowTurboHint();
    };
    // The car's tutorial checks ask for their hints through the run's link.
    RunLink::InstallHints({[](RunLink::Hint hint) {
                               if (I) I->AnimateHint(hint);
                           },
                           [](RunLink::Hint hint) {
                               if (I) I->StopHint(hint);
                           }});
}

void TutorialHints::OnDestroy() {
    if (I.Get() != this) return;
    I.Reset();
    TurboTutorialTrigger::startSlowMotion = nullptr;
    TurboTutorialTrigger::showTurboHoldHint = nullptr;
    RunLink::ResetHints();
}

// Needs levelUI to be set beforehand; without it nothing is connected and presses don't end hints.
void TutorialHints::ConnectToInterface() {
    if (!levelUI) return;
    engine::Ref<TutorialHints> self(this);
    levelUI->tutorial.gasDown = [self] {
        if (self) self->OnGasDown();
    };
    levelUI->tutorial.turboDown = [self] {
        if (self) self->OnTurboDown();
    };
    levelUI->tutorial.outOfBlack = [self] {
        if (self) self->StartIntroTyping();
    };
}

// --- Intro ---

void TutorialHints::StartIntroTyping() {
    if (GameDataManager::ShowTutorial() && introTW) introTW->StartTyping();
}

void TutorialHints::SetIntro() {
    if (intro) intro->SetActive(true);
    if (!levelUI || !levelUI->fader) {
        if (introTW) introTW->StartTyping();
        return;
    }
    engine::Image& fader = *levelUI->fader;
    engine::Color c = fader.color();
    c.a = 1.0f;
    // The fader is made opaque before the fade is requested, so the panel just activated starts
    // out covered. With no fader, typing starts at once.
    fader.SetColor(c);
    fader.gameObject().SetActive(true);
    c.a = 0.0f;
    engine::Ref<TypeWriterEffect> typewriter = introTW;
    levelUI->FadeOutImage(fader, c, kSetIntroDelay, [typewriter] {
        if (typewriter) typewriter->StartTyping();
    });
}

void TutorialHints::IntroOut() {
    if (!intro || !intro->activeSelf() || introLeaving) return;
    // Set for good on the first call, so further presses during the fade to black can't run the
    // exit twice.
    introLeaving = true;
    if (GameDataManager::I) GameDataManager::I->SetIntro(false);
    engine::Ref<TutorialHints> self(this);
    // Runs once the screen is black, so the panel's removal isn't seen. The gas hint and its
    // dimmer start before the fader clears, and the player comes back to a screen already
    // prepared. Without a fader it runs directly.
    auto dark = [self] {
        if (!self) return;
        if (self->intro) self->intro->SetActive(false);
        const engine::Ref<engine::SceneObject> car = RunLink::Car();
        if (CarController* controller = car ? car->GetComponent<CarController>() : nullptr) {
            controller->PlayEngineSound();
        }
        if (self->levelUI && self->levelUI->gasButton && self->gasHoldText) {
            self->AnimateTextWithFade(0.0f, *self->levelUI->gasButton, *self->gasHoldText);
        }
        if (self->levelUI && self->levelUI->fader) {
            engine::Color clear = self->levelUI->fader->color();
            clear.a = 0.0f;
            self->levelUI->FadeOutImage(*self->levelUI->fader, clear, kIntroFadeOutDelay);
        }
    };
    if (!levelUI || !levelUI->fader) {
        dark();
        return;
    }
    engine::Color black = levelUI->fader->color();
    black.a = 1.0f;
    levelUI->FadeInImage(*levelUI->fader, black, 0.0f, dark);
}

// --- Hints ---

bool TutorialHints::IsAnimating(const engine::RichText& text) {
    // Looks at the transform's tween, which is the pulse. A label that is merely fading out
    // therefore counts as idle and can be shown again.
    return engine::TweenManager::Get().IsTweening(engine::TweenId(text.transform()));
}

void TutorialHints::FadeInAndPulse(engine::RichText& text) {
    auto& tweens = engine::TweenManager::Get();
    // A fade-out still running would hide the label at its end.
    tweens.Kill(engine::TweenId(static_cast<const engine::Object&>(text)));
    text.SetAlpha(0.0f);
    engine::Ref<engine::RichText> label(text);
    LabelAlpha(text, 0.0f, 1.0f, kHintFadeSeconds).OnStart([label] {
        if (label) label->gameObject().SetActive(true);
    });
    // The pulse is made at once, so that a second request before the fade moves finds the label busy.
    const engine::Vec3 scale = text.transform().LocalScale();
    // From a scale of 1 the label swings between 1 and 1.2, taking 0.25 s each way, until the
    // pulse is killed.
    engine::TweenShortcuts::DoScale(text.transform(), scale * kHintPulseScale, kHintPulseSeconds)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetUpdate(true);
}

void TutorialHints::AnimateText(engine::RichText& text) {
    // Repeated requests for a running hint change nothing, so callers may ask as often as they
    // like.
    if (IsAnimating(text)) return;
    FadeInAndPulse(text);
}

void TutorialHints::StopTextAnimation(engine::RichText& text) {
    if (!IsAnimating(text)) return;
    auto& tweens = engine::TweenManager::Get();
    // With the pulse gone IsAnimating turns false at once, so a second stop returns early and
    // doesn't restart the fade-out.
    tweens.Kill(engine::TweenId(text.transform()));
    tweens.Kill(engine::TweenId(static_cast<const engine::Object&>(text)));
    // The kill can leave the label enlarged, and the next pulse takes the current scale as its
    // base, so hints would grow from one showing to the next.
    text.transform().SetLocalScale({1.0f, 1.0f, 1.0f});
    engine::Ref<engine::RichText> label(text);
    LabelAlpha(text, 1.0f, 0.0f, kHintFadeSeconds).OnComplete([label] {
        if (label) label->gameObject().SetActive(false);
    });
}

void TutorialHints::AnimateTextWithFade(float delay, engine::RectTransform& buttonRT,
                                        engine::RichText& text) {
    if (IsAnimating(text)) return;
    engine::Image* dimmer = levelUI ? levelUI->tutorialFader.Get() : nullptr;  // not owning
    // The button is lifted before the dimmer comes up, so it is never darkened. Without a dimmer
    // the hint runs as a plain AnimateText.
    if (dimmer) PlaceAbove(buttonRT.transform(), dimmer->transform());
    FadeInAndPulse(text);
    if (!dimmer) return;
    // The dimmer of a hint that has just ended may still be fading out; its end would hide this one's.
    engine::TweenManager::Get().Kill(engine::TweenId(static_cast<const engine::Object&>(*dimmer)));
    engine::Color dim = dimmer->color();
    dim.a = kDimmerAlpha;
    levelUI->FadeInImage(*dimmer, dim, delay);
}

void TutorialHints::StopTextAnimationWithFade(engine::RectTransform& buttonRT, engine::RichText& text) {
    if (!IsAnimating(text)) return;
    auto& tweens = engine::TweenManager::Get();
    tweens.Kill(engine::TweenId(text.transform()));
    tweens.Kill(engine::TweenId(static_cast<const engine::Object&>(text)));
    text.transform().SetLocalScale({1.0f, 1.0f, 1.0f});
    engine::Ref<engine::RichText> label(text);
    LabelAlpha(text, 1.0f, 0.0f, kHintFadeOutWithDimmerSeconds).OnComplete([label] {
        if (label) label->gameObject().SetActive(false);
    });
    engine::Image* dimmer = levelUI ? levelUI->tutorialFader.Get() : nullptr;  // not owning
    if (!dimmer) return;
    // The button returns under the dimmer as the fade-out begins, back among the controls the
    // dimmer covers.
    PlaceBelow(buttonRT.transform(), dimmer->transform());
    // A fade-in still waiting or running would otherwise bring the dimmer back after the hint has
    // ended.
    tweens.Kill(engine::TweenId(static_cast<const engine::Object&>(*dimmer)));
    engine::Color clear = dimmer->color();
    clear.a = 0.0f;
    levelUI->FadeOutImage(*dimmer, clear, 0.0f);
}

engine::RichText* TutorialHints::HintLabel(RunLink::Hint hint) const {
    switch (hint) {
        case RunLink::Hint::Gas:
            return gasHoldText.Get();
        case RunLink::Hint::LeftTurn:
            return leftTurnHoldText.Get();
        case RunLink::Hint::RightTurn:
            return rightTurnHoldText.Get();
        case RunLink::Hint::Turbo:
            return turboHoldText.Get();
    }
    return nullptr;
}

void TutorialHints::AnimateHint(RunLink::Hint hint) {
    // Hints asked for by the car use the plain form, without the dimmer; a hint whose label isn't
    // set is ignored.
    if (engine::RichText* label = HintLabel(hint)) AnimateText(*label);
}

void TutorialHints::StopHint(RunLink::Hint hint) {
    if (engine::RichText* label = HintLabel(hint)) StopTextAnimation(*label);
}

void TutorialHints::ShowTurboHint() {
    if (levelUI && levelUI->turboButton && turboHoldText) {
        AnimateTextWithFade(0.0f, *levelUI->turboButton, *turboHoldText);
    }
}

bool TutorialHints::DimmerShowing() const {
    if (!levelUI || !levelUI->tutorialFader) return false;
    const engine::Image& dimmer = *levelUI->tutorialFader;
    // A dimmer still waiting for its fade-in counts: a press before it comes up must take it away too.
    return dimmer.gameObject().activeInHierarchy() || engine::TweenManager::Get().IsTweening(engine::TweenId(
                                                          static_cast<const engine::Object&>(dimmer)));
}

// Picks the stop that matches what is on screen: with the dimmer up, the label and dimmer go
// together; otherwise just the label. Both stops return early for an idle label, so a turbo press
// during the dimmed gas hint leaves that hint and its dimmer in place.
void TutorialHints::EndPress(const engine::Ref<engine::RectTransform>& button,
                             const engine::Ref<engine::RichText>& text) {
    if (!text) return;
    if (DimmerShowing() && button) {
        StopTextAnimationWithFade(*button, *text);
    } else {
        StopTextAnimation(*text);
    }
}

void TutorialHints::OnGasDown() {
    // Outside the tutorial a press has no hint to end, so the driving buttons pass through here
    // without effect.
    if (!GameDataManager::ShowTutorial() || !levelUI) return;
    EndPress(levelUI->gasButton, gasHoldText);
}

void TutorialHints::OnTurboDown() {
    if (!GameDataManager::ShowTutorial() || !levelUI) return;
    EndPress(levelUI->turboButton, turboHoldText);
}

}  // namespace game
