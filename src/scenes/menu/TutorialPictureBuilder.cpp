#include "scenes/menu/TutorialPictureBuilder.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/kit/UiKit.h"
#include "menu/MenuController.h"
#include "menu/MenuTextController.h"
#include "scenes/LoadingScene.h"
#include "scenes/menu/MenuUiStyle.h"

namespace game {
namespace {

using engine::Place;
using engine::UiKit;
using engine::Vec2;

constexpr const char* kPictureTiles = "menu/tutorial_finished";
// The picture is 1920 × 1440 (its middle 1920 × 1080 shows on 16:9); its garage button stands 150 above
// the bottom of that middle view, on the yard in front of the lit door.
constexpr float kPictureWidth = 1920.0f;
constexpr float kPictureHeight = 1440.0f;
constexpr float kViewBottom = 180.0f;
constexpr float kButtonY = 150.0f;
constexpr Vec2 kButtonSize{440.0f, 150.0f};
constexpr Place kButtonLabel{{230.0f, 100.0f}, {0.5f, 0.5f}, {45.0f, 7.0f}};
constexpr float kButtonPointSize = 54.0f;

}  // namespace

void TutorialPictureBuilder::Build(MenuBuildContext& context) {
    engine::RectTransform& root = UiKit::AddStretched(context.windowCanvas->transform(), "TutorialLevelFinished");
    // The picture covers the garage and takes every tap that misses its button.
    UiKit::AddImage(root, "", engine::Color{0.0f, 0.0f, 0.0f, 1.0f}).raycastTarget = true;
    engine::RectTransform& picture = LoadingScene::AddCoverPicture(root.transform(), "Picture", kPictureTiles,
                                                                   kPictureWidth / kPictureHeight);
    engine::ButtonParts garage = UiKit::AddButton(
        picture.transform(), "TutorialGarageButton",
        {kButtonSize, {0.5f, (kViewBottom + kButtonY) / kPictureHeight}},
        {.sprite = "map/button_garage",
         .pressedSprite = "map/button_garage_pressed",
         .label = MenuUiStyle::Caption(kButtonPointSize),
         .labelPlace = kButtonLabel});
    garage.image.type = engine::Image::Type::Sliced;
    // It shows when its pulse begins, two seconds into the picture.
    garage.button.gameObject().SetActive(false);
    context.controller->tutorialGarageBtn = garage.button;
    context.controller->tutorialLevelFinishedImg = root.gameObject();
    context.texts->tutorialGarageText = garage.label;
    root.gameObject().SetActive(false);
}

}  // namespace game
