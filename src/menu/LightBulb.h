#pragma once
// LightBulb: one decorative bulb of the garage's lamp string. Its glow keeps the colour it started with;
// the light shows switch the glow on and off or change its intensity (the glow's alpha).
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
}

namespace game {

// LightBulb: a bulb's glow with its remembered colour.
class LightBulb : public engine::Behaviour {
public:
    enum class LightColor { Red = 0, Green = 1, Blue = 2, Yellow = 3 };

    engine::Ref<engine::Image> shineImg;
    LightColor color = LightColor::Red;

    void Start() override;

    // The glow at its colour and full alpha; its object active exactly when turnOn.
    void TurnOn(bool turnOn);
    // The glow at its colour and this alpha.
    void ShineIntensity(float intensity);

private:
    engine::Color shineColor;
};

}  // namespace game
