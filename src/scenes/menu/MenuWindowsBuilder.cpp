#include "scenes/menu/MenuWindowsBuilder.h"

namespace game {

void MenuWindowsBuilder::Build(MenuBuildContext&) {}  // stand-in until step 2 of the menu

}  // namespace game
