#pragma once
// MenuWindowsBuilder: the menu's small windows on the window canvas: settings (music, sound, language, name
// and version, reset progress), quit, reset progress, game finished and rate us, with the window faders
// behind them.
#include "scenes/menu/MenuBuildContext.h"

namespace game {

// MenuWindowsBuilder: one part of the menu scene's build.
class MenuWindowsBuilder {
public:
    static void Build(MenuBuildContext& context);
};

}  // namespace game
