#pragma once
// MenuFadersBuilder: the top fader over everything on the window canvas, and the focus ring on the focus
// canvas.
#include "scenes/menu/MenuBuildContext.h"

namespace game {

// MenuFadersBuilder: one part of the menu scene's build.
class MenuFadersBuilder {
public:
    static void Build(MenuBuildContext& context);
};

}  // namespace game
