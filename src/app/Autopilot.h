#pragma once
// Autopilot: drives a run as a player would, through the same keys the keyboard sends: gas always,
// turbo on climbs when slow and when the tutorial's slow motion asks for it, tilt to keep the car
// parallel to the ground in the air, and clicks through what stands in the way: the tutorial's intro
// (skip, then next), the turbo lesson window, a more-fuel offer (accepted once; declined when its video
// fails, which ends the run). Lives in the persistent scene; acts whenever a run is on.
#include <SDL.h>

#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class SceneObject;
}  // namespace engine

namespace game {

class CarController;
class LevelUIController;
class MoreFuelWindow;

class Autopilot : public engine::Behaviour {
public:
    // Degrees of difference to the ground line that the autopilot lets pass before it tilts.
    static constexpr float kTiltDeadZone = 8.0f;
    // On the ground, a nose this far above the slope is about to flip backwards.
    static constexpr float kGroundFlipGuard = 30.0f;
    // Turbo while climbing steeper than this (degrees) below this share of top speed.
    static constexpr float kTurboClimb = 8.0f;
    static constexpr float kTurboSpeedShare = 0.6f;
    // Slower than the car's too-slow limit this long with gas held: stuck, turbo.
    static constexpr float kStuckSeconds = 1.0f;
    // Real seconds an accepted more-fuel video may take before the offer is declined all the same: a
    // rewarded video runs 5 s, and an answer that never comes must not hold the run for ever.
    static constexpr double kVideoWaitSeconds = 30.0;

    void Update() override;
    void OnDisable() override;

private:
    struct Key {
        SDL_Keycode code;
        bool down = false;
    };
    void Hold(Key& key, bool down);
    void ReleaseAll();
    // The slope under the car in degrees (counter-clockwise positive), from two rays; false in the air.
    bool GroundSlope(const CarController& car, float& degrees) const;
    // Clicks the button when it takes clicks and has stood still since the last frame, one click a
    // second at most (windows grow in before their buttons answer); true when it clicked.
    bool ClickWhenReady(engine::Button* button);
    // The intro and the turbo lesson window; true while one of them is up.
    bool ClearWindows(LevelUIController& ui);
    bool GasButtonReady(const LevelUIController& ui) const;
    // Accepts the offer once; declines it once the video's answer has come (or is overdue) and the
    // offer is still up, that is when the video failed.
    void AnswerMoreFuelOffer(MoreFuelWindow& offer);
    // The live run's car; its controller is looked up again only when the run's car object changes.
    CarController* RunCar();

    Key gas{SDLK_RIGHT};
    Key turbo{SDLK_SPACE};
    Key tiltBack{SDLK_LEFT};
    Key tiltForward{SDLK_DOWN};
    float lastSlope = 0.0f;
    float stuckFor = 0.0f;
    double lastClick = -10.0;
    // The button ClickWhenReady was last asked about and where its centre was on the screen then.
    const engine::Button* aimedAt = nullptr;  // not owning; only compared
    engine::Vec2 aimedCentre;
    // Real time at which this run's offer was accepted; none before.
    std::optional<double> offerAcceptedAt;
    engine::Ref<engine::SceneObject> carObject;
    engine::Ref<CarController> carController;
};

}  // namespace game
