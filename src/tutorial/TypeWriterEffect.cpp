/*
 * Reveals a label step by step in a routine, then offers a button that ends the intro. The routine
 * and the skip click share the typing flag: whichever clears it ends the loop, and both paths
 * retire the skip button and arm the next one. The routine still runs to its end after a skip, so
 * callBack is called on either path.
 */
#include "tutorial/TypeWriterEffect.h"

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShortcuts.h"

namespace game {

void TypeWriterEffect::StartTyping(std::function<void()> callBack) {
    typing = true;
    stepCounter = 0;
    engine::Ref<TypeWriterEffect> self(this);
    if (skipButton) {
        skipButton->SetInteractable(true);
        skipButton->onClick.AddListener([self] {
            if (self && self->typing) self->SkipWriting();
        });
    }
    if (text) text->maxVisibleCharacters = 0;
    typingRoutine = StartRoutine(Type(std::move(callBack)));
}

engine::Routine TypeWriterEffect::Type(std::function<void()> callBack) {
    co_await engine::Wait::Seconds(kStartDelay);
    while (typing) {
        const int count = text ? text->characterCount() : 0;
        // Runs from 0 to count inclusive: 3 characters give 0, 1, 2, 3 over four steps. An empty
        // label gives 0 % 1 = 0, which equals count, so typing ends on the first pass.
        const int visible = stepCounter % (count + 1);
        if (text) text->maxVisibleCharacters = visible;
        if (visible == count) typing = false;
        ++stepCounter;
        co_await engine::Wait::Seconds(engine::Random::Range(kMinStepSeconds, kMaxStepSeconds));
    }
    DisarmSkip();
    ShowNextButton();
    if (callBack) callBack();
}

void TypeWriterEffect::SkipWriting() {
    if (text) text->maxVisibleCharacters = engine::RichText::kAllCharacters;
    // The waiting routine sees this when it wakes and leaves the loop without overwriting the full
    // text.
    typing = false;
    DisarmSkip();
    ShowNextButton();
}

void TypeWriterEffect::DisarmSkip() {
    if (!skipButton) return;
    skipButton->onClick.RemoveAllListeners();
    skipButton->SetInteractable(false);
}

void TypeWriterEffect::ShowNextButton() {
    // After a skip the routine gets here a second time; the flag prevents a second pulse and a
    // second IntroOut listener.
    if (nextButtonArmed || !nextButton) return;
    nextButtonArmed = true;
    engine::Button& button = *nextButton;
    engine::Ref<TypeWriterEffect> self(this);
    engine::Ref<engine::Button> buttonRef(button);
    const engine::Vec3 scale = button.transform().LocalScale();
    engine::TweenShortcuts::DoScale(button.transform(), scale * kNextButtonPulseScale,
                                    kNextButtonPulseSeconds)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetDelay(kNextButtonDelay)
        .SetUpdate(true)
        .OnStart([self, buttonRef] {
            if (!self || !buttonRef) return;
            buttonRef->gameObject().SetActive(true);
            buttonRef->SetInteractable(true);
            buttonRef->onClick.AddListener([self] {
                if (self) self->IntroOut();
            });
        });
}

void TypeWriterEffect::IntroOut() {
    if (introOut) introOut();
    if (!nextButton) return;
    nextButton->onClick.RemoveAllListeners();
    nextButton->SetInteractable(false);
    engine::TweenManager::Get().Complete(engine::TweenId(nextButton->transform()));
}

}  // namespace game
