#include "scenes/menu/MenuFadersBuilder.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "menu/MenuController.h"

namespace game {

void MenuFadersBuilder::Build(MenuBuildContext& context) {
    // Stand-in until step 2 of the menu: the top fader, opaque until the reveal.
    engine::SceneObject& fader = context.scene->CreateObject("TopFader", &context.windowCanvas->transform());
    fader.AddComponent<engine::RectTransform>().Stretch();
    engine::Image& image = fader.AddComponent<engine::Image>();
    image.SetColor(engine::Color{0.0f, 0.0f, 0.0f, 1.0f});
    context.controller->topFader = image;
}

}  // namespace game
