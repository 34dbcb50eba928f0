#include "menu/LightBulb.h"

namespace game {

// Stand-ins until step 2 of the menu.
void LightBulb::Start() {}
void LightBulb::TurnOn(bool) {}
void LightBulb::ShineIntensity(float) {}

}  // namespace game
