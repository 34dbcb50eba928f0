#include "tutorial/TurboTutorialWindowBuilder.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "level/LevelTextController.h"
#include "level/ui/LevelUIController.h"
#include "level/ui/ResultScreenWidgets.h"
#include "tutorial/TurboTutorialWindow.h"
#include "tutorial/TutorialArrowAnimation.h"

namespace game {

namespace {

using engine::Color;
using engine::Vec2;
using W = ResultScreenWidgets;

constexpr Vec2 kTop{0.5f, 1.0f};
constexpr Vec2 kWindowPixels{600.0f, 500.0f};
constexpr Color kTitleColour = Color::FromHex(0x3a2406);

engine::RichText& AddLine(engine::Transform& window, const char* name, float y) {
    engine::RectTransform& rect = W::AddRect(window, name, {540.0f, 200.0f}, kTop, {150.0f, y});
    engine::RichText& line = W::AddLabel(rect, 40.0f, W::kTextColour, engine::TextAlignX::Left);
    line.wordWrap = true;
    line.fontSizeMin = 26.0f;
    return line;
}

}  // namespace

engine::Ref<TurboTutorialWindow> TurboTutorialWindowBuilder::Build(LevelUIController& ui,
                                                                   LevelTextController* texts) {
    engine::Transform& canvas = ui.gameObject().transform();
    engine::RectTransform& windowRect =
        W::AddRect(canvas, "TurboTutorialWindow", kWindowPixels * kWindowScale, {0.5f, 0.5f},
                   TurboTutorialWindow::kHiddenPosition);
    W::AddImage(windowRect, "ui/window_turbo_tutorial").raycastTarget = true;
    engine::Transform& window = windowRect.transform();
    auto& lesson = windowRect.gameObject().AddComponent<TurboTutorialWindow>();
    lesson.levelUI = engine::Ref<LevelUIController>(ui);
    lesson.window = engine::Ref<engine::RectTransform>(windowRect);

    W::AddPicture(window, "Emblem", "ui/emblem_turbo", {116.0f, 116.0f}, kTop, {-350.0f, -88.0f});
    engine::RichText& title =
        W::AddLabel(W::AddRect(window, "Title", {600.0f, 110.0f}, kTop, {20.0f, -86.0f}), 64.0f, kTitleColour,
                    engine::TextAlignX::Center, engine::RichText::Effect::None);

    // The turbo button as the HUD shows it, with an arrow above and one below bouncing towards it.
    constexpr float buttonX = -250.0f;
    constexpr float buttonY = -470.0f;
    W::AddPicture(window, "TurboButtonPicture", "ui/button_turbo", {200.0f, 200.0f}, kTop,
                  {buttonX, buttonY});
    engine::RectTransform& upper = W::AddPicture(window, "ArrowAbove", "ui/tutorial_arrow", {84.0f, 112.0f},
                                                 kTop, {buttonX, buttonY + 175.0f});
    engine::RectTransform& lower = W::AddPicture(window, "ArrowBelow", "ui/tutorial_arrow", {84.0f, 112.0f},
                                                 kTop, {buttonX, buttonY - 175.0f});
    lower.transform().SetLocalRotation(180.0f);
    // After the arrows, so that it finds them awake and in place when the window shows.
    engine::RectTransform& arrowsRect = W::AddRect(window, "Arrows", {}, kTop);
    auto& arrows = arrowsRect.gameObject().AddComponent<TutorialArrowAnimation>();
    arrows.arrows = {engine::Ref<engine::RectTransform>(upper), engine::Ref<engine::RectTransform>(lower)};
    arrows.distance = {0.0f, kArrowSwing};

    engine::RichText& second = AddLine(window, "Instruction1", -330.0f);
    engine::RichText& third = AddLine(window, "Instruction2", -560.0f);

    engine::Button& close = W::AddButton(window, "CloseButton", "ui/button_round_off", {120.0f, 120.0f},
                                         {1.0f, 1.0f}, {-70.0f, -70.0f});
    W::AddPicture(close.transform(), "Icon", "ui/icon_close", {72.0f, 72.0f}, {0.5f, 0.5f});
    lesson.closeButton = engine::Ref<engine::Button>(close);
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
