#pragma once
// MenuTopBarBuilder: the top bar across the bars canvas: settings button, coin balance, the menu's coin offer
// with its glare and coin flight, and the stage name.
#include "scenes/menu/MenuBuildContext.h"

namespace game {

// MenuTopBarBuilder: one part of the menu scene's build.
class MenuTopBarBuilder {
public:
    static void Build(MenuBuildContext& context);
};

}  // namespace game
