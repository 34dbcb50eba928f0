#include "tutorial/TutorialHintsBuilder.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "level/LevelTextController.h"
#include "level/ui/LevelUIController.h"
#include "level/ui/ResultScreenWidgets.h"
#include "tutorial/TutorialHints.h"
#include "tutorial/TypeWriterEffect.h"

namespace game {

namespace {

using engine::Color;
using engine::Vec2;
using W = ResultScreenWidgets;

constexpr Vec2 kPanelPixels{600.0f, 400.0f};
constexpr Color kHintColour = Color::FromHex(0xffd54a);

// A hint label over a driving button, sharing its anchor.
engine::RichText* AddHint(engine::Transform& canvas, const char* name,
                          const engine::Ref<engine::RectTransform>& button) {
    Vec2 anchor{0.5f, 0.0f};
    Vec2 position{0.0f, 300.0f};
    if (button) {
        anchor = button->anchorMin();
        position = button->anchoredPosition() + Vec2{0.0f, TutorialHintsBuilder::kHintRise};
    }
    // As wide as the button, so that a hint by a corner button stays on the screen.
    engine::RichText& label =
        W::AddLabel(W::AddRect(canvas, name, {240.0f, 100.0f}, anchor, position), 64.0f, kHintColour,
                    engine::TextAlignX::Center, engine::RichText::Effect::Outline);
    label.effectColor = Color{0.25f, 0.1f, 0.0f, 0.95f};
    label.SetAlpha(0.0f);
    label.gameObject().SetActive(false);
    return &label;
}

}  // namespace

engine::Ref<TutorialHints> TutorialHintsBuilder::Build(LevelUIController& ui, LevelTextController* texts) {
    engine::Transform& canvas = ui.gameObject().transform();
    engine::RectTransform& root = W::AddStretched(canvas, "TutorialHints");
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
            W::PlaceAfter(label->transform(), ui.tutorialFader->transform());
        }
    }

    // --- The intro panel: over the HUD, under the fader that fades it in and out ---
    engine::RectTransform& intro = W::AddStretched(canvas, "Intro");
    engine::Image& backdrop = W::AddImage(intro, "", Color::FromHex(0x0b0d10));
    backdrop.raycastTarget = true;
    engine::Transform& introT = intro.transform();
    // The panel picture is 600 × 400 pixels with a 70-pixel header band, where the game's logo sits.
    engine::RectTransform& panel = W::AddRect(introT, "Panel", kPanelPixels * kPanelScale, {0.5f, 0.5f});
    W::AddImage(panel, "ui/intro_panel");
    W::AddPicture(panel.transform(), "IntroImage", "ui/logo", {320.0f, 128.0f}, {0.5f, 1.0f}, {0.0f, -78.0f});

    engine::RectTransform& textRect =
        W::AddRect(panel.transform(), "Story", {1020.0f, 370.0f}, {0.5f, 1.0f}, {0.0f, -405.0f});
    auto& story = textRect.gameObject().AddComponent<engine::RichText>();
    story.SetFontSize(46.0f);
    story.SetColor(W::kTextColour);
    story.wordWrap = true;
    story.autoSize = true;
    story.fontSizeMax = 46.0f;
    story.fontSizeMin = 28.0f;
    story.lineSpacing = 1.15f;
    story.alignX = engine::TextAlignX::Left;
    story.alignY = engine::TextAlignY::Top;
    story.raycastTarget = false;
    story.effect = engine::RichText::Effect::Shadow;

    // The whole panel skips; the next button sits over it, at the panel's foot.
    engine::Button& skip = W::AddInvisibleButton(introT, "SkipArea");
    engine::Button& next = W::AddButton(introT, "NextButton", "ui/button_wide_green", {400.0f, 136.0f},
                                        {0.5f, 0.5f}, {320.0f, -276.0f});
    W::AddPicture(next.transform(), "Icon", "ui/icon_next", {80.0f, 80.0f}, {1.0f, 0.5f}, {-66.0f, 4.0f});
    engine::RichText& nextLabel = W::AddLabel(
        W::AddRect(next.transform(), "Label", {270.0f, 96.0f}, {0.5f, 0.5f}, {-40.0f, 4.0f}), 50.0f);
    next.gameObject().SetActive(false);

    auto& typewriter = intro.gameObject().AddComponent<TypeWriterEffect>();
    typewriter.text = engine::Ref<engine::RichText>(story);
    typewriter.nextButton = engine::Ref<engine::Button>(next);
    typewriter.skipButton = engine::Ref<engine::Button>(skip);
    engine::Ref<TutorialHints> hintsRef(hints);
    typewriter.introOut = [hintsRef] {
        if (hintsRef) hintsRef->IntroOut();
    };
    hints.intro = engine::Ref<engine::SceneObject>(intro.gameObject());
    hints.introTW = engine::Ref<TypeWriterEffect>(typewriter);
    ui.intro = hints.intro;
    if (ui.fader) W::PlaceBefore(introT, ui.fader->transform());
    intro.gameObject().SetActive(false);

    if (texts) {
        texts->introText = engine::Ref<engine::RichText>(story);
        texts->nextButtonText = engine::Ref<engine::RichText>(nextLabel);
        texts->gasHoldText = engine::Ref<engine::RichText>(gas);
        texts->turboHoldText = engine::Ref<engine::RichText>(turbo);
        texts->leftTurnText = engine::Ref<engine::RichText>(left);
        texts->rightTurnText = engine::Ref<engine::RichText>(right);
    }
    return hintsRef;
}

}  // namespace game
