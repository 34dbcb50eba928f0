#pragma once
// TutorialHints: the tutorial's guidance on the level interface. The intro story panel opens the
// tutorial level, typed out by its TypeWriterEffect; its next button fades to black, takes the panel
// away and shows the gas hint. A hint is a label next to a driving button that fades in and pulses;
// with the dimmer, the rest of the screen is darkened and only its button stays lit. The car asks for
// hints during the tutorial, the turbo trigger shows the turbo hint with the dimmer, and pressing gas or
// turbo ends its hint. Interface motion on real time, so the hints keep pulsing in slow motion.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "run/RunLink.h"

namespace engine {
class SceneObject;
}

namespace game {

class LevelUIController;
class TypeWriterEffect;

// TutorialHints: intro panel flow and the pulsing hold hints of the tutorial.
class TutorialHints : public engine::Behaviour {
public:
    static constexpr float kHintFadeSeconds = 0.3f;
    static constexpr float kHintPulseScale = 1.2f;
    static constexpr float kHintPulseSeconds = 0.25f;
    static constexpr float kHintFadeOutWithDimmerSeconds = 0.2f;
    static constexpr float kDimmerAlpha = 0.65f;
    static constexpr float kDimmerSeconds = 0.4f;
    // The intro's fade back out of black, and SetIntro's wait before its fade.
    static constexpr float kIntroFadeOutDelay = 0.4f;
    static constexpr float kSetIntroDelay = 3.0f;

    // The live hints, which the turbo trigger's and the car's hint calls reach; the first to wake while
    // none is alive.
    static engine::Ref<TutorialHints> I;

    engine::Ref<LevelUIController> levelUI;  // fader, dimmer, the driving buttons and the fades
    engine::Ref<engine::SceneObject> intro;
    engine::Ref<TypeWriterEffect> introTW;
    engine::Ref<engine::RichText> gasHoldText;
    engine::Ref<engine::RichText> turboHoldText;
    engine::Ref<engine::RichText> leftTurnHoldText;
    engine::Ref<engine::RichText> rightTurnHoldText;

    // Installs the turbo trigger's hooks (slow motion, turbo hint) and the car's hint hooks of RunLink
    // while this is the live one.
    void Awake() override;
    void OnDestroy() override;

    // Hands levelUI the tutorial's part of its driving buttons (a press first ends its hint) and of its
    // way out of black (the intro starts typing); the level scene does this as it builds the windows.
    void ConnectToInterface();

    // The level's fade from black has ended: in the tutorial the intro starts typing.
    void StartIntroTyping();
    // An intro entry of its own: the panel over black, typing once the fader has faded out after 3 s.
    void SetIntro();
    // The intro's next button: to black, the panel away, the gas hint with the dimmer, back from black.
    void IntroOut();

    void AnimateText(engine::RichText& text);
    void StopTextAnimation(engine::RichText& text);
    void AnimateTextWithFade(float delay, engine::RectTransform& buttonRT, engine::RichText& text);
    void StopTextAnimationWithFade(engine::RectTransform& buttonRT, engine::RichText& text);
    // A label is animating while its pulse runs.
    static bool IsAnimating(const engine::RichText& text);

    // The car's tutorial checks, by hint.
    void AnimateHint(RunLink::Hint hint);
    void StopHint(RunLink::Hint hint);
    // The turbo lesson's hint: the turbo button lit above the dimmer.
    void ShowTurboHint();
    // The tutorial's handling of a gas or turbo press: the press ends its hint.
    void OnGasDown();
    void OnTurboDown();

private:
    engine::RichText* HintLabel(RunLink::Hint hint) const;  // not owning
    void FadeInAndPulse(engine::RichText& text);
    void EndPress(const engine::Ref<engine::RectTransform>& button,
                  const engine::Ref<engine::RichText>& text);
    // The dimmer is up, fading, or waiting for its fade-in.
    bool DimmerShowing() const;

    bool introLeaving = false;
};

}  // namespace game
