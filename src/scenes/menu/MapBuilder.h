#pragma once
// MapBuilder: the map part of the menu scene, on the map canvas: the scroll strip of the eight level cards
// with their car pictures and checkpoint markers, the roads, the marker and its glow, and the map's garage
// button. The map is shown while it builds (its layout must run) and hides itself at the end of its build;
// the menu shows it.
#include "scenes/menu/MenuBuildContext.h"

namespace game {

// MapBuilder: builds the progress map.
class MapBuilder {
public:
    static void Build(MenuBuildContext& context);
};

}  // namespace game
