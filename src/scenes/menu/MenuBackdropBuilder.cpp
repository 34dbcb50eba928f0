#include "scenes/menu/MenuBackdropBuilder.h"

namespace game {

void MenuBackdropBuilder::Build(MenuBuildContext&) {}  // stand-in until step 2 of the menu

}  // namespace game
