#include "scenes/menu/MenuButtonsBuilder.h"

namespace game {

void MenuButtonsBuilder::Build(MenuBuildContext&) {}  // stand-in until step 2 of the menu

}  // namespace game
