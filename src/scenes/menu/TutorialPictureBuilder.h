#pragma once
// TutorialPictureBuilder: the full-screen picture shown after the tutorial level, with its pulsing garage
// button.
#include "scenes/menu/MenuBuildContext.h"

namespace game {

// TutorialPictureBuilder: one part of the menu scene's build.
class TutorialPictureBuilder {
public:
    static void Build(MenuBuildContext& context);
};

}  // namespace game
