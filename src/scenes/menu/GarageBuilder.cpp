#include "scenes/menu/GarageBuilder.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "menu/garage/UpgradePanelController.h"

namespace game {

void GarageBuilder::Build(MenuBuildContext& context) {
    // stand-in until the garage is built: only the panel, which raises its init signal at the end of the
    // first frame.
    engine::SceneObject& panel =
        context.scene->CreateObject("UpgradePanel", &context.garageLayer->transform());
    panel.AddComponent<engine::RectTransform>().Stretch();
    context.panel = panel.AddComponent<UpgradePanelController>();
}

}  // namespace game
