#include "menu/map/MapCardUIObject.h"

namespace game {

// stand-in until the map is built: every operation below does nothing yet.
void MapCardUIObject::Set() {}
void MapCardUIObject::SetBackground() {}
void MapCardUIObject::DisableLayouts() {}
void MapCardUIObject::HideCheckpointMarkers() {}
void MapCardUIObject::SetTopPartOrder() {}

}  // namespace game
