#pragma once
// TypeWriterEffect: types a label out letter by letter: after a second, one more character every 0.02 to
// 0.07 s until the whole text shows. The skip button shows the whole text at once. Either way the next
// button comes a second later, pulsing, and hands over to whoever ends the intro. Typing waits on game
// time (a paused game stops it); the next button's pulse is interface motion on real time.
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/RichText.h"

namespace game {

// TypeWriterEffect: letter-by-letter reveal of one label with skip and next buttons.
class TypeWriterEffect : public engine::Behaviour {
public:
    static constexpr float kStartDelay = 1.0f;       // seconds before the first character
    static constexpr float kMinStepSeconds = 0.02f;  // between two characters, drawn each time
    static constexpr float kMaxStepSeconds = 0.07f;
    static constexpr float kNextButtonDelay = 1.0f;
    static constexpr float kNextButtonPulseScale = 1.1f;
    static constexpr float kNextButtonPulseSeconds = 0.3f;

    engine::Ref<engine::RichText> text;  // the label typed out
    engine::Ref<engine::Button> nextButton;
    engine::Ref<engine::Button> skipButton;
    bool typing = false;
    // What the next button ends: the level interface's IntroOut.
    std::function<void()> introOut;

    // Starts typing; callBack (may be empty) runs once the whole text shows.
    void StartTyping(std::function<void()> callBack = {});
    // Shows the whole text at once.
    void SkipWriting();
    // The next button: ends the intro and stops the button.
    void IntroOut();

    // Typing steps taken so far (the first shows no character, the last all of them).
    int StepsTaken() const { return stepCounter; }
    bool NextButtonShown() const { return nextButtonArmed; }

private:
    engine::Routine Type(std::function<void()> callBack);
    void DisarmSkip();
    void ShowNextButton();

    int stepCounter = 0;
    bool nextButtonArmed = false;
    engine::RoutineHandle typingRoutine;
};

}  // namespace game
