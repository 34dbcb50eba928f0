#include "scenes/menu/GarageBuilder.h"

#include <string>

#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "menu/MenuController.h"
#include "menu/garage/CarUIObject.h"
#include "menu/garage/UpgradePanelController.h"
#include "menu/garage/UpgradeWindow.h"
#include "scenes/menu/ShowcaseCarBuilder.h"
#include "scenes/menu/UpgradeRowBuilder.h"
#include "scenes/menu/UpgradeWindowBuilder.h"

namespace game {
namespace {

// The showcase car's tyres touch the lift's deck 420 canvas units above the foot of the 1080 view, in
// the middle of the backdrop's floor; from the car canvas's middle that is 120 below.
constexpr engine::Vec2 kShowcasePosition{0.0f, 420.0f - 540.0f};
constexpr int kCarCount = 8;

}  // namespace

void GarageBuilder::Build(MenuBuildContext& context) {
    MenuController& controller = *context.controller;

    // One showcase car per car, by car id; the menu shows the current one.
    engine::Transform& cars = context.carCanvas->transform();
    for (int car = 0; car < kCarCount; ++car) {
        engine::Ref<CarUIObject> showcase =
            ShowcaseCarBuilder::Build(cars, "ShowcaseCar" + std::to_string(car), car, kShowcasePosition,
                                      ShowcaseCarBuilder::Form::Garage);
        if (showcase) showcase->gameObject().SetActive(false);
        controller.carUIObjects.push_back(showcase);
    }

    // Under the garage layer, bottom first: the window's catcher, the window, the row.
    engine::Transform& layer = context.garageLayer->transform();
    UpgradeWindowBuilder::Built window = UpgradeWindowBuilder::Build(layer, context.controller);
    UpgradeRowBuilder::Built row = UpgradeRowBuilder::Build(layer);
    context.upgradeWindow = window.window;
    context.panel = row.panel;
    controller.upgradeTutorialArrowsParenth = row.fuelArrows;
    controller.buyButtonTutorialArrowsParenth = window.buyButtonArrows;
}

}  // namespace game
