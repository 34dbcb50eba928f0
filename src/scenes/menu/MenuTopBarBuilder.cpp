#include "scenes/menu/MenuTopBarBuilder.h"

namespace game {

void MenuTopBarBuilder::Build(MenuBuildContext&) {}  // stand-in until step 2 of the menu

}  // namespace game
