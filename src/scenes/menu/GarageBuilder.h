#pragma once
// GarageBuilder: the garage part of the menu scene: the showcase car of every car on the car canvas (the
// controller's carUIObjects, by car id), the upgrade row and the upgrade window under the bars canvas's
// garage layer, and the tutorial arrows that point at the Fuel item and the buy button.
#include "scenes/menu/MenuBuildContext.h"

namespace game {

// GarageBuilder: builds the garage's showcase, panel and window.
class GarageBuilder {
public:
    static void Build(MenuBuildContext& context);
};

}  // namespace game
