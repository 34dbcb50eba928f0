/*
 * Assembles the window as a tree under the interface's canvas, from fixed places measured in
 * canvas units, and wires its parts as they come into being. The window component goes on the root
 * first and gets its close button near the end. The root is then handed to the level interface and
 * the three labels to the text controller, if there is one. The root is switched off last.
 */
#include "tutorial/TurboTutorialWindowBuilder.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/kit/UiKit.h"
#include "level/LevelTextController.h"
#include "level/ui/LevelUIController.h"
#include "level/ui/LevelUiStyle.h"
#include "tutorial/TurboTutorialWindow.h"
#include "tutorial/TutorialArrowAnimation.h"

namespace game {

namespace {

using engine::Color;
using engine::LabelStyle;
using engine::Place;
using engine::UiKit;
using engine::Vec2;

// Canvas units; the window's pieces from the middle of its top edge (y down is negative).
constexpr Vec2 kTop{0.5f, 1.0f};
// Pixels of the window picture: Build multiplies them by kWindowScale, so 600 × 500 becomes 960 ×
// 800 units. The places below are already in canvas units and aren't scaled.
constexpr Vec2 kWindowPixels{600.0f, 500.0f};
constexpr Place kEmblem{{116.0f, 116.0f}, kTop, {-350.0f, -88.0f}};
constexpr Place kTitle{{600.0f, 110.0f}, kTop, {20.0f, -86.0f}};
constexpr LabelStyle kTitleStyle{
    .pointSize = 64.0f, .color = Color::FromHex(0x3a2406), .effect = engine::RichText::Effect::None};
// The turbo button as the HUD shows it on the window's left, an arrow above and one below it.
constexpr Vec2 kButtonAt{-250.0f, -470.0f};
constexpr Vec2 kButtonSize{200.0f, 200.0f};
constexpr Vec2 kArrowSize{84.0f, 112.0f};
// Half the button (100) and half an arrow (56) leave a gap of 19 at rest, so a swing of 22 carries
// the arrow 3 units over the button's edge.
constexpr float kArrowOffset = 175.0f;  // from the button's centre to an arrow's
// The two lines of instruction right of the button.
constexpr Vec2 kLineSize{540.0f, 200.0f};
constexpr float kLineX = 150.0f;
constexpr float kFirstLineY = -330.0f;
constexpr float kSecondLineY = -560.0f;
constexpr LabelStyle kLineStyle{.pointSize = 40.0f,
                                .color = LevelUiStyle::kTextColour,
                                .alignX = engine::TextAlignX::Left,
                                .fit = LabelStyle::Fit::Wrap,
                                .minPointSize = 26.0f};
constexpr Place kCloseButton{{120.0f, 120.0f}, {1.0f, 1.0f}, {-70.0f, -70.0f}};
constexpr Place kCloseIcon{{72.0f, 72.0f}};

engine::RichText& AddLine(engine::Transform& window, const char* name, float y) {
    return UiKit::AddText(window, name, {kLineSize, kTop, {kLineX, y}}, kLineStyle);
}

}  // namespace

engine::Ref<TurboTutorialWindow> TurboTutorialWindowBuilder::Build(LevelUIController& ui,
                                                                   LevelTextController* texts) {
    engine::Transform& canvas = ui.gameObject().transform();
    // The window is 800 high and its centre starts 1550 below the canvas middle, so its top edge
    // is at -1150, well under the screen's lower edge at -540.
    engine::RectTransform& windowRect =
        UiKit::AddRect(canvas, "TurboTutorialWindow",
                       {kWindowPixels * kWindowScale, {0.5f, 0.5f}, TurboTutorialWindow::kHiddenPosition});
    // The picture catches presses that miss the close button, so they don't reach the controls
    // beneath.
    UiKit::AddImage(windowRect, "ui/window_turbo_tutorial").raycastTarget = true;
    engine::Transform& window = windowRect.transform();
    auto& lesson = windowRect.gameObject().AddComponent<TurboTutorialWindow>();
    lesson.levelUI = engine::Ref<LevelUIController>(ui);
    lesson.window = engine::Ref<engine::RectTransform>(windowRect);

    UiKit::AddPicture(window, "Emblem", "ui/emblem_turbo", kEmblem);
    engine::RichText& title = UiKit::AddText(window, "Title", kTitle, kTitleStyle);

    // The arrows bounce towards the button.
    UiKit::AddPicture(window, "TurboButtonPicture", "ui/button_turbo", {kButtonSize, kTop, kButtonAt});
    engine::RectTransform& upper = UiKit::AddPicture(
        window, "ArrowAbove", "ui/tutorial_arrow", {kArrowSize, kTop, kButtonAt + Vec2{0.0f, kArrowOffset}});
    engine::RectTransform& lower = UiKit::AddPicture(
        window, "ArrowBelow", "ui/tutorial_arrow", {kArrowSize, kTop, kButtonAt - Vec2{0.0f, kArrowOffset}});
    // Both arrows use one sprite; half a turn makes this one point up at the button.
    lower.transform().SetLocalRotation(180.0f);
    // After the arrows, so that it finds them awake and in place when the window shows.
    engine::RectTransform& arrowsRect = UiKit::AddRect(window, "Arrows", {{}, kTop});
    auto& arrows = arrowsRect.gameObject().AddComponent<TutorialArrowAnimation>();
    // The order matters: entry 0 swings by minus the distance and entry 1 by plus. The upper arrow
    // goes from -295 to -317 and the lower from -645 to -623, both towards the button at -470.
    arrows.arrows = {engine::Ref<engine::RectTransform>(upper), engine::Ref<engine::RectTransform>(lower)};
    arrows.distance = {0.0f, kArrowSwing};

    engine::RichText& second = AddLine(window, "Instruction1", kFirstLineY);
    engine::RichText& third = AddLine(window, "Instruction2", kSecondLineY);

    engine::Button& close =
        UiKit::AddButton(window, "CloseButton", kCloseButton,
                         {.sprite = "ui/button_round_off", .icon = "ui/icon_close", .iconPlace = kCloseIcon})
            .button;
    lesson.closeButton = engine::Ref<engine::Button>(close);
    // Must follow the closeButton assignment: with no button set, ConnectButtons returns without
    // binding anything.
    lesson.ConnectButtons();

    ui.turboTutorialWindow = lesson.window;
    if (texts) {
        texts->turboWindow1Text = engine::Ref<engine::RichText>(title);
        texts->turboWindow2Text = engine::Ref<engine::RichText>(second);
        texts->turboWindow3Text = engine::Ref<engine::RichText>(third);
    }
    windowRect.gameObject().SetActive(false);
    return engine::Ref<TurboTutorialWindow>(lesson);
}

}  // namespace game
