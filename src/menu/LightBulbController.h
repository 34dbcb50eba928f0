#pragma once
// LightBulbController: drives the garage's bulbs with one of three endless light shows, drawn when it
// starts: the colours switching on in turn, the colours fading in and out in turn, or all bulbs fading
// together.
#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "menu/LightBulb.h"

namespace game {

// LightBulbController: the bulbs' light shows.
class LightBulbController : public engine::Behaviour {
public:
    enum class Show { ColorSwitch, FadingColorSwitch, Fading };

    // Seconds of the shows' steps.
    static constexpr float kSwitchSeconds = 0.5f;
    static constexpr float kFadeSeconds = 0.5f;
    static constexpr float kColorHoldSeconds = 1.0f;
    static constexpr float kAllHoldSeconds = 0.5f;

    std::vector<engine::Ref<LightBulb>> lightBulbs;

    // Which show a draw from 0 to 98 picks: 0–32, 33–65, 66–98.
    static Show ShowFor(int draw);

    void Start() override;
    void OnDestroy() override;

    void TurnOnAll(bool turnOn);
    void ChangeIntensity(float intensity);
    void ChangeColorIntensity(LightBulb::LightColor lightColor, float intensity);
    void TurnOnColor(LightBulb::LightColor lightColor);

    Show show() const { return currentShow; }
    // Ends the running show and starts this one (Start draws the show; tests pick one).
    void StartShow(Show which);

private:
    Show currentShow = Show::ColorSwitch;
};

}  // namespace game
