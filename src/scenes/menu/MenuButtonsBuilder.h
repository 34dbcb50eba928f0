#pragma once
// MenuButtonsBuilder: Play and Map on the bars canvas, with the tutorial arrows that point at Play.
#include "scenes/menu/MenuBuildContext.h"

namespace game {

// MenuButtonsBuilder: one part of the menu scene's build.
class MenuButtonsBuilder {
public:
    static void Build(MenuBuildContext& context);
};

}  // namespace game
