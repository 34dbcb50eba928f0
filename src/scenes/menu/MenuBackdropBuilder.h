#pragma once
// MenuBackdropBuilder: the garage backdrop on the car canvas, the lamp string's light bulbs and their light
// show.
#include "scenes/menu/MenuBuildContext.h"

namespace game {

// MenuBackdropBuilder: one part of the menu scene's build.
class MenuBackdropBuilder {
public:
    static void Build(MenuBuildContext& context);
};

}  // namespace game
