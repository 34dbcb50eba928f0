/*
 * Changes only the alpha of the colour that Start read from the image, so the bulb's tint survives
 * every switch and fade; without an image, calls do nothing.
 */
#include "menu/LightBulb.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"

namespace game {

void LightBulb::Start() {
    if (shineImg) shineColor = shineImg->color();
}

void LightBulb::TurnOn(bool turnOn) {
    if (!shineImg) return;
    shineColor.a = 1.0f;
    shineImg->SetColor(shineColor);
    shineImg->gameObject().SetActive(turnOn);
}

void LightBulb::ShineIntensity(float intensity) {
    if (!shineImg) return;
    shineColor.a = intensity;
    shineImg->SetColor(shineColor);
}

}  // namespace game
