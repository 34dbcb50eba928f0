#include "tutorial/TutorialHintsBuilder.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/kit/UiKit.h"
#include "level/LevelTextController.h"
#include "level/ui/LevelUIController.h"
#include "level/ui/LevelUiStyle.h"
#include "tutorial/TutorialHints.h"
#include "tutorial/TypeWriterEffect.h"

namespace game {

namespace {

using engine::Color;
using engine::LabelStyle;
using engine::Place;
using engine::UiKit;
using engine::Vec2;

constexpr Vec2 kPanelPixels{600.0f, 400.0f};
// A hold hint is as wide as a driving button, so that a hint by a corner button stays on the screen; a
// translation too long for one line ("Tieni premuto") takes two.
constexpr Vec2 kHintSize{240.0f, 100.0f};
constexpr LabelStyle kHintStyle{.pointSize = 64.0f,
                                .color = Color::FromHex(0xffd54a),
                                .fit = LabelStyle::Fit::Wrap,
                                .effect = engine::RichText::Effect::Outline,
                                .effectColor = {0.25f, 0.1f, 0.0f, 0.95f}};
// The intro panel's pieces from the middle of its top edge: the logo in the header band, the story
// under it; the next button at the panel's foot, over the skip area.
constexpr Place kLogo{{320.0f, 128.0f}, {0.5f, 1.0f}, {0.0f, -78.0f}};
constexpr Place kStory{{1020.0f, 370.0f}, {0.5f, 1.0f}, {0.0f, -405.0f}};
constexpr LabelStyle kStoryStyle{.pointSize = 46.0f,
                                 .color = LevelUiStyle::kTextColour,
                                 .bold = false,
                                 .alignX = engine::TextAlignX::Left,
                                 .alignY = engine::TextAlignY::Top,
                                 .fit = LabelStyle::Fit::Wrap,
                                 .minPointSize = 28.0f,
                                 .lineSpacing = 1.15f,
                                 .effectDistance = 2.0f};
constexpr Place kNextButton{{400.0f, 136.0f}, {0.5f, 0.5f}, {320.0f, -276.0f}};
constexpr Place kNextIcon{{80.0f, 80.0f}, {1.0f, 0.5f}, {-66.0f, 4.0f}};
constexpr Place kNextLabel{{270.0f, 96.0f}, {0.5f, 0.5f}, {-40.0f, 4.0f}};
constexpr Color kIntroBackdrop = Color::FromHex(0x0b0d10);

// A hint label over a driving button, sharing its anchor.
engine::RichText* AddHint(engine::Transform& canvas, const char* name,
                          const engine::Ref<engine::RectTransform>& button) {
    Vec2 anchor{0.5f, 0.0f};
    Vec2 position{0.0f, 300.0f};
    if (button) {
        anchor = button->anchorMin();
        position = button->anchoredPosition() + Vec2{0.0f, TutorialHintsBuilder::kHintRise};
    }
    engine::RichText& label = UiKit::AddText(canvas, name, {kHintSize, anchor, position}, kHintStyle);
    label.SetAlpha(0.0f);
    label.gameObject().SetActive(false);
    return &label;
}

}  // namespace

engine::Ref<TutorialHints> TutorialHintsBuilder::Build(LevelUIController& ui, LevelTextController* texts) {
    engine::Transform& canvas = ui.gameObject().transform();
    engine::RectTransform& root = UiKit::AddStretched(canvas, "TutorialHints");
    auto& hints = root.gameObject().AddComponent<TutorialHints>();
    hints.levelUI = engine::Ref<LevelUIController>(ui);

    // --- Hold hints, lit above the dimmer ---
    engine::RichText* gas = AddHint(canvas, "GasHoldText", ui.gasButton);
    engine::RichText* turbo = AddHint(canvas, "TurboHoldText", ui.turboButton);
    engine::RichText* left = AddHint(canvas, "LeftTurnHoldText", ui.turnLeftButton);
    engine::RichText* right = AddHint(canvas, "RightTurnHoldText", ui.turnRightButton);
    hints.gasHoldText = engine::Ref<engine::RichText>(gas);
    hints.turboHoldText = engine::Ref<engine::RichText>(turbo);
    hints.leftTurnHoldText = engine::Ref<engine::RichText>(left);
    hints.rightTurnHoldText = engine::Ref<engine::RichText>(right);
    if (ui.tutorialFader) {
        // In reverse, each just after the dimmer: they end up in the order above.
        for (engine::RichText* label : {right, left, turbo, gas}) {
            UiKit::PlaceAfter(label->transform(), ui.tutorialFader->transform());
        }
    }

    // --- The intro panel: over the HUD, under the fader that fades it in and out ---
    engine::RectTransform& intro = UiKit::AddStretched(canvas, "Intro");
    engine::Image& backdrop = UiKit::AddImage(intro, "", kIntroBackdrop);
    backdrop.raycastTarget = true;
    engine::Transform& introT = intro.transform();
    // The panel picture is 600 × 400 pixels with a 70-pixel header band, where the game's logo sits.
    engine::RectTransform& panel = UiKit::AddRect(introT, "Panel", {kPanelPixels * kPanelScale});
    UiKit::AddImage(panel, "ui/intro_panel");
    UiKit::AddPicture(panel.transform(), "IntroImage", "ui/logo", kLogo);
    engine::RichText& story = UiKit::AddText(panel.transform(), "Story", kStory, kStoryStyle);

    // The whole panel skips; the next button sits over it, at the panel's foot.
    engine::Button& skip = UiKit::AddHitArea(introT, "SkipArea");
    engine::ButtonParts next = UiKit::AddButton(introT, "NextButton", kNextButton,
                                                {.sprite = "ui/button_wide_green",
                                                 .icon = "ui/icon_next",
                                                 .iconPlace = kNextIcon,
                                                 .label = LevelUiStyle::Caption(50.0f),
                                                 .labelPlace = kNextLabel});
    next.button.gameObject().SetActive(false);

    auto& typewriter = intro.gameObject().AddComponent<TypeWriterEffect>();
    typewriter.text = engine::Ref<engine::RichText>(story);
    typewriter.nextButton = engine::Ref<engine::Button>(next.button);
    typewriter.skipButton = engine::Ref<engine::Button>(skip);
    engine::Ref<TutorialHints> hintsRef(hints);
    typewriter.introOut = [hintsRef] {
        if (hintsRef) hintsRef->IntroOut();
    };
    hints.intro = engine::Ref<engine::SceneObject>(intro.gameObject());
    hints.introTW = engine::Ref<TypeWriterEffect>(typewriter);
    ui.intro = hints.intro;
    if (ui.fader) UiKit::PlaceBefore(introT, ui.fader->transform());
    intro.gameObject().SetActive(false);

    if (texts) {
        texts->introText = engine::Ref<engine::RichText>(story);
        texts->nextButtonText = engine::Ref<engine::RichText>(next.label);
        texts->gasHoldText = engine::Ref<engine::RichText>(gas);
        texts->turboHoldText = engine::Ref<engine::RichText>(turbo);
        texts->leftTurnText = engine::Ref<engine::RichText>(left);
        texts->rightTurnText = engine::Ref<engine::RichText>(right);
    }
    return hintsRef;
}

}  // namespace game
