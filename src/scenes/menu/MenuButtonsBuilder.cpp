#include "scenes/menu/MenuButtonsBuilder.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/kit/UiKit.h"
#include "menu/MenuController.h"
#include "menu/MenuTextController.h"
#include "scenes/menu/MenuUiStyle.h"
#include "scenes/menu/TutorialArrowBuilder.h"

namespace game {
namespace {

using engine::Place;
using engine::UiKit;
using engine::Vec2;

// Canvas units of the 1920 × 1080 reference. The buttons' backgrounds move between y = 117 (resting,
// MenuController::kButtonsInY) and y = 900 (gone, kButtonsOutY) of a rail that lies 817 below the top
// of the screen: they rest 700 below the top, either side of the car, and leave over the top edge on any
// screen shape.
constexpr float kRailY = -817.0f;
constexpr Vec2 kButtonSize{440.0f, 150.0f};
constexpr Place kMapButton{kButtonSize, {0.0f, 0.5f}, {250.0f, MenuController::kButtonsInY}};
constexpr Place kPlayButton{kButtonSize, {1.0f, 0.5f}, {-250.0f, MenuController::kButtonsInY}};
// The label right of the icon in the button's left border (150 pixels), on the face, which sits a little
// above the button's middle.
constexpr Place kButtonLabel{{230.0f, 100.0f}, {0.5f, 0.5f}, {45.0f, 7.0f}};
constexpr float kButtonPointSize = 54.0f;
// The tutorial arrow over Play, pointing down at it and swinging towards it.
constexpr Place kPlayArrow{{84.0f, 112.0f}, {0.5f, 1.0f}, {0.0f, 80.0f}};
constexpr float kArrowSwing = 24.0f;

}  // namespace

void MenuButtonsBuilder::Build(MenuBuildContext& context) {
    MenuController& controller = *context.controller;
    engine::Transform& canvas = context.barsCanvas->transform();
    engine::RectTransform& rail =
        UiKit::AddRect(canvas, "ButtonRail", {{}, {0.0f, 1.0f}, {0.0f, kRailY}, {0.5f, 0.5f}, Vec2{1.0f, 1.0f}});

    auto addButton = [&](const char* name, const Place& place, const char* sprite, const char* pressed) {
        engine::ButtonParts parts = UiKit::AddButton(rail.transform(), name, place,
                                                     {.sprite = sprite,
                                                      .pressedSprite = pressed,
                                                      .label = MenuUiStyle::Caption(kButtonPointSize),
                                                      .labelPlace = kButtonLabel});
        parts.image.type = engine::Image::Type::Sliced;
        return parts;
    };
    engine::ButtonParts map = addButton("MapButton", kMapButton, "menu/button_map", "menu/button_map_pressed");
    engine::ButtonParts play = addButton("PlayButton", kPlayButton, "menu/button_play", "menu/button_play_pressed");
    engine::Ref<MenuController> menu(controller);
    map.button.onClick.AddListener([menu] {
        if (menu) menu->MapIn();
    });
    play.button.onClick.AddListener([menu] {
        if (menu) menu->PlayButtonPressed();
    });
    controller.mapBtn = map.button;
    controller.playBtn = play.button;
    controller.mapBtnBg = engine::RectTransform::Of(map.button.gameObject());
    controller.playBtnBg = engine::RectTransform::Of(play.button.gameObject());
    context.texts->mapText = map.label;
    context.texts->playText = play.label;
    // Keys and pads start on Play, the garage's way on.
    context.focus->defaultButton = play.button;

    controller.playButtonTutorialArrowsParenth =
        AddTutorialArrows(play.button.transform(), "PlayButtonTutorialArrows", kPlayArrow, kArrowSwing);
}

}  // namespace game
