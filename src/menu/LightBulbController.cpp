#include "menu/LightBulbController.h"

namespace game {

LightBulbController::Show LightBulbController::ShowFor(int draw) {
    if (draw <= 32) return Show::ColorSwitch;
    if (draw <= 65) return Show::FadingColorSwitch;
    return Show::Fading;
}

// Stand-ins until step 2 of the menu.
void LightBulbController::Start() {}
void LightBulbController::OnDestroy() {}
void LightBulbController::TurnOnAll(bool) {}
void LightBulbController::ChangeIntensity(float) {}
void LightBulbController::ChangeColorIntensity(LightBulb::LightColor, float) {}
void LightBulbController::TurnOnColor(LightBulb::LightColor) {}
void LightBulbController::StartShow(Show which) { currentShow = which; }

}  // namespace game
