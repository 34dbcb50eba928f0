#include "scenes/menu/TutorialPictureBuilder.h"

namespace game {

void TutorialPictureBuilder::Build(MenuBuildContext&) {}  // stand-in until step 2 of the menu

}  // namespace game
